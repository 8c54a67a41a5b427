#include "platform/preview_jobs.h"

namespace platform {

PreviewJobs::PreviewJobs(PreviewMaker maker, base::Size area, std::function<void()> announce)
    : maker_(std::move(maker)), area_(area), announce_(std::move(announce)) {}

PreviewJobs::~PreviewJobs() { StopAll(); }

void PreviewJobs::Select(const std::string& path) {
  for (auto& j : jobs_) j->stop = true;
  jobs_.push_back(std::make_unique<Job>());
  Job* job = jobs_.back().get();
  const size_t number = jobs_.size();
  job->thread = std::thread([this, job, number, path] {
    imaging::RasterPtr r = maker_(path, area_, job->stop, job->progress);
    job->done = true;
    if (job->stop) return;
    {
      std::lock_guard<std::mutex> g(lock_);
      result_ = std::move(r);
      resultJob_ = number;
      resultReady_ = true;
    }
    if (announce_) announce_();
  });
}

void PreviewJobs::StopAll() {
  for (auto& j : jobs_) j->stop = true;
  for (auto& j : jobs_)
    if (j->thread.joinable()) j->thread.join();
  std::lock_guard<std::mutex> g(lock_);
  result_.reset();
  resultReady_ = false;
}

imaging::RasterPtr PreviewJobs::TakeResult(bool* ready) {
  std::lock_guard<std::mutex> g(lock_);
  *ready = resultReady_ && resultJob_ == jobs_.size();
  resultReady_ = false;
  if (!*ready) {
    result_.reset();
    return nullptr;
  }
  return std::move(result_);
}

int PreviewJobs::Progress() const { return jobs_.empty() ? 0 : jobs_.back()->progress.load(); }

size_t PreviewJobs::Running() const {
  size_t n = 0;
  for (const auto& j : jobs_) n += j->done ? 0 : 1;
  return n;
}

}  // namespace platform
