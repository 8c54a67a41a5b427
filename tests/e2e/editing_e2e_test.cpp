// The editing screen of the running program: a photo or a layered picture
// named on the command line opens in its picture window; Ctrl+S writes the
// picture's file; closing a modified picture asks the question and each
// answer does what it says.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "imaging/pixel_read.h"
#include "tests/e2e/lumenta_e2e.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;
using e2e::ReadText;

// The main window's client starts at (290, 192) on the 1280 x 1024 screen;
// the first picture window's view has its middle near (314, 274).
constexpr int kLeft = 290, kTop = 192;
constexpr int kViewX = 314, kViewY = 274;
constexpr uint32_t kPhotoColour = 0x2060A0;

class EditingE2E : public LumentaE2E {
 protected:
  void SetUp() override {
    LumentaE2E::SetUp();
    if (IsSkipped()) return;
    folder = testenv::NewTempDir();
    photo = folder + "/Blue Photo.png";
    ASSERT_EQ(testenv::Run("/usr/bin/convert -size 900x700 xc:'#2060A0' '" + photo + "'"), 0);
  }
  void StartWith(const std::string& file) {
    Start({file});
    ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
    Xdo("key space");
    ASSERT_TRUE(WaitWindow(700, 640, 10000));
    ASSERT_TRUE(WaitTrace("command 50149", 5000));
  }
  uint32_t Pixel(int x, int y) {
    imaging::RasterPtr shot = Screenshot();
    return shot ? imaging::GetMyPixel(shot.get(), kLeft + x, kTop + y) & 0xFFFFFF : 0xFFFFFFFF;
  }
  bool WaitPixel(int x, int y, uint32_t colour, bool same, int ms = 8000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      if ((Pixel(x, y) == colour) == same) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitSize(const std::string& path, off_t atLeast, int ms = 8000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0 && st.st_size >= atLeast) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Drag(int x0, int y0, int x1, int y1) {
    Xdo("mousemove --sync " + std::to_string(kLeft + x0) + " " + std::to_string(kTop + y0));
    Xdo("mousedown 1");
    Xdo("mousemove --sync " + std::to_string(kLeft + x1) + " " + std::to_string(kTop + y1));
    Xdo("mouseup 1");
  }
  std::string folder, photo;
};

TEST_F(EditingE2E, PhotoOnTheCommandLineOpensFramedAndTheQuestionGuardsIt) {
  StartWith(photo);
  const bool shown = WaitPixel(kViewX, kViewY, kPhotoColour, true);
  KeepScreenshot("editing-photo-window");
  ASSERT_TRUE(shown) << "the photo is not in its window: " << std::hex << Pixel(kViewX, kViewY);
  // Ctrl+W on the modified picture asks; Esc (Cancel) keeps it open.
  Xdo("key ctrl+w");
  ASSERT_TRUE(WaitTrace("messagebox 2 提醒 | 是否保存处理结果？", 5000));
  KeepScreenshot("editing-save-question");
  Xdo("key Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(WaitPixel(kViewX, kViewY, kPhotoColour, true));
  // Exit asks too; Cancel keeps the program running.
  Xdo("key ctrl+q");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Xdo("key Escape");
  ASSERT_TRUE(WaitTrace("command 100 0 0", 5000));
  EXPECT_EQ(WaitExit(800), -1) << "the program ended after Cancel";
  // No: the window closes without saving, and nothing is written.
  Xdo("key ctrl+w");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Xdo("key n");
  ASSERT_TRUE(WaitPixel(kViewX, kViewY, kPhotoColour, false)) << "the window stayed";
  Xdo("key ctrl+q");
  EXPECT_EQ(WaitExit(), 0);
  EXPECT_EQ(ReadText(trace).find("messagebox 3"), std::string::npos) << "a warning was shown";
}

TEST_F(EditingE2E, LayeredPictureOpensAsSavedAndCtrlSWritesIt) {
  const std::string picture = folder + "/Card.TVD";
  ASSERT_EQ(testenv::Run(testenv::BinDir() + "/lumenta-tool frame '" + photo + "' --frame '" +
                         testenv::ShareDir() + "/frame/simplewhite.sfm' -o '" + picture +
                         "' --canvas 700x640"),
            0);
  struct stat saved {};
  ASSERT_EQ(::stat(picture.c_str(), &saved), 0);
  StartWith(picture);
  const bool shown = WaitPixel(kViewX, kViewY, kPhotoColour, true);
  KeepScreenshot("editing-layered-picture");
  ASSERT_TRUE(shown) << "the picture is not shown";
  // Unmodified: Ctrl+W would close it without a question; move the photo,
  // then save with Ctrl+S to the same file, case kept.
  Drag(kViewX, kViewY, kViewX + 30, kViewY + 20);
  ::unlink(picture.c_str());
  Xdo("key ctrl+s");
  ASSERT_TRUE(WaitTrace("command 2005 0 0", 5000));
  EXPECT_TRUE(WaitSize(picture, 1000)) << "Ctrl+S did not write " << picture;
  // Saved: exit asks nothing.
  Xdo("key ctrl+q");
  EXPECT_EQ(WaitExit(), 0);
  EXPECT_EQ(ReadText(trace).find("messagebox 2"), std::string::npos);
}

}  // namespace
