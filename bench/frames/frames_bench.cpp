// Reading frame images (every applied frame) and installing packages.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "base/paths.h"
#include "frames/frame_file.h"
#include "frames/frame_package.h"

namespace {

// A folder with a 1024 x 768 frame file and its package.
struct Fixture {
  // The frame file and the package lie directly in dir, apart from dir/frame, which is the folder
  // the package is installed into.
  std::string dir, frame, package;
  Fixture() {
    char templ[] = "/tmp/lumenta-bench-XXXXXX";
    dir = mkdtemp(templ);
    base::MakeFolders(dir + "/frame/cat");
    imaging::RasterPtr preview(imaging::NewRGBAPic(84, 63)), image(imaging::NewRGBAPic(1024, 768));
    // Only the low eight bits of x ^ y are kept, so alpha varies across the whole image: x = 300
    // and y = 5 give 297, stored as 41.
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) image->pixel(x, y)[3] = uint8_t(x ^ y);
    frame = dir + "/f.sfm";
    package = dir + "/f.sfd";
    // The frame document has to be written first, because the package is made from that file.
    frames::WriteFrameDocument(frame, preview.get(), image.get());
    frames::WriteFramePackage(frame, package, "\\cat");
  }
  ~Fixture() { std::system(("rm -rf '" + dir + "'").c_str()); }
};

// One fixture serves all three benchmarks; its folder is deleted at program exit.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ReadFrameImage1024x768(benchmark::State& state) {
  for (auto _ : state) {
    imaging::RasterPtr r = frames::ReadFrameImage(fixture().frame);
    benchmark::DoNotOptimize(r.get());
  }
}
BENCHMARK(BM_ReadFrameImage1024x768)->Unit(benchmark::kMillisecond);

void BM_ReadFramePreview(benchmark::State& state) {
  for (auto _ : state) {
    imaging::RasterPtr r = frames::ReadFramePreview(fixture().frame);
    benchmark::DoNotOptimize(r.get());
  }
}
BENCHMARK(BM_ReadFramePreview)->Unit(benchmark::kMicrosecond);

// Every round installs the same package into the same dir/frame, which is not emptied in between.
void BM_InstallFramePackage3MB(benchmark::State& state) {
  std::string installed;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        frames::InstallFramePackage(fixture().package, &installed, fixture().dir + "/frame"));
}
BENCHMARK(BM_InstallFramePackage3MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
