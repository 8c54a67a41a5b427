// Time to generate the resource folder: all groups on two worker threads (the
// build budget is 30 s on two cores), and each group alone on one thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "assets/gen/jobs.h"

namespace {

std::string ScratchFolder() {
  const char* tmp = getenv("TMPDIR");
  // An empty TMPDIR is treated like an unset one.
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/assetbenchXXXXXX";
  // mkdtemp writes the final name over the X characters in templ, hence the writable data(); a
  // failure gives an empty string.
  return mkdtemp(templ.data()) ? templ : std::string();
}

void Run(benchmark::State& state, void (*add)(assets::JobList*), int threads) {
  assets::JobList jobs;
  // A null add selects all four groups.
  if (add) {
    add(&jobs);
  } else {
    assets::AddFrameJobs(&jobs);
    assets::AddExtraJobs(&jobs);
    assets::AddSkinJobs(&jobs);
    assets::AddSoundJobs(&jobs);
  }
  // The folder is made before the timed loop, and sizes are summed and files deleted after it, so
  // the time covers RunJobs alone.
  const std::string out = ScratchFolder();
  for (auto _ : state) {
    if (!assets::RunJobs(jobs, out, threads)) state.SkipWithError("a job failed");
  }
  uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out))
    if (e.is_regular_file()) bytes += e.file_size();
  // Divides by 1048576, so 3145728 bytes show as 3.
  state.counters["MB"] = double(bytes) / (1 << 20);
  // Taken from the job list, not counted in the folder.
  state.counters["files"] = double(jobs.size());
  std::filesystem::remove_all(out);
}

// A null group function makes Run add every group.
void BM_AllAssetsTwoThreads(benchmark::State& s) { Run(s, nullptr, 2); }
void BM_Frames(benchmark::State& s) { Run(s, assets::AddFrameJobs, 1); }
void BM_Skins(benchmark::State& s) { Run(s, assets::AddSkinJobs, 1); }
void BM_Extras(benchmark::State& s) { Run(s, assets::AddExtraJobs, 1); }
void BM_Sounds(benchmark::State& s) { Run(s, assets::AddSoundJobs, 1); }

// A fixed single iteration generates the assets once, instead of repeating until the library has
// enough samples.
BENCHMARK(BM_AllAssetsTwoThreads)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Skins)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Extras)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Sounds)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
