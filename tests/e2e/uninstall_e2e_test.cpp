// lumenta-uninstall on a private X display: the window is the picture with
// "Yes" and "No" at their places, centred on the screen; Enter removes a
// scratch installation (the user's file stays); Esc, "No", and Enter with the
// focus on "No" remove nothing.
// Skipped when Xvfb, xdotool or ImageMagick is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"
#include "tests/platform/xvfb.h"
#include "tests/support/testenv.h"

// The spawned uninstaller and the xdotool commands get no display argument, so both find the
// private X server through the environment of this process.
extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// The screen size must agree with the "640x480x24" given to Xvfb in SetUp, and the window size
// with the literal WIDTH=270 HEIGHT=180 and WIDTH=270 in the tests; change them together.
constexpr int kScreenW = 640, kScreenH = 480, kW = 270, kH = 180;
// Top left corners within the window: "Yes" at (120, 150), "No" at (190, 150). The order matters,
// because the mouse test clicks entry 1 as "No".
const struct {
  const char* label;
  int x, y;
} kButtons[] = {{"Yes", kW - 150, kH - 30}, {"No", kW - 80, kH - 30}};

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Brings a PNG or the source picture to the one format the reader takes. The result is null when
// convert fails, so callers must check it before use.
imaging::RasterPtr ReadAsBitmap(const std::string& source) {
  const std::string bmp = testenv::NewTempDir() + "/picture.bmp";
  if (testenv::Run("/usr/bin/convert '" + source + "' -alpha off bmp3:" + bmp) != 0) return nullptr;
  return imaging::RasterPtr(imaging::NU_GetBITMAPFile(bmp.c_str()));
}

class UninstallerE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testenv::HaveTool("/usr/bin/Xvfb") || !testenv::HaveTool("xdotool") ||
        !testenv::HaveTool("/usr/bin/import"))
      GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing";
    // A skip leaves SetUp early, and TearDown still runs; it copes because pid is then -1 and
    // resetting a null xvfb does nothing.
    xvfb = std::make_unique<platformtest::Xvfb>("640x480x24");
    if (xvfb->display().empty()) GTEST_SKIP() << "no X server could be started";
    // A scratch installation of its own, with the uninstaller in lib/lumenta.
    prefix = testenv::NewTempDir() + "/opt/lumenta";
    const std::vector<std::string> files = {"bin/lumenta", "share/lumenta/strings.txt",
                                            "share/lumenta/frame/a.sfm"};
    // The manifest names files first, then folders with a trailing slash, and closes with "# end".
    // The damaged manifest test relies on that last line being absent from its own copy.
    std::string manifest = "# Lumenta install manifest\nlib/lumenta/lumenta-uninstall\n";
    for (const std::string& f : files) {
      Write(prefix + "/" + f, "installed");
      manifest += f + "\n";
    }
    manifest += "./\nbin/\nlib/\nlib/lumenta/\nshare/\nshare/lumenta/\n# end\n";
    Write(prefix + "/share/lumenta/install-manifest.txt", manifest);
    fs::create_directories(prefix + "/lib/lumenta");
    // The built program is copied in so that it runs from inside the installation it removes. The
    // folder has to exist first, since copy_file does not create it.
    fs::copy_file(testenv::BinDir() + "/lumenta-uninstall", prefix + "/lib/lumenta/lumenta-uninstall");
    // This file is not in the manifest, which is what marks it as the user's and why it must
    // survive a removal.
    Write(prefix + "/share/lumenta/frame/mine.sfm", "the user's own");
  }
  void TearDown() override {
    // pid is still positive only when a test ended before WaitExit collected the child. The kill
    // is followed by a blocking waitpid so that no zombie stays behind, and the X server goes only
    // after its client.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    xvfb.reset();
  }
  void Start() {
    std::string exe = prefix + "/lib/lumenta/lumenta-uninstall";
    char* argv[] = {exe.data(), nullptr};
    // posix_spawn returns the error number itself, not -1, so 0 is the only success. The assertion
    // leaves just this helper; the test body goes on and then fails at WaitWindow.
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
  }
  // The window's geometry "X=.. Y=.. WIDTH=.. HEIGHT=.." once it is visible.
  std::string WaitWindow() {
    for (auto end = Clock::now() + std::chrono::seconds(15); Clock::now() < end;) {
      std::string out;
      // The name pattern is anchored to match the whole title. tr joins the lines xdotool prints,
      // so that a test can look for "X=185 Y=150 " as one string.
      testenv::Run("for w in $(xdotool search --onlyvisible --name '^Uninstall Lumenta$' 2>/dev/null); do "
                   "xdotool getwindowgeometry --shell $w | tr '\\n' ' '; done", &out);
      if (out.find("WIDTH=") != std::string::npos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // first frame drawn
        return out;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // An empty string means that no window showed up in time; callers assert on it.
    return std::string();
  }
  void Xdo(const std::string& args) {
    std::string out;
    EXPECT_EQ(testenv::Run("xdotool " + args, &out), 0) << args << ": " << out;
  }
  void Key(const std::string& key) {
    // A key sent without a window id goes to whatever has the focus, so the uninstaller gets it
    // first, and --sync waits until the focus has really moved.
    Xdo("search --onlyvisible --name '^Uninstall Lumenta$' windowfocus --sync");
    Xdo("key " + key);
  }
  // Polls for up to 10 seconds so that a hanging program cannot block the test run. Returns the
  // exit code, 128 plus the signal number after a death by signal (SIGSEGV, 11, gives 139), or -1
  // on a timeout, when pid is kept for TearDown to kill.
  int WaitExit() {
    for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        // The child has been collected and its number may be reused, so TearDown must not signal
        // it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  // Checks that the files exist, not what they hold, so it also fits the test that overwrites the
  // manifest.
  bool Untouched() {
    for (const char* f : {"bin/lumenta", "lib/lumenta/lumenta-uninstall", "share/lumenta/strings.txt",
                          "share/lumenta/install-manifest.txt", "share/lumenta/frame/mine.sfm"})
      if (!fs::exists(prefix + "/" + f)) return false;
    return true;
  }

  std::unique_ptr<platformtest::Xvfb> xvfb;
  std::string prefix;
  pid_t pid = -1;
};

TEST_F(UninstallerE2E, PictureAndButtonsInPlaceAndEnterRemovesTheInstallation) {
  Start();
  const std::string geometry = WaitWindow();
  ASSERT_FALSE(geometry.empty()) << "no window";
  // (640 - 270) / 2 = 185 and (480 - 180) / 2 = 150.
  const int left = (kScreenW - kW) / 2, top = (kScreenH - kH) / 2;  // centred
  // The trailing space keeps Y=150 from matching a longer number such as Y=1500.
  EXPECT_NE(geometry.find("X=" + std::to_string(left) + " Y=" + std::to_string(top) + " "), std::string::npos)
      << geometry;
  EXPECT_NE(geometry.find("WIDTH=270 HEIGHT=180"), std::string::npos) << geometry;

  const std::string shotPath = testenv::NewTempDir() + "/screen.png";
  ASSERT_EQ(testenv::Run("/usr/bin/import -window root png:" + shotPath), 0);
  imaging::RasterPtr shot = ReadAsBitmap(shotPath);
  imaging::RasterPtr picture = ReadAsBitmap(LUMENTA_UNINSTALL_PICTURE);
  ASSERT_TRUE(shot && picture);
  ASSERT_EQ(picture->width, kW);
  ASSERT_EQ(picture->height, kH);
  // Takes window coordinates and adds the window's offset for the screenshot. The mask compares
  // colour only and ignores the top byte.
  auto differs = [&](int x, int y) {
    return (imaging::GetMyPixel(shot.get(), left + x, top + y) & 0xFFFFFF) != (imaging::GetMyPixel(picture.get(), x, y) & 0xFFFFFF);
  };
  // Everywhere outside the buttons the screen is the picture; the pixels the
  // buttons change fill exactly their 60 x 23 rectangles.
  int minX[2] = {kW, kW}, maxX[2] = {-1, -1}, minY[2] = {kH, kH}, maxY[2] = {-1, -1}, elsewhere = 0;
  // The minima start past the window and the maxima at -1, so the first differing pixel sets both;
  // a button that was never drawn leaves them there and fails below.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (!differs(x, y)) continue;
      // Each button's area is widened by 4 pixels, x 116 to 183 for "Yes" and 186 to 253 for "No",
      // so the two never overlap. A button drawn slightly off is then reported by its bounds
      // rather than as a stray pixel.
      int b = -1;
      for (int i = 0; i < 2; ++i)
        if (x >= kButtons[i].x - 4 && x < kButtons[i].x + 64 && y >= kButtons[i].y - 4 && y < kButtons[i].y + 27) b = i;
      if (b < 0) {
        ++elsewhere;
        continue;
      }
      minX[b] = std::min(minX[b], x), maxX[b] = std::max(maxX[b], x);
      minY[b] = std::min(minY[b], y), maxY[b] = std::max(maxY[b], y);
    }
  EXPECT_EQ(elsewhere, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(minX[i], kButtons[i].x) << kButtons[i].label;
    EXPECT_EQ(minY[i], kButtons[i].y) << kButtons[i].label;
    EXPECT_EQ(maxX[i] - minX[i] + 1, 60) << kButtons[i].label;
    EXPECT_EQ(maxY[i] - minY[i] + 1, 23) << kButtons[i].label;
    // The sample is 30 x 13 pixels, and a pixel counts as dark when its three channels add up to
    // less than 330.
    int ink = 0;  // the label: dark pixels in the middle of the face
    for (int y = kButtons[i].y + 5; y < kButtons[i].y + 18; ++y)
      for (int x = kButtons[i].x + 15; x < kButtons[i].x + 45; ++x) {
        const uint32_t p = imaging::GetMyPixel(shot.get(), left + x, top + y);
        if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 3 * 110) ++ink;
      }
    EXPECT_GT(ink, 12) << kButtons[i].label;
  }

  Key("Return");
  ASSERT_EQ(WaitExit(), 0);
  for (const char* gone : {"bin", "lib", "share/lumenta/strings.txt", "share/lumenta/install-manifest.txt"})
    EXPECT_FALSE(fs::exists(prefix + "/" + gone)) << gone;
  EXPECT_TRUE(fs::exists(prefix + "/share/lumenta/frame/mine.sfm"));
}

// Three runs share one installation, so each has to leave it whole for the next.
TEST_F(UninstallerE2E, EscAndNoRemoveNothing) {
  Start();
  ASSERT_FALSE(WaitWindow().empty());
  Key("Escape");
  EXPECT_EQ(WaitExit(), 0);
  EXPECT_TRUE(Untouched());

  Start();
  ASSERT_FALSE(WaitWindow().empty());
  const int left = (kScreenW - kW) / 2, top = (kScreenH - kH) / 2;
  // The middle of the 60 x 23 "No" button: 185 + 190 + 30 = 405 and 150 + 150 + 11 = 311 on the
  // screen.
  Xdo("mousemove --sync " + std::to_string(left + kButtons[1].x + 30) + " " + std::to_string(top + kButtons[1].y + 11));
  Xdo("click 1");
  EXPECT_EQ(WaitExit(), 0);
  EXPECT_TRUE(Untouched());

  // Tab moves the focus from "Yes" to "No"; Enter then answers "No".
  Start();
  ASSERT_FALSE(WaitWindow().empty());
  Key("Tab");
  Xdo("key Return");
  EXPECT_EQ(WaitExit(), 0);
  EXPECT_TRUE(Untouched());
}

TEST_F(UninstallerE2E, DamagedManifestRemovesNothingAndSaysSo) {
  const std::string manifest = prefix + "/share/lumenta/install-manifest.txt";
  // Replaces the manifest from SetUp; the entries are valid, but the closing "# end" is gone.
  Write(manifest, "# Lumenta install manifest\nbin/lumenta\nshare/lumenta/strings.txt\n");  // cut short
  Start();
  ASSERT_FALSE(WaitWindow().empty());
  Key("Return");
  // The message: a second window of that title, not the 270 x 180 one.
  std::string message;
  for (auto end = Clock::now() + std::chrono::seconds(10); message.empty() && Clock::now() < end;) {
    std::string out;
    // Both windows carry the same title, so the width tells them apart: an id is printed only if
    // its geometry lacks WIDTH=270.
    testenv::Run("for w in $(xdotool search --onlyvisible --name '^Uninstall Lumenta$' 2>/dev/null); do "
                 "xdotool getwindowgeometry --shell $w | grep -q 'WIDTH=270' || echo $w; done", &out);
    if (!out.empty()) message = out.substr(0, out.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(message.empty()) << "no message";
  // Checked while the message is still open, then again after the exit, so a removal delayed until
  // the message closes is caught too.
  EXPECT_TRUE(Untouched());
  // Focused by id, because a search by title could pick the main window.
  Xdo("windowfocus --sync " + message);
  Xdo("key Return");
  // Exit code 1 sets this failure apart from a removal and from "No", which both give 0.
  EXPECT_EQ(WaitExit(), 1);
  EXPECT_TRUE(Untouched());
}

}  // namespace
