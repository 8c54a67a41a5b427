// Framing a photo in the running program with the mouse: the photo opened
// through the file chooser fills the default frame, the photo knob turns it,
// the outer shadow is switched on, and the save dialog writes the framed
// photo as PNG and the picture as a layered file whose export through
// lumenta-tool equals the PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "tests/e2e/lumenta_e2e.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;

// The main window's client starts at (290, 192) on the 1280 x 1024 screen.
constexpr int kLeft = 290, kTop = 192;
// The picture (the 700 x 640 canvas) opens in its window at 50 %, centred in
// the view: canvas point (x, y) shows at client (149 + x / 2, 124 + y / 2).
constexpr int kViewLeft = 149, kViewTop = 124;
int OnScreenX(int canvasX) { return kViewLeft + canvasX / 2; }
int OnScreenY(int canvasY) { return kViewTop + canvasY / 2; }
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

class FramingE2E : public LumentaE2E {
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
  // Waits until the client pixel (x, y) shows colour.
  bool WaitPixel(int x, int y, uint32_t colour, int ms = 8000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      imaging::RasterPtr shot = Screenshot();
      if (shot && Pixel(shot.get(), x, y) == colour) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Move(int x, int y) {
    Xdo("mousemove --sync " + std::to_string(kLeft + x) + " " + std::to_string(kTop + y));
  }
  void Click(int x, int y) {
    Move(x, y);
    Xdo("click 1");
  }
  // The geometry "x y w h" of the system dialog titled title, once shown.
  bool WaitDialog(const std::string& title, int* x, int* y, int* w, int* h) {
    for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
      std::string out;
      testenv::Run("for w in $(xdotool search --onlyvisible --name '^" + title +
                       "$' 2>/dev/null); do xdotool getwindowgeometry --shell $w; done",
                   &out);
      std::istringstream in(out);
      int got = 0;
      for (std::string line; std::getline(in, line);) {
        auto value = [&](const char* key, int* v) {
          if (line.rfind(key, 0) == 0) *v = std::stoi(line.substr(std::string(key).size())), ++got;
        };
        value("X=", x), value("Y=", y), value("WIDTH=", w), value("HEIGHT=", h);
      }
      if (got >= 4) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));  // mapped and focused
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Clicks the save chooser's name field (at the top) and empties it.
  void NameField(int x, int y, int w) {
    Xdo("mousemove --sync " + std::to_string(x + w / 2) + " " + std::to_string(y + 26));
    Xdo("click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key ctrl+a BackSpace");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The chooser's Save button, at its bottom right.
  void ClickSave(int x, int y, int w, int h) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Xdo("mousemove --sync " + std::to_string(x + w - 50) + " " + std::to_string(y + h - 25));
    Xdo("click 1");
  }
  void TypePath(const std::string& path) {
    Xdo("type --delay 10 '" + path + "'");
    Xdo("key Return");
  }
  bool WaitFile(const std::string& path, int ms = 10000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      std::error_code ec;
      if (std::filesystem::file_size(path, ec) > 0 && !ec) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

// A photo whose left half is red and right half blue, so a turn shows.
std::string WriteTwoColourPhoto(const std::string& folder) {
  imaging::RasterPtr photo(imaging::NewRGBPic(1600, 1200));
  imaging::BlockSet(photo.get(), 0, 0, 800, 1200, 0xFF000000 | kRed);
  imaging::BlockSet(photo.get(), 800, 0, 800, 1200, 0xFF000000 | kBlue);
  const std::string path = folder + "/two colours.png";
  EXPECT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, photo.get(), path, {}, {}),
            codecs::CodecStatus::Ok);
  return path;
}

TEST_F(FramingE2E, OpenTurnShadowAndSaveAsImageAndLayeredPicture) {
  const std::string folder = testenv::NewTempDir();
  const std::string photo = WriteTwoColourPhoto(folder);
  StartMainScreen();

  // Open: the toolbar's first button, then the path typed into the chooser.
  Click(34, 58);
  int x, y, w, h;
  ASSERT_TRUE(WaitDialog("Open File", &x, &y, &w, &h));
  Xdo("key ctrl+l");
  TypePath(photo);
  ASSERT_TRUE(WaitTrace("command 2048", 8000));
  // The photo covers the frame's opening, red left and blue right.
  ASSERT_TRUE(WaitPixel(OnScreenX(200), OnScreenY(320), kRed));
  ASSERT_TRUE(WaitPixel(OnScreenX(500), OnScreenY(320), kBlue));
  KeepScreenshot("framing-opened");

  // The photo knob (centre 50, 534 on the panel) turned a quarter clockwise
  // by dragging from its right round to its bottom.
  Move(72, 534);
  Xdo("mousedown 1");
  for (int a = 10; a <= 90; a += 10) {
    const double r = a * 3.14159265 / 180;
    Move(50 + static_cast<int>(22 * std::cos(r)), 534 + static_cast<int>(22 * std::sin(r)));
  }
  Xdo("mouseup 1");
  ASSERT_TRUE(WaitTrace("command 142 104", 5000));
  // The left half turned to the top; the worker's result is on screen.
  EXPECT_TRUE(WaitPixel(OnScreenX(350), OnScreenY(200), kRed));
  EXPECT_TRUE(WaitPixel(OnScreenX(350), OnScreenY(450), kBlue));

  // The outer shadow's box.
  Click(22, 608);
  ASSERT_TRUE(WaitTrace("command 50151 100 1", 5000));
  KeepScreenshot("framing-turned-shadow");

  // Save as PNG (the remembered type) through the save dialog.
  const std::string png = folder + "/framed.png";
  Click(82, 58);
  ASSERT_TRUE(WaitDialog("Save File", &x, &y, &w, &h));
  KeepScreenshot("framing-save-dialog");
  NameField(x, y, w);
  Xdo("type --delay 10 '" + png + "'");
  KeepScreenshot("framing-save-typed");
  ClickSave(x, y, w, h);
  ASSERT_TRUE(WaitFile(png));

  // Save again choosing the layered picture type in the type list (its
  // last entry, below PNG), the name typed without an ending.
  Click(82, 58);
  ASSERT_TRUE(WaitDialog("Save File", &x, &y, &w, &h));
  Xdo("mousemove --sync " + std::to_string(x + w - 50) + " " + std::to_string(y + h - 70));
  Xdo("click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the list pops up
  KeepScreenshot("framing-type-list");
  Xdo("key Down");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Xdo("key Return");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  NameField(x, y, w);
  KeepScreenshot("framing-type-chosen");
  Xdo("type --delay 10 '" + folder + "/framed'");
  ClickSave(x, y, w, h);
  const std::string tvd = folder + "/framed.tvd";
  const bool saved = WaitFile(tvd);
  KeepScreenshot("framing-after-layered-save");
  ASSERT_TRUE(saved) << e2e::ReadText(trace);

  // The layered picture exported by the tool equals the program's export.
  const std::string again = folder + "/again.png";
  ASSERT_EQ(testenv::Run("'" + testenv::BinDir() + "/lumenta-tool' convert '" + tvd + "' '" +
                         again + "'"),
            0);
  std::string out;
  ASSERT_EQ(testenv::Run("/usr/bin/compare -metric AE '" + png + "' '" + again + "' null: 2>&1",
                         &out),
            0)
      << out;
  EXPECT_EQ(out.substr(0, 1), "0") << out;

  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
}

TEST_F(FramingE2E, MailHandsTheFramedPhotoToTheMailProgram) {
  const std::string folder = testenv::NewTempDir();
  const std::string photo = WriteTwoColourPhoto(folder);
  // A mail program that keeps its arguments and a copy of the attachment.
  const std::string bin = folder + "/bin", record = folder + "/mail.txt", copy = folder + "/sent.jpg";
  ASSERT_EQ(testenv::Run("mkdir -p '" + bin + "' && printf '%s\\n' '#!/bin/sh' "
                         "'for a in \"$@\"; do printf \"%s\\n\" \"$a\"; done > " + record + "' "
                         "'cp \"$4\" " + copy + "' > '" + bin + "/xdg-email' && chmod +x '" + bin +
                         "/xdg-email'"),
            0);
  setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
  StartMainScreen();
  Click(34, 58);
  int x, y, w, h;
  ASSERT_TRUE(WaitDialog("Open File", &x, &y, &w, &h));
  Xdo("key ctrl+l");
  TypePath(photo);
  ASSERT_TRUE(WaitPixel(OnScreenX(200), OnScreenY(320), kRed));

  Click(130, 58);  // the toolbar's mail button
  ASSERT_TRUE(WaitTrace("command 60012", 5000));
  ASSERT_TRUE(WaitFile(copy));
  const std::string args = e2e::ReadText(record);
  EXPECT_EQ(args.rfind("--subject\nPhoto\n--attach\n", 0), 0u) << args;
  EXPECT_NE(args.find("/framedphoto.jpg\n"), std::string::npos) << args;
  std::string format;
  ASSERT_EQ(testenv::Run("/usr/bin/identify -format '%m %w %h' '" + copy + "'", &format), 0);
  EXPECT_EQ(format, "JPEG 700 525");

  // The picture was never saved: closing asks, No ends the program.
  kill(pid, SIGTERM);
  ASSERT_TRUE(WaitTrace("messagebox 2", 5000));
  Xdo("key n");
  EXPECT_EQ(WaitExit(), 0);
}

}  // namespace
