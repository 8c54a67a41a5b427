// Phone photos: a 12-megapixel HEIC, AVIF and WebP decoded, against
// heif-convert and dwebp on the same files (whole processes), and the
// conversion of a 24-megapixel photo from Display P3 to sRGB on all cores
// and on one. The files are made once from a 4224 x 3168 photograph with
// heif-enc and cwebp; the conversion takes the 6000 x 4000 one.
#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "imaging/codecs/colour_profile.h"
#include "imaging/codecs/image_format.h"
#include "imaging/parallel.h"

using namespace codecs;

namespace {

const char* kPhoto = "/usr/share/backgrounds/Painting-Colors_by__herobrine7gamer.jpg";
const char* kDetailed = "/usr/share/backgrounds/Dragonfly_by_Bolly.jpg";

struct Files {
  std::string folder, heic, avif, webp;
  ByteBuffer heicBytes, avifBytes, webpBytes;
  imaging::RasterPtr photo;  // 6000 x 4000
};

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

Files* Corpus() {
  static Files* files = [] {
    auto* f = new Files;
    CodecStatus s;
    f->photo.reset(ReadImageFile(ImageFormat::Jpg, kPhoto, {}, &s));
    if (!f->photo) return f;
    char templ[] = "/tmp/lumenta-phone-bench-XXXXXX";
    f->folder = mkdtemp(templ);
    const std::string jpg = f->folder + "/12mp.jpg";
    f->heic = f->folder + "/12mp.heic";
    f->avif = f->folder + "/12mp.avif";
    f->webp = f->folder + "/12mp.webp";
    if (!Shell("/usr/bin/convert '" + std::string(kDetailed) + "' -resize 4000x3000! -strip -quality 95 '" + jpg + "'"))
      return f;
    if (Shell("heif-enc -q 80 '" + jpg + "' -o '" + f->heic + "'")) base::ReadWholeFile(f->heic, &f->heicBytes);
    if (Shell("heif-enc -A -q 80 '" + jpg + "' -o '" + f->avif + "'")) base::ReadWholeFile(f->avif, &f->avifBytes);
    if (Shell("cwebp -quiet -q 80 '" + jpg + "' -o '" + f->webp + "'")) base::ReadWholeFile(f->webp, &f->webpBytes);
    return f;
  }();
  return files;
}

void SetRate(benchmark::State& state, double megapixels) {
  state.counters["MP/s"] = benchmark::Counter(megapixels, benchmark::Counter::kIsIterationInvariantRate);
}

void Decode(benchmark::State& state, ImageFormat f, const ByteBuffer& bytes) {
  if (bytes.empty()) return state.SkipWithError("photograph, heif-enc or cwebp missing");
  for (auto _ : state) {
    CodecStatus s;
    imaging::RasterPtr r(DecodeImage(f, bytes.data(), bytes.size(), {}, &s));
    if (!r) return state.SkipWithError(CodecStatusText(s));
    benchmark::DoNotOptimize(r.get());
  }
  SetRate(state, 12);
}
void BM_Decode_Heic12MP(benchmark::State& s) { Decode(s, ImageFormat::Heif, Corpus()->heicBytes); }
void BM_Decode_Avif12MP(benchmark::State& s) { Decode(s, ImageFormat::Avif, Corpus()->avifBytes); }
void BM_Decode_Webp12MP(benchmark::State& s) { Decode(s, ImageFormat::Webp, Corpus()->webpBytes); }
BENCHMARK(BM_Decode_Heic12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Decode_Avif12MP)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Decode_Webp12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference decoders as whole processes: heif-convert writes Y'CbCr
// (y4m, no conversion to RGB), dwebp RGB (ppm) to a pipe.
void External(benchmark::State& state, const std::string& command) {
  if (Corpus()->heicBytes.empty() || Corpus()->avifBytes.empty() || Corpus()->webpBytes.empty())
    return state.SkipWithError("photograph, heif-enc or cwebp missing");
  for (auto _ : state)
    if (!Shell(command)) return state.SkipWithError("reference decoder missing");
  SetRate(state, 12);
}
void BM_Reference_heif_convert(benchmark::State& s) {
  External(s, "heif-convert '" + Corpus()->heic + "' '" + Corpus()->folder + "/out.y4m'");
}
void BM_Reference_heif_convert_avif(benchmark::State& s) {
  External(s, "heif-convert '" + Corpus()->avif + "' '" + Corpus()->folder + "/out.y4m'");
}
void BM_Reference_dwebp(benchmark::State& s) {
  External(s, "dwebp -quiet -ppm '" + Corpus()->webp + "' -o - > /dev/null");
}
BENCHMARK(BM_Reference_heif_convert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reference_heif_convert_avif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reference_dwebp)->Unit(benchmark::kMillisecond)->UseRealTime();

// Display P3 as phones embed it.
IccProfile DisplayP3() {
  return RgbIccProfile({0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290}, ToneCurve::Srgb);
}

// Converts a fresh copy each round (the copy is not timed). Argument: the
// cores, 0 for all of the budget.
void BM_ProfileToSrgb_24MP(benchmark::State& state) {
  Files* f = Corpus();
  if (!f->photo) return state.SkipWithError("test photograph not installed");
  const IccProfile p3 = DisplayP3();
  const int budget = par::CoreBudget();
  if (state.range(0) > 0) par::SetCoreBudget(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    imaging::RasterPtr r(imaging::BackupDIB(f->photo.get()));
    state.ResumeTiming();
    if (!ConvertToSrgb(r.get(), p3)) return state.SkipWithError("no conversion");
    benchmark::DoNotOptimize(r->bits);
  }
  par::SetCoreBudget(budget);
  state.counters["cores"] = state.range(0) > 0 ? double(state.range(0)) : double(budget);
  SetRate(state, 24);
}
BENCHMARK(BM_ProfileToSrgb_24MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!Corpus()->folder.empty()) std::filesystem::remove_all(Corpus()->folder);
  return 0;
}
