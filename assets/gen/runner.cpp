/*
 * Turns the skin set into drawing jobs and runs job lists on several threads; a failed job is
 * reported and makes the result false, but the others still run.
 */
#include <atomic>
#include <cstdio>
#include <mutex>

#include "assets/gen/jobs.h"
#include "assets/gen/skin_set.h"
#include "base/paths.h"
#include "imaging/parallel.h"

namespace assets {

void AddSkinJobs(JobList* jobs) {
  const SkinSet skins = AllSkins();
  for (const SkinEntry& e : skins.entries()) {
    // The entry is captured by copy because skins is destroyed when this function returns, before
    // the jobs run.
    jobs->push_back({e.path, [e](const std::string& share) {
                       Canvas c(e.width, e.height);
                       e.draw(c);
                       return c.Save(base::JoinPath(share, e.path));
                     }});
  }
}

bool RunJobs(const JobList& jobs, const std::string& share, int threads) {
  std::atomic<bool> ok{true};
  std::mutex errors;
  par::ForEach(int(jobs.size()), threads, [&](int i) {
    if (jobs[size_t(i)].run(share)) return;
    ok = false;
    std::lock_guard<std::mutex> lock(errors);
    std::fprintf(stderr, "lumenta-assets: could not write %s\n", jobs[size_t(i)].name.c_str());
  });
  return ok;
}

}  // namespace assets
