// The photo wall of the running program: the wall entered from the toolbar
// shows the stored photo, a drag moves it, Enter makes the wall the desktop
// wallpaper (the GSettings key file names "wallpaper.bmp") and stores the
// layout; after a restart the photo lies where it was left.
#include <gtest/gtest.h>

#include <csignal>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "tests/e2e/lumenta_e2e.h"
#include "wall/layout_file.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;
using e2e::ReadText;

// The main window's client starts at (290, 192); the "go to the wall"
// toolbar button is the seventh, centred at (322, 58) of the client.
constexpr int kLeft = 290, kTop = 192;
constexpr uint32_t kRed = 0xFF0000;

class WallE2E : public LumentaE2E {
 protected:
  void SetUp() override {
    LumentaE2E::SetUp();
    if (IsSkipped()) return;
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    folder = base::LayoutFolder();
    ASSERT_TRUE(base::MakeFolders(folder));
    imaging::RasterPtr photo(imaging::NewRGBAPic(200, 150));
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) photo->pixel(x, y)[2] = 255, photo->pixel(x, y)[3] = 255;
    ASSERT_TRUE(imaging::NU_PutBITMAPFile((folder + "/5.dcx").c_str(), photo.get()));
    ASSERT_TRUE(testenv::WriteFile(folder + "/5.fft", {'J', 'F'}));
    ASSERT_TRUE(wall::WriteLayout(folder, {{"5.dcx", "5.fft", 100, 100}}));
  }
  void StartWall() {
    Start();
    ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
    Xdo("key space");
    ASSERT_TRUE(WaitWindow(700, 640, 10000));
    ASSERT_TRUE(WaitTrace("command 50149", 5000));
    Xdo("mousemove --sync " + std::to_string(kLeft + 322) + " " + std::to_string(kTop + 58));
    Xdo("click 1");
    ASSERT_TRUE(WaitTrace("command 50148", 5000));
    ASSERT_TRUE(WaitWindow(1280, 1024, 10000)) << "the wall covers the screen";
  }
  bool WaitScreenPixel(int x, int y, uint32_t colour, int ms = 5000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      imaging::RasterPtr shot = Screenshot();
      if (shot && (imaging::GetMyPixel(shot.get(), x, y) & 0xFFFFFF) == colour) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string folder;
};

TEST_F(WallE2E, DraggedPhotoBecomesTheWallpaperAndStaysAfterARestart) {
  StartWall();
  ASSERT_TRUE(WaitScreenPixel(200, 175, kRed)) << "the stored photo at (100, 100)";
  KeepScreenshot("wall-entered");
  Xdo("mousemove --sync 200 175");
  Xdo("mousedown 1");
  Xdo("mousemove --sync 450 375");
  Xdo("mousemove --sync 700 575");
  Xdo("mouseup 1");
  ASSERT_TRUE(WaitScreenPixel(750, 600, kRed)) << "the photo follows the pointer";
  KeepScreenshot("wall-dragged");
  Xdo("key Return");
  ASSERT_TRUE(WaitWindow(700, 640, 10000)) << "back on the main screen";

  imaging::RasterPtr wallpaper(imaging::NU_GetBITMAPFile((folder + "/wallpaper.bmp").c_str()));
  ASSERT_TRUE(wallpaper);
  EXPECT_EQ(wallpaper->width, 1280);
  EXPECT_EQ(imaging::GetMyPixel(wallpaper.get(), 700, 575) & 0xFFFFFF, kRed);
  EXPECT_NE(imaging::GetMyPixel(wallpaper.get(), 150, 150) & 0xFFFFFF, kRed);
  EXPECT_EQ(wall::ReadLayout(folder), (std::vector<wall::LayoutRecord>{{"5.dcx", "5.fft", 600, 500}}));
  const std::string keyfile = ReadText(base::ConfigFolder() + "/../glib-2.0/settings/keyfile");
  EXPECT_NE(keyfile.find("picture-uri='file://" + folder + "/wallpaper.bmp'"), std::string::npos) << keyfile;

  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
  StartWall();
  ASSERT_TRUE(WaitScreenPixel(700, 575, kRed)) << "the photo where it was left";
  EXPECT_TRUE(WaitScreenPixel(150, 150, imaging::GetMyPixel(wallpaper.get(), 150, 150) & 0xFFFFFF))
      << "the saved background";
  // The panel's "discard and quit" button (top right) leaves the wall.
  Xdo("mousemove --sync 1238 37");
  Xdo("click 1");
  ASSERT_TRUE(WaitTrace("command 50160", 5000));
  ASSERT_TRUE(WaitWindow(700, 640, 10000));
  EXPECT_TRUE(base::FileExists(folder + "/5.dcx"));
  EXPECT_TRUE(base::FileExists(folder + "/5.fft"));
}

}  // namespace
