// The lumenta program on a private X display, started and watched: its
// windows, the trace, screenshots, the keys and clicks of xdotool.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "imaging/bmp_file.h"
#include "imaging/raster.h"
#include "tests/platform/xvfb.h"
#include "tests/support/testenv.h"

// Runs the program as a child process and drives it from outside. SetUp must come first, since the
// child inherits the environment it prepares; Start then spawns the program, and tests alternate
// xdotool input with polling of windows, the trace file or the screen until a deadline. Start,
// WaitExit and TearDown share the process id, so a program still running at the end of a test is
// killed and reaped.
extern char** environ;

namespace e2e {

using Clock = std::chrono::steady_clock;

inline std::string ReadText(const std::string& path) {
  auto bytes = testenv::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

class LumentaE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_AVAILABLE(testenv::HaveTool("/usr/bin/Xvfb") && testenv::HaveTool("xdotool") &&
                              testenv::HaveTool("/usr/bin/import"),
                          "Xvfb, xdotool or ImageMagick missing");
    xvfb = std::make_unique<platformtest::Xvfb>("1280x1024x24");
    SKIP_UNLESS_AVAILABLE(!xvfb->display().empty(), "no X server could be started");
    trace = testenv::NewTempDir() + "/trace.txt";
    // Must be set before Start, which hands the current environment to the child.
    setenv("LUMENTA_TRACE", trace.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // WaitExit resets pid to -1 once the child is reaped; without this test, kill(-1, SIGKILL)
    // would signal every process the user may signal.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    xvfb.reset();
  }

  void Start(const std::vector<std::string>& args = {}) {
    std::string exe = testenv::BinDir() + "/lumenta";
    std::vector<char*> argv{exe.data()};
    // argv points into these strings, so the copy must not change or go away before the spawn.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  }
  // Waits for the program to end; its exit status, or -1 after the timeout.
  int WaitExit(int ms = 10000) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      int status = 0;
      pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) {
        pid = -1;
        // Death by a signal is reported as in a shell: SIGKILL (9) gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid is kept on a timeout, so a test can expect -1 to prove the program still runs and wait
    // again later.
    return -1;
  }
  // Geometries "x y w h" of the visible windows titled Lumenta.
  std::vector<std::string> Windows() {
    std::string out;
    // tr joins each window's KEY=value lines into one, so WIDTH and HEIGHT stand side by side for
    // WaitWindow's search.
    testenv::Run("for w in $(xdotool search --onlyvisible --name '^Lumenta$' 2>/dev/null); do "
                 "xdotool getwindowgeometry --shell $w | tr '\\n' ' '; echo; done",
                 &out);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) lines.push_back(l);
    return lines;
  }
  // Waits until a window of that size is visible; false after the timeout.
  bool WaitWindow(int w, int h, int ms) {
    const std::string want = "WIDTH=" + std::to_string(w) + " HEIGHT=" + std::to_string(h);
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      for (const std::string& g : Windows())
        if (g.find(want) != std::string::npos) {
          geometry = g;
          return true;
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }
  // Searches the whole trace from its start, so text from an earlier event matches at once; a
  // repeated event has to be counted instead.
  bool WaitTrace(const std::string& text, int ms) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (ReadText(trace).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }
  imaging::RasterPtr Screenshot() {
    const std::string path = testenv::NewTempDir() + "/screen.bmp";
    EXPECT_EQ(testenv::Run("/usr/bin/import -window root bmp3:" + path), 0);
    // Can be null, so callers check before reading pixels.
    return imaging::RasterPtr(imaging::NU_GetBITMAPFile(path.c_str()));
  }
  // With LUMENTA_E2E_SHOTS set, the screen is kept there as name.png for review.
  void KeepScreenshot(const std::string& name) {
    const char* folder = std::getenv("LUMENTA_E2E_SHOTS");
    // The result is ignored: a failed capture does not fail the test.
    if (folder && *folder)
      testenv::Run("/usr/bin/import -window root png:" + std::string(folder) + "/" + name + ".png");
  }
  void Xdo(const std::string& args) { EXPECT_EQ(testenv::Run("xdotool " + args), 0) << args; }

  std::unique_ptr<platformtest::Xvfb> xvfb;
  std::string trace;
  std::string geometry;
  pid_t pid = -1;
};

}  // namespace e2e
