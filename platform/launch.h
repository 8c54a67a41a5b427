// Starting another program of the desktop (the mail program's hand-off):
// an argument vector run without a shell, found on PATH.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class LaunchResult {
  kStarted,     // running after the grace period (or ended with status 0)
  kNotFound,    // the program could not be started
  kFailed,      // it ended with a non-zero status within the grace period
};

// Starts argv[0] with argv; waits up to graceMs for it to end. A program
// still running then is left to run and is reaped when it ends.
LaunchResult LaunchProgram(const std::vector<std::string>& argv, int graceMs);

}  // namespace platform
