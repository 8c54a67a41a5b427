/*
 * Spawns a program and polls it every 10 ms through the grace period, so that an early failure can
 * be told from a successful start.
 */
#include "platform/launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

LaunchResult LaunchProgram(const std::vector<std::string>& argv, int graceMs) {
  if (argv.empty()) return LaunchResult::kNotFound;
  std::vector<char*> args;
  // The pointers refer to argv's own strings, which outlive the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    return LaunchResult::kNotFound;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      // posix_spawnp reports a missing program as exit status 127 of the child.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return LaunchResult::kNotFound;
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? LaunchResult::kStarted
                                                           : LaunchResult::kFailed;
    }
    // No exit status can be had, so the spawn itself counts as the start.
    if (r < 0) return LaunchResult::kStarted;
    // Tested after waitpid, so even a grace of 0 polls once.
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // An ended child stays a zombie until waited for; this thread does that without holding up the
  // caller.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return LaunchResult::kStarted;
}

}  // namespace platform
