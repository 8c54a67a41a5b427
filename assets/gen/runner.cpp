/*
 * Turns skin table entries into jobs that draw and save one image, and runs a job list on threads
 * that share a counter.
 */
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "assets/gen/jobs.h"
#include "assets/gen/skin_set.h"
#include "base/paths.h"

namespace assets {

void AddSkinJobs(JobList* jobs) {
  const SkinSet skins = AllSkins();
  for (const SkinEntry& e : skins.entries()) {
    // The entry is captured by copy because skins is gone by the time the job runs.
    jobs->push_back({e.path, [e](const std::string& share) {
                       Canvas c(e.width, e.height);
                       e.draw(c);
                       return c.Save(base::JoinPath(share, e.path));
                     }});
  }
}

bool RunJobs(const JobList& jobs, const std::string& share, int threads) {
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  std::mutex errors;
  auto worker = [&] {
    // fetch_add gives each index to one worker; a worker stops when its index passes the end.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      if (!jobs[i].run(share)) {
        ok = false;
        std::lock_guard<std::mutex> lock(errors);
        std::fprintf(stderr, "lumenta-assets: could not write %s\n", jobs[i].name.c_str());
      }
    }
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  return ok;
}

}  // namespace assets
