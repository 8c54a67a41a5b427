// The lumenta program on a private X display: the splash, the main window
// with its desk and toolbar, a toolbar click, the settings written on exit,
// the warning for missing files and a package installed from the command
// line. Skipped when Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "base/paths.h"
#include "frames/frame_package.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "imaging/raster.h"
#include "tests/e2e/lumenta_e2e.h"
#include "tests/support/testenv.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;
using e2e::ReadText;

TEST_F(LumentaE2E, SplashKeyMainWindowToolbarAndSettingsOnExit) {
  Start();
  ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
  Xdo("key space");
  auto pressed = Clock::now();
  ASSERT_TRUE(WaitWindow(700, 640, 10000));
  // The key, not the splash timer of 3000 ms, opened it.
  EXPECT_LT(Clock::now() - pressed, std::chrono::milliseconds(2500));
  EXPECT_NE(geometry.find("X=290 Y=192"), std::string::npos) << geometry;  // centred
  ASSERT_TRUE(WaitTrace("command 50149", 5000));  // the editing screen has started

  // The first frame reaches the screen shortly after the screen is built.
  imaging::RasterPtr shot;
  for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
    shot = Screenshot();
    ASSERT_NE(shot, nullptr);
    if ((imaging::GetMyPixel(shot.get(), 290, 192) & 0xFFFFFF) == 0x203780u) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  imaging::RasterPtr pattern(
      imaging::NU_GetBITMAPFile(base::ResourcePath("pattern/backg.pcy").c_str()));
  ASSERT_NE(pattern, nullptr);
  auto screen = [&](int x, int y) {
    return imaging::GetMyPixel(shot.get(), 290 + x, 192 + y) & 0xFFFFFF;
  };
  // The desk: the tiled pattern, phase from the client origin, seen right of
  // the framing panel below the framed picture.
  int same = 0, differs = 0;
  for (int y = 592; y < 632; ++y)
    for (int x = 560; x < 600; ++x)
      (screen(x, y) ==
               (imaging::GetMyPixel(pattern.get(), x % pattern->width, y % pattern->height) &
                0xFFFFFF)
           ? same
           : differs)++;
  EXPECT_EQ(differs, 0);
  // The toolbar's seven buttons cover the pattern at their centres.
  for (int i = 0; i < 7; ++i) {
    int x = 12 + i * 48 + 22, y = 36 + 22;
    EXPECT_NE(
        screen(x, y),
        imaging::GetMyPixel(pattern.get(), x % pattern->width, y % pattern->height) & 0xFFFFFF)
        << "button " << i;
  }
  EXPECT_EQ(screen(0, 0), 0x203780u);  // corner mark of the border (pixel word RGB)

  // The photo-wall button needs a photo: the router shows the warning.
  Xdo("mousemove --sync 564 250");
  Xdo("click 1");
  ASSERT_TRUE(WaitTrace("messagebox 3", 5000));
  Xdo("key Return");  // the box answers; then the command counts as accepted
  ASSERT_TRUE(WaitTrace("command 50147", 5000));

  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
  const std::string keldra = ReadText(base::ConfigFolder() + "/KELDRA.SYS");
  EXPECT_NE(keldra.find("winmax=0"), std::string::npos) << keldra;
  EXPECT_NE(keldra.find("Previous="), std::string::npos);
  EXPECT_EQ(keldra.find("WinRect"), std::string::npos);
  const std::string brivel = ReadText(base::ConfigFolder() + "/BRIVEL.INI");
  EXPECT_NE(brivel.find("SOUND ON=1"), std::string::npos) << brivel;
  EXPECT_NE(brivel.find("WinRect=290,192,990,832"), std::string::npos) << brivel;
  EXPECT_TRUE(base::FileExists(base::FrameFolder() + "/浪漫风格/redhearts.sfm"));
}

TEST_F(LumentaE2E, DailyTipsNextTipAndTheCheckBoxThatSwitchesThemOff) {
  ASSERT_TRUE(base::MakeFolders(base::ConfigFolder()));
  const std::string settings = "[Orvane]\nDAILY_HINT_ON=1\n";
  ASSERT_TRUE(testenv::WriteFile(base::ConfigFolder() + "/BRIVEL.INI",
                                 std::vector<uint8_t>(settings.begin(), settings.end())));
  Start();
  ASSERT_TRUE(WaitWindow(1280, 1024, 15000));
  Xdo("key space");
  ASSERT_TRUE(WaitTrace("messagebox 6", 10000));
  // The box is centred on the client at (191, 204); the client starts at (290, 192).
  const int boxX = 290 + 191, boxY = 192 + 204;
  Xdo("mousemove --sync " + std::to_string(boxX + 236) + " " + std::to_string(boxY + 187));
  Xdo("click 1");  // Next
  ASSERT_TRUE(WaitTrace("command 147 0 0", 5000));
  auto boxes = [&] {
    std::string t = ReadText(trace);
    int n = 0;
    for (size_t at = t.find("messagebox 6"); at != std::string::npos; at = t.find("messagebox 6", at + 1)) ++n;
    return n;
  };
  auto end = Clock::now() + std::chrono::seconds(5);
  while (boxes() < 2 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_EQ(boxes(), 2);
  Xdo("mousemove --sync " + std::to_string(boxX + 30) + " " + std::to_string(boxY + 187));
  Xdo("click 1");  // "以后不再出现"
  ASSERT_TRUE(WaitTrace("command 2030 100 1", 5000));
  Xdo("key Return");
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
  EXPECT_EQ(boxes(), 2);
  const std::string brivel = ReadText(base::ConfigFolder() + "/BRIVEL.INI");
  EXPECT_NE(brivel.find("DAILY_HINT_ON=0"), std::string::npos) << brivel;
}

TEST_F(LumentaE2E, MissingDeskPatternShowsTheWarningAndEndsAfterOk) {
  namespace fs = std::filesystem;
  const std::string share = testenv::NewTempDir();
  for (const auto& entry : fs::directory_iterator(testenv::ShareDir()))
    if (entry.path().filename() != "pattern")
      fs::create_symlink(entry.path(), share + "/" + entry.path().filename().string());
  setenv("LUMENTA_SHARE_DIR", share.c_str(), 1);
  Start();
  ASSERT_TRUE(WaitWindow(1280, 1024, 15000));
  Xdo("key space");
  ASSERT_TRUE(WaitTrace("messagebox 3", 10000));
  Xdo("key Return");
  EXPECT_EQ(WaitExit(), 0);
}

TEST_F(LumentaE2E, PackageOnTheCommandLineIsInstalledAndDeleted) {
  const std::string package = testenv::NewTempDir() + "/gift.sfd";
  ASSERT_TRUE(frames::WriteFramePackage(testenv::ShareDir() + "/frame/浪漫风格/redhearts.sfm",
                                        package, "\\浪漫风格"));
  Start({package});
  ASSERT_TRUE(WaitWindow(1280, 1024, 15000));  // installing comes before the splash
  EXPECT_FALSE(base::FileExists(package));
  EXPECT_TRUE(base::FileExists(base::FrameFolder() + "/浪漫风格/gift.sfm"));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
}

// A start file that does not exist is a failure: status 1, no window.
TEST_F(LumentaE2E, MissingFileEndsAtOnceWithoutAWindow) {
  Start({"/no/such/photo.jpg"});
  EXPECT_EQ(WaitExit(), 1);
  EXPECT_TRUE(Windows().empty());
}

}  // namespace
