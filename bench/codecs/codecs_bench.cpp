// Decode and encode speed of every codec on a 6000 x 4000 photograph, the
// in-memory import against the temporary-bitmap import, and the reference
// decoders djpeg and pngtopnm on the same files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/codecs/graph_file_io.h"
#include "imaging/codecs/import_image_file.h"
#include "imaging/codecs/sized_decode.h"

using namespace codecs;

namespace {

const char* kPhoto = "/usr/share/backgrounds/Painting-Colors_by__herobrine7gamer.jpg";

// The photograph is kept in several forms: photo is the decoded raster that encoding starts from
// and rates are computed from, files holds the encoded bytes for in-memory decoding, and paths
// names the same bytes on disk for the importers and external tools. A null photo means the source
// could not be read, and the other members are then empty.
struct Corpus {
  imaging::RasterPtr photo;
  std::map<ImageFormat, ByteBuffer> files;
  std::map<ImageFormat, std::string> paths;
  std::string folder;
};

// Built on the first call and shared from then on. Each benchmark calls this before its loop, so
// reading, encoding and writing the copies is not timed. The object is not deleted, so main can
// still ask for the folder after the last benchmark.
Corpus* Files() {
  static Corpus* corpus = [] {
    auto* c = new Corpus;
    CodecStatus s;
    c->photo.reset(ReadImageFile(ImageFormat::Jpg, kPhoto, {}, &s));
    if (!c->photo) return c;
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/lumenta-bench-XXXXXX";
    c->folder = mkdtemp(templ);
    for (ImageFormat f : {ImageFormat::Bmp, ImageFormat::Jpg, ImageFormat::Tif, ImageFormat::Tga,
                          ImageFormat::Gif, ImageFormat::Pcx, ImageFormat::Png}) {
      EncodeOptions o;
      o.tiffCompression = 5;
      // The JPEG entry is the source file byte for byte, so JPEG decoding is measured on the
      // photograph's own compression; the other formats are encoded from the decoded raster.
      if (f == ImageFormat::Jpg) base::ReadWholeFile(kPhoto, &c->files[f]);
      else EncodeImage(f, c->photo.get(), o, {}, &c->files[f]);
      c->paths[f] = c->folder + "/photo" + FormatInfo(f).ending;
      base::WriteFileAtomic(c->paths[f], c->files[f]);
    }
    return c;
  }();
  return corpus;
}

// The counter takes the megapixels of one iteration, and the library multiplies by the iterations
// and divides by the time. For 6000 x 4000 that is 24 per iteration, so 10 iterations in 2 seconds
// report 120 MP/s.
void SetRate(benchmark::State& state, const imaging::Raster* r) {
  const double mp = double(r->width) * r->height / 1e6;
  state.counters["MP/s"] = benchmark::Counter(mp, benchmark::Counter::kIsIterationInvariantRate);
}

void Decode(benchmark::State& state, ImageFormat f) {
  Corpus* c = Files();
  if (!c->photo) return state.SkipWithError("test photograph not installed");
  const ByteBuffer& b = c->files[f];
  for (auto _ : state) {
    CodecStatus s;
    // The raster belongs to the loop body, so freeing it is part of the measured time, as is
    // allocating it.
    imaging::RasterPtr r(DecodeImage(f, b.data(), b.size(), {}, &s));
    benchmark::DoNotOptimize(r.get());
  }
  SetRate(state, c->photo.get());
}

void Encode(benchmark::State& state, ImageFormat f) {
  Corpus* c = Files();
  if (!c->photo) return state.SkipWithError("test photograph not installed");
  EncodeOptions o;
  // The same setting as in Files(), so the TIFF written here is encoded like the one that Decode
  // reads.
  o.tiffCompression = 5;
  for (auto _ : state) {
    // A new buffer each round makes every encode pay for growing its output, instead of reusing
    // the capacity of the round before.
    ByteBuffer out;
    EncodeImage(f, c->photo.get(), o, {}, &out);
    benchmark::DoNotOptimize(out.data());
  }
  SetRate(state, c->photo.get());
}

// F must be the name of an ImageFormat enumerator whose file Files() prepares, since it is pasted
// into the function names as well: CODEC_BENCH(Jpg) defines and registers BM_Decode_Jpg and
// BM_Encode_Jpg.
#define CODEC_BENCH(F)                                                   \
  void BM_Decode_##F(benchmark::State& s) { Decode(s, ImageFormat::F); } \
  void BM_Encode_##F(benchmark::State& s) { Encode(s, ImageFormat::F); } \
  BENCHMARK(BM_Decode_##F)->Unit(benchmark::kMillisecond)->UseRealTime(); \
  BENCHMARK(BM_Encode_##F)->Unit(benchmark::kMillisecond)->UseRealTime();
CODEC_BENCH(Jpg)
CODEC_BENCH(Png)
CODEC_BENCH(Tif)
CODEC_BENCH(Bmp)
CODEC_BENCH(Tga)
CODEC_BENCH(Pcx)
CODEC_BENCH(Gif)

// The same photograph decoded for a 1152 x 768 display (the 6000 x 4000
// photo covering a 1024 x 768 frame): libjpeg's DCT reduction by 4.
void BM_DecodeJpegAtFittedSize(benchmark::State& state) {
  Corpus* c = Files();
  if (!c->photo) return state.SkipWithError("test photograph not installed");
  const ByteBuffer& b = c->files[ImageFormat::Jpg];
  for (auto _ : state) {
    CodecStatus s;
    // The callback ignores the size it is given and always asks for 1152 x 768. A reduction by 4
    // gives 1500 x 1000, which still covers that, while 8 would give only 750 x 500.
    imaging::RasterPtr r(DecodeImageAtSize(ImageFormat::Jpg, b.data(), b.size(),
                                           [](base::Size) { return base::Size{1152, 768}; }, {}, &s));
    benchmark::DoNotOptimize(r.get());
  }
  // The rate counts the 24 megapixels of the source and not the smaller result, so it compares
  // directly with the full-size JPEG decode.
  SetRate(state, c->photo.get());
}
BENCHMARK(BM_DecodeJpegAtFittedSize)->Unit(benchmark::kMillisecond)->UseRealTime();

// ImportImageFile decodes straight into the raster ...
void BM_Import_InMemory(benchmark::State& state) {
  Corpus* c = Files();
  if (!c->photo) return state.SkipWithError("test photograph not installed");
  for (auto _ : state) {
    imaging::RasterPtr r(ImportImageFile(c->paths[ImageFormat::Jpg]));
    benchmark::DoNotOptimize(r.get());
  }
  SetRate(state, c->photo.get());
}
BENCHMARK(BM_Import_InMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// ... instead of converting to a temporary bitmap file and reading that.
void BM_Import_ViaTemporaryBitmap(benchmark::State& state) {
  Corpus* c = Files();
  if (!c->photo) return state.SkipWithError("test photograph not installed");
  // The bitmap lies in the corpus folder, so main removes it with the rest should one be left
  // behind.
  const std::string temp = c->folder + "/~ZP.bmp";
  for (auto _ : state) {
    iImportJPG(c->paths[ImageFormat::Jpg].c_str(), temp.c_str());
    imaging::RasterPtr r(imaging::NU_GetBITMAPFile(temp.c_str()));
    // Deleting the bitmap stays inside the timed loop, because it is part of the cost of this
    // route.
    unlink(temp.c_str());
    benchmark::DoNotOptimize(r.get());
  }
  SetRate(state, c->photo.get());
}
BENCHMARK(BM_Import_ViaTemporaryBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference decoders on the same files (whole processes, output discarded).
void External(benchmark::State& state, const char* tool, ImageFormat f) {
  Corpus* c = Files();
  if (!c->photo) return state.SkipWithError("test photograph not installed");
  // The path is quoted for the shell. Starting the shell and the process counts towards the time,
  // and a non-zero exit status ends the benchmark with an error.
  const std::string cmd = std::string(tool) + " '" + c->paths[f] + "' > /dev/null 2>&1";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) return state.SkipWithError("reference decoder missing");
  SetRate(state, c->photo.get());
}
void BM_Reference_djpeg(benchmark::State& s) { External(s, "djpeg", ImageFormat::Jpg); }
void BM_Reference_pngtopnm(benchmark::State& s) { External(s, "pngtopnm", ImageFormat::Png); }
// Wall time is needed here: the decoding happens in a child process, which the CPU time of the
// benchmark thread does not include.
BENCHMARK(BM_Reference_djpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reference_pngtopnm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Written out instead of BENCHMARK_MAIN() so that the shared folder can be removed once no
// benchmark needs it. The folder name is empty when the photograph could not be read, and then
// nothing is removed.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::string folder = Files()->folder;  // the encoded copies go again
  if (!folder.empty()) std::filesystem::remove_all(folder);
  return 0;
}
