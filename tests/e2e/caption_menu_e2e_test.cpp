// The caption strip of the running program: its File menu opens over the
// toolbar on a click and closes with Esc; its close button ends the program
// with the settings stored.
#include <gtest/gtest.h>

#include "base/paths.h"
#include "imaging/pixel_read.h"
#include "tests/e2e/lumenta_e2e.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;
using e2e::ReadText;

// The main window's client starts at (290, 192) on the 1280 x 1024 screen.
constexpr int kLeft = 290, kTop = 192;

class CaptionE2E : public LumentaE2E {
 protected:
  void StartMainScreen() {
    Start();
    ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
    Xdo("key space");
    ASSERT_TRUE(WaitWindow(700, 640, 10000));
    ASSERT_TRUE(WaitTrace("command 50149", 5000));
  }
  uint32_t Pixel(const imaging::Raster* shot, int x, int y) {
    return imaging::GetMyPixel(shot, kLeft + x, kTop + y) & 0xFFFFFF;
  }
  // Waits until the client pixel (x, y) differs from (or, same, equals) colour.
  bool WaitPixel(int x, int y, uint32_t colour, bool same, int ms = 5000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      imaging::RasterPtr shot = Screenshot();
      if (shot && (Pixel(shot.get(), x, y) == colour) == same) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Click(int x, int y) {
    Xdo("mousemove --sync " + std::to_string(kLeft + x) + " " + std::to_string(kTop + y));
    Xdo("click 1");
  }
};

TEST_F(CaptionE2E, FileMenuOpensOverTheToolbarOnAClickAndClosesWithEsc) {
  StartMainScreen();
  // The toolbar's buttons 1 to 3 (centres at y 58) lie where the menu opens.
  const int centres[] = {82, 130, 178};
  ASSERT_TRUE(WaitPixel(centres[0], 58, 0, false));
  imaging::RasterPtr before = Screenshot();
  ASSERT_NE(before, nullptr);
  Click(70, 20);  // the "文件" title
  ASSERT_TRUE(WaitTrace("command 2001 0 0", 5000));
  ASSERT_TRUE(WaitPixel(centres[0], 58, Pixel(before.get(), centres[0], 58), false));
  imaging::RasterPtr open = Screenshot();
  KeepScreenshot("file-menu-over-toolbar");
  for (int x : centres)
    EXPECT_NE(Pixel(open.get(), x, 58), Pixel(before.get(), x, 58)) << "button at " << x;
  // Beside the menu the toolbar is unchanged.
  EXPECT_EQ(Pixel(open.get(), 330, 58), Pixel(before.get(), 330, 58));
  Xdo("key Escape");
  ASSERT_TRUE(WaitPixel(centres[0], 58, Pixel(before.get(), centres[0], 58), true));
  imaging::RasterPtr closed = Screenshot();
  for (int x : centres) EXPECT_EQ(Pixel(closed.get(), x, 58), Pixel(before.get(), x, 58));
  // The keyboard opens it too: F10, then Esc.
  Xdo("key F10");
  ASSERT_TRUE(WaitPixel(centres[0], 58, Pixel(before.get(), centres[0], 58), false));
  Xdo("key Escape");
  ASSERT_TRUE(WaitPixel(centres[0], 58, Pixel(before.get(), centres[0], 58), true));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
}

TEST_F(CaptionE2E, CloseButtonEndsTheProgramWithTheSettingsStored) {
  StartMainScreen();
  KeepScreenshot("caption-strip");
  Click(680, 16);  // the close button at the strip's right end
  ASSERT_TRUE(WaitTrace("command 100 0 0", 5000));
  EXPECT_EQ(WaitExit(), 0);
  const std::string keldra = ReadText(base::ConfigFolder() + "/KELDRA.SYS");
  EXPECT_NE(keldra.find("winmax=0"), std::string::npos) << keldra;
  const std::string brivel = ReadText(base::ConfigFolder() + "/BRIVEL.INI");
  EXPECT_NE(brivel.find("WinRect=290,192,990,832"), std::string::npos) << brivel;
  EXPECT_NE(brivel.find("SOUND ON=1"), std::string::npos) << brivel;
  EXPECT_NE(brivel.find("NICETEXT ON=0"), std::string::npos) << brivel;
}

// The Image, Layer and Filter titles beside File open their menus; the
// keyboard chooses an entry, which goes to the router.
TEST_F(CaptionE2E, PictureMenusOpenBesideTheFileMenu) {
  StartMainScreen();
  struct Title {
    int x;
    const char* command;
    const char* shot;
  };
  const Title titles[] = {{138, "command 2061 0 0", "image-menu"},
                          {206, "command 2062 0 0", "layer-menu"},
                          {274, "command 2063 0 0", "filter-menu"}};
  ASSERT_TRUE(WaitPixel(82, 58, 0, false));
  imaging::RasterPtr before = Screenshot();
  ASSERT_NE(before, nullptr);
  for (const Title& t : titles) {
    Click(t.x, 20);
    ASSERT_TRUE(WaitTrace(t.command, 5000)) << t.shot;
    // The menu opens below its title, over the toolbar.
    ASSERT_TRUE(WaitPixel(t.x + 20, 60, Pixel(before.get(), t.x + 20, 60), false)) << t.shot;
    KeepScreenshot(t.shot);
    Xdo("key Escape");
    ASSERT_TRUE(WaitPixel(t.x + 20, 60, Pixel(before.get(), t.x + 20, 60), true)) << t.shot;
  }
  // Image menu: brightness, RGB, HLS, then the horizontal flip.
  Click(138, 20);
  ASSERT_TRUE(WaitPixel(158, 60, Pixel(before.get(), 158, 60), false));
  for (int i = 0; i < 4; ++i) Xdo("key Down");
  Xdo("key Return");
  EXPECT_TRUE(WaitTrace("command 2049 0 0", 5000));
  // Layer menu: the first entry makes a new layer.
  Click(206, 20);
  ASSERT_TRUE(WaitPixel(226, 60, Pixel(before.get(), 226, 60), false));
  Xdo("key Down");
  Xdo("key Return");
  EXPECT_TRUE(WaitTrace("command 137 0 0", 5000));
  // The picture is now modified: closing would ask whether to save it.
}

}  // namespace
