// Printing from the running program: without a photo the printer button
// warns; with one it opens the preview (header band, printer list, white
// sheet, the framed photo on it) and Esc returns to the main screen.
#include <gtest/gtest.h>

#include <csignal>

#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "tests/e2e/lumenta_e2e.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;

// The client starts at (290, 192); the printer button is the toolbar's
// fourth, centred at (178, 58) of the client.
constexpr int kLeft = 290, kTop = 192;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

class PrintE2E : public LumentaE2E {
 protected:
  void StartMainScreen() {
    Start();
    ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
    Xdo("key space");
    ASSERT_TRUE(WaitWindow(700, 640, 10000));
    ASSERT_TRUE(WaitTrace("command 50149", 5000));
  }
  void Click(int x, int y) {
    Xdo("mousemove --sync " + std::to_string(kLeft + x) + " " + std::to_string(kTop + y));
    Xdo("click 1");
  }
  uint32_t Pixel(const imaging::Raster* shot, int x, int y) {
    return imaging::GetMyPixel(shot, kLeft + x, kTop + y) & 0xFFFFFF;
  }
  bool WaitPixel(int x, int y, uint32_t colour, int ms = 8000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      imaging::RasterPtr shot = Screenshot();
      if (shot && Pixel(shot.get(), x, y) == colour) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_F(PrintE2E, PrinterButtonWithoutAPhotoWarns) {
  StartMainScreen();
  Click(178, 58);
  ASSERT_TRUE(WaitTrace("你必须先插入一张照片.", 5000));
  KeepScreenshot("print-needs-photo");
  Xdo("key Return");
  ASSERT_TRUE(WaitTrace("command 50009", 5000));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
}

TEST_F(PrintE2E, PreviewShowsTheFramedPhotoOnTheSheetAndEscReturns) {
  const std::string folder = testenv::NewTempDir();
  imaging::RasterPtr photo(imaging::NewRGBPic(1600, 1200));
  imaging::BlockSet(photo.get(), 0, 0, 800, 1200, 0xFF000000 | kRed);
  imaging::BlockSet(photo.get(), 800, 0, 800, 1200, 0xFF000000 | kBlue);
  const std::string path = folder + "/two colours.png";
  ASSERT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, photo.get(), path, {}, {}),
            codecs::CodecStatus::Ok);
  StartMainScreen();
  Click(34, 58);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Xdo("key ctrl+l");
  Xdo("type --delay 10 '" + path + "'");
  Xdo("key Return");
  ASSERT_TRUE(WaitTrace("command 2048", 8000));

  Click(178, 58);
  // The sheet: A4 portrait on the 700 x 640 client, full height, centred.
  ASSERT_TRUE(WaitPixel(160, 70, 0xFFFFFF));
  imaging::RasterPtr shot = Screenshot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(Pixel(shot.get(), 148, 300), 0x000000u);  // the sheet's black edge
  EXPECT_EQ(Pixel(shot.get(), 160, 630), 0xFFFFFFu);
  // The framed photo lies across the sheet's middle, red left, blue right.
  EXPECT_EQ(Pixel(shot.get(), 280, 350), kRed);
  EXPECT_EQ(Pixel(shot.get(), 420, 350), kBlue);
  KeepScreenshot("print-preview");

  // Esc returns to the main screen.
  Xdo("key Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  shot = Screenshot();
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(Pixel(shot.get(), 148, 300), 0x000000u);  // the sheet is gone
  // The picture was never saved: closing asks, No ends the program.
  kill(pid, SIGTERM);
  ASSERT_TRUE(WaitTrace("messagebox 2", 5000));
  Xdo("key n");
  EXPECT_EQ(WaitExit(), 0);
}

}  // namespace
