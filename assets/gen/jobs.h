// The generator's units of work. Each job writes one or a few files below the
// resource folder; jobs are independent so they can run on several threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assets {

struct Job {
  std::string name;
  // Writes below the resource folder; false when a file could not be written.
  std::function<bool(const std::string& share)> run;
};
using JobList = std::vector<Job>;

void AddSkinJobs(JobList* jobs);    // res/tools, res/album
void AddFrameJobs(JobList* jobs);   // frame/ library
void AddSoundJobs(JobList* jobs);   // wave/
void AddExtraJobs(JobList* jobs);   // splash, pattern, paper, paste clips, magic, cursors, icons

// Runs the jobs on up to threads workers; false when any failed (named on stderr).
bool RunJobs(const JobList& jobs, const std::string& share, int threads);

}  // namespace assets
