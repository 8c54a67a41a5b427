// The frame catalogue of the running program: the album slides out when the
// pointer touches its tab, pages forward, applies a frame with a click (the
// frame becomes the previous frame stored at exit) and exports the gallery.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/paths.h"
#include "frames/category_tree.h"
#include "frames/frame_list.h"
#include "imaging/pixel_read.h"
#include "tests/e2e/lumenta_e2e.h"

namespace {

using e2e::Clock;
using e2e::LumentaE2E;
using e2e::ReadText;

// The main window's client starts at (290, 192) on the 1280 x 1024 screen;
// the 700-wide client shows the closed album's tab at x 648..671 and the
// open album from x 191, top 30.
constexpr int kLeft = 290, kTop = 192;
constexpr int kAlbumLeft = 700 - 455 - 54, kAlbumTop = 30;

class CatalogueE2E : public LumentaE2E {
 protected:
  uint32_t Pixel(const imaging::Raster* shot, int x, int y) {
    return imaging::GetMyPixel(shot, kLeft + x, kTop + y) & 0xFFFFFF;
  }
  bool WaitChange(int x, int y, uint32_t colour, int ms = 5000) {
    for (auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
      imaging::RasterPtr shot = Screenshot();
      if (shot && Pixel(shot.get(), x, y) != colour) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void MoveTo(int x, int y) {
    Xdo("mousemove --sync " + std::to_string(kLeft + x) + " " + std::to_string(kTop + y));
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    Xdo("click 1");
  }
  // A sample of the grid's second column, which the page turn changes.
  std::vector<uint32_t> GridSample(const imaging::Raster* shot) {
    std::vector<uint32_t> out;
    for (int y = 20; y < 360; y += 7) out.push_back(Pixel(shot, kAlbumLeft + 186 + 89 + 44, kAlbumTop + y));
    return out;
  }
};

TEST_F(CatalogueE2E, OpensPagesAppliesAFrameAndExportsTheGallery) {
  Start();
  ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
  Xdo("key space");
  ASSERT_TRUE(WaitWindow(700, 640, 10000));
  ASSERT_TRUE(WaitTrace("command 50149", 5000));
  // The album's right edge when open; the desk right of the picture window
  // when closed (the picture inside it changes with the frame applied).
  const int probeX = kAlbumLeft + 450, probeY = kAlbumTop + 270;
  ASSERT_TRUE(WaitChange(probeX, probeY, 0)) << "the desk was not painted";
  imaging::RasterPtr closed = Screenshot();
  ASSERT_NE(closed, nullptr);
  const uint32_t desk = Pixel(closed.get(), probeX, probeY);

  MoveTo(660, 200);  // onto the tab
  ASSERT_TRUE(WaitChange(probeX, probeY, desk)) << "the album did not slide out";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last slide steps
  imaging::RasterPtr open = Screenshot();
  KeepScreenshot("catalogue-open");
  MoveTo(kAlbumLeft + 300, kAlbumTop + 200);  // onto the grid

  Click(kAlbumLeft + 455, kAlbumTop + 384);  // the next-page button
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  imaging::RasterPtr next = Screenshot();
  KeepScreenshot("catalogue-next-page");
  EXPECT_NE(GridSample(open.get()), GridSample(next.get())) << "the page did not turn";

  Click(kAlbumLeft + 186 + 44, kAlbumTop + 14 + 44);  // the first cell of the second page
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  KeepScreenshot("catalogue-frame-applied");

  Click(kAlbumLeft + 108, kAlbumTop + 374);  // "导出画廊"
  // The folder chooser opens on the default folder, selected: Enter takes it.
  bool chooser = false;
  for (auto end = Clock::now() + std::chrono::seconds(10); !chooser && Clock::now() < end;) {
    chooser = testenv::Run("xdotool search --onlyvisible --name '选择保存画廊的文件夹' >/dev/null") == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(chooser) << "no folder chooser";
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  KeepScreenshot("catalogue-gallery-folder");
  Xdo("key Return");
  ASSERT_TRUE(WaitTrace("画廊已导出到", 10000)) << ReadText(trace);
  KeepScreenshot("catalogue-gallery-exported");
  const std::string out = base::DataFolder() + "/frame code";
  EXPECT_TRUE(base::FileExists(out + "/lumentagallery.php"));
  EXPECT_TRUE(base::FileExists(out + "/frame/经典画框/木纹/oak.sfd"));
  EXPECT_TRUE(base::FileExists(out + "/frame/浪漫风格/redhearts.jpg"));
  Xdo("key Return");

  // The keyboard: Escape slides the album back, F9 brings it out again. The
  // desk there now shows the applied frame, so the probe is compared with
  // the open album's pixel.
  imaging::RasterPtr before = Screenshot();
  ASSERT_NE(before, nullptr);
  const uint32_t album = Pixel(before.get(), probeX, probeY);
  Xdo("key Escape");
  ASSERT_TRUE(WaitChange(probeX, probeY, album)) << "Escape left the album open";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last slide steps
  imaging::RasterPtr shut = Screenshot();
  ASSERT_NE(shut, nullptr);
  Xdo("key F9");
  EXPECT_TRUE(WaitChange(probeX, probeY, Pixel(shut.get(), probeX, probeY)))
      << "F9 did not open the album";

  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
  // The second page starts three columns on: frame 12 of the whole library.
  frames::PreviewCache cache;
  const auto list = frames::ListFrames(*frames::BuildCategoryTree(base::FrameFolder(), ""), cache);
  ASSERT_GT(list.size(), 15u);
  const std::string keldra = ReadText(base::ConfigFolder() + "/KELDRA.SYS");
  EXPECT_NE(keldra.find("Previous=" + list[12].path), std::string::npos) << keldra;
}

}  // namespace
