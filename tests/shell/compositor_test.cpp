#include <gtest/gtest.h>

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "shell/compositor.h"

namespace {

constexpr int W = 40, H = 30;

struct Layers : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(desk.Load(""));  // plain back colour
    desk.SetMode(wall::kPaperTile);
    ASSERT_TRUE(c.SetClientSize(W, H));
  }
  void Record(shell::ScreenLayer layer, const char* name) {
    c.SetLayer(layer, [this, name](imaging::Raster*, const base::Rect& r) {
      log.push_back(name);
      rects.push_back(r);
    });
  }
  uint32_t At(int x, int y) { return imaging::GetMyPixel(c.backBuffer(), x, y) & 0xFFFFFF; }
  static uint32_t Pixel(uint32_t colourWord) {  // colour word -> pixel word
    return ((colourWord & 255) << 16) | (colourWord & 0xFF00) | ((colourWord >> 16) & 255);
  }

  wall::DeskBackground desk;
  shell::ScreenCompositor c{&desk};
  std::vector<std::string> log;
  std::vector<base::Rect> rects;
};

struct Box : ui::Control {
  std::vector<std::string>* log;
  Box(const base::Rect& r, std::vector<std::string>* l) : Control(r), log(l) {}
  void Paint(imaging::Raster*, base::Point, const base::Rect&) override {
    log->push_back("control");
  }
};

TEST_F(Layers, LayersInOrderAndClippedToTheClient) {
  Record(shell::ScreenLayer::kPopupMenu, "popup");
  Record(shell::ScreenLayer::kPictureWindows, "pictures");
  Record(shell::ScreenLayer::kMessageBox, "box");
  Record(shell::ScreenLayer::kDeskObjects, "desk objects");
  Record(shell::ScreenLayer::kDialogPanels, "panels");
  Record(shell::ScreenLayer::kMenus, "menus");
  Box box({0, 0, 5, 5}, &log);
  c.controls().push_back(&box);
  c.SetOverlay([this](imaging::Raster*, const base::Rect&) { log.push_back("overlay"); });
  base::Rect partly{-10, 20, 15, 50};
  EXPECT_EQ(c.RefreshRect(&partly), (base::Rect{0, 20, 15, 30}));
  EXPECT_EQ(log, (std::vector<std::string>{"pictures", "desk objects", "panels", "menus", "box",
                                           "popup", "overlay"}));  // the box lies outside
  for (const base::Rect& r : rects) EXPECT_EQ(r, (base::Rect{0, 20, 15, 30}));
  base::Rect outside{50, 50, 60, 60};
  log.clear();
  EXPECT_TRUE(c.RefreshRect(&outside).empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(Layers, BorderColoursAndCornerMarks) {
  c.RefreshRect();
  EXPECT_EQ(At(20, 0), Pixel(shell::kBorderOuterLight));
  EXPECT_EQ(At(20, 1), Pixel(shell::kBorderOuterDark));
  EXPECT_EQ(At(20, 2), Pixel(shell::kBorderMiddle));
  EXPECT_EQ(At(0, 15), Pixel(shell::kBorderOuterLight));
  EXPECT_EQ(At(W - 2, 15), Pixel(shell::kBorderOuterDark));
  EXPECT_EQ(At(20, H - 3), Pixel(shell::kBorderMiddle));
  EXPECT_EQ(At(20, 3), 0x808080u);  // the desk inside
  for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {W - 10, 0}, {W - 1, 9}, {0, H - 1},
                      {W - 1, H - 1}, {W - 10, H - 1}})
    EXPECT_EQ(At(x, y), Pixel(shell::kBorderCorner)) << x << "," << y;
  EXPECT_EQ(At(10, 0), Pixel(shell::kBorderOuterLight));
  // A refresh of an inner rectangle leaves the border pixels alone.
  imaging::BlockSet(const_cast<imaging::Raster*>(c.backBuffer()), 0, 0, W, H, 0);
  base::Rect inner{5, 5, 10, 10};
  c.RefreshRect(&inner);
  EXPECT_EQ(At(20, 0), 0u);
  EXPECT_EQ(At(5, 5), 0x808080u);
}

TEST_F(Layers, WallpaperModeDrawsAloneAndPrintPreviewHidesPicturesAndBorder) {
  Record(shell::ScreenLayer::kPictureWindows, "pictures");
  Record(shell::ScreenLayer::kDeskObjects, "desk objects");
  Record(shell::ScreenLayer::kMessageBox, "box");
  bool wall = true, preview = false;
  c.SetWallpaperMode([&] { return wall; },
                     [this](imaging::Raster*, const base::Rect&) { log.push_back("wall"); });
  c.SetPrintPreview([&] { return preview; });
  c.RefreshRect();
  EXPECT_EQ(log, (std::vector<std::string>{"wall"}));
  wall = false;
  preview = true;
  log.clear();
  imaging::BlockSet(const_cast<imaging::Raster*>(c.backBuffer()), 0, 0, W, H, 0);
  c.RefreshRect();
  EXPECT_EQ(log, (std::vector<std::string>{"box"}));
  EXPECT_EQ(At(20, 0), 0x808080u);  // no border
}

}  // namespace

namespace {

TEST_F(Layers, RefreshEdgesRebuildsOnlyTheFourStrips) {
  Record(shell::ScreenLayer::kMenus, "menus");
  c.RefreshEdges({10, 5, 30, 25}, 2);
  EXPECT_EQ(rects, (std::vector<base::Rect>{{10, 5, 30, 7}, {10, 23, 30, 25}, {10, 5, 12, 25},
                                          {28, 5, 30, 25}}));
}

}  // namespace
