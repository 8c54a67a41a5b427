/*
 * Checks how shell::ScreenCompositor fills its back buffer: which modes paint, in what order, with
 * what dirty rectangle, and which border and desk pixels result. Painter modes and Box controls
 * log their names instead of drawing, so painting order compares as a list of strings and the
 * pixels read by At() are the compositor's own work. The Layers fixture owns the modes while the
 * ui registry is given bare pointers, so ClearModes has to run in TearDown, before the fixture's
 * members are destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "shell/compositor.h"
#include "ui/screen_mode.h"

namespace {

constexpr int W = 40, H = 30;

// A mode that records where it paints; its objects paint over it.
struct Painter : ui::ScreenMode {
  Painter(std::vector<std::string>* l, std::vector<base::Rect>* r, const char* n)
      : log(l), rects(r), name(n) {}
  bool Active() const override { return active; }
  void Paint(imaging::Raster*, const base::Rect& dirty) override {
    log->push_back(name);
    rects->push_back(dirty);
  }
  std::vector<std::string>* log;
  std::vector<base::Rect>* rects;
  const char* name;
  bool active = true;
};

struct Box : ui::Control {
  std::vector<std::string>* log;
  const char* name;
  Box(const base::Rect& r, std::vector<std::string>* l, const char* n = "control")
      : Control(r), log(l), name(n) {}
  void Paint(imaging::Raster*, base::Point, const base::Rect&) override { log->push_back(name); }
};

struct Layers : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(desk.Load(""));  // plain back colour
    desk.SetMode(wall::kPaperTile);
    ASSERT_TRUE(c.SetClientSize(W, H));
  }
  void TearDown() override { ui::ClearModes(); }
  // The vector holds unique_ptrs, so a Painter keeps its address when modes grows and the
  // registered pointer stays good.
  Painter* Mode(ui::ModeSlot slot, const char* name) {
    modes.push_back(std::make_unique<Painter>(&log, &rects, name));
    ui::RegisterMode(slot, modes.back().get());
    return modes.back().get();
  }
  uint32_t At(int x, int y) { return imaging::GetMyPixel(c.backBuffer(), x, y) & 0xFFFFFF; }
  // Swaps the first and third bytes: 0x112233 becomes 0x332211.
  static uint32_t Pixel(uint32_t colourWord) {  // colour word -> pixel word
    return ((colourWord & 255) << 16) | (colourWord & 0xFF00) | ((colourWord >> 16) & 255);
  }

  wall::DeskBackground desk;
  shell::ScreenCompositor c{&desk};
  std::vector<std::string> log;
  std::vector<base::Rect> rects;
  std::vector<std::unique_ptr<Painter>> modes;
};

TEST_F(Layers, ModesInPaintingOrderAndClippedToTheClient) {
  // The modes are registered in a different order from the one expected below, so the painting
  // order has to come from the slots.
  Mode(ui::ModeSlot::kPopupMenu, "popup");
  Painter* main = Mode(ui::ModeSlot::kMainScreen, "main screen");
  Painter* box = Mode(ui::ModeSlot::kMessageBox, "box");
  Mode(ui::ModeSlot::kDialogPanel, "panels")->objects().PushTop(new Box({0, 20, 5, 25}, &log, "panel child"));
  main->objects().PushTop(new Box({0, 20, 5, 25}, &log));
  // Ends at y = 5, above the refreshed area that starts at y = 20, so its name must not reach the
  // log.
  main->objects().PushTop(new Box({0, 0, 5, 5}, &log, "outside"));
  c.SetOverlay([this](imaging::Raster*, const base::Rect&) { log.push_back("overlay"); });
  base::Rect partly{-10, 20, 15, 50};
  EXPECT_EQ(c.RefreshRect(&partly), (base::Rect{0, 20, 15, 30}));
  // The main screen's controls lie under the panels, menus and boxes.
  EXPECT_EQ(log, (std::vector<std::string>{"main screen", "control", "panels", "panel child",
                                           "popup", "box", "overlay"}));
  for (const base::Rect& r : rects) EXPECT_EQ(r, (base::Rect{0, 20, 15, 30}));
  box->active = false;  // an inactive mode paints nothing
  log.clear();
  c.RefreshRect(&partly);
  EXPECT_EQ(std::count(log.begin(), log.end(), "box"), 0);
  base::Rect outside{50, 50, 60, 60};
  log.clear();
  EXPECT_TRUE(c.RefreshRect(&outside).empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(Layers, BorderColoursAndCornerMarks) {
  c.RefreshRect();
  // The rings count inward from each edge: 0 is outer light, 1 outer dark, 2 middle. So x = W - 2
  // = 38 is the dark ring on the right and y = H - 3 = 27 the middle ring at the bottom.
  EXPECT_EQ(At(20, 0), Pixel(shell::kBorderOuterLight));
  EXPECT_EQ(At(20, 1), Pixel(shell::kBorderOuterDark));
  EXPECT_EQ(At(20, 2), Pixel(shell::kBorderMiddle));
  EXPECT_EQ(At(0, 15), Pixel(shell::kBorderOuterLight));
  EXPECT_EQ(At(W - 2, 15), Pixel(shell::kBorderOuterDark));
  EXPECT_EQ(At(20, H - 3), Pixel(shell::kBorderMiddle));
  EXPECT_EQ(At(20, 3), 0x808080u);  // the desk inside
  // A mark takes ten pixels along an edge: x = 9 and x = W - 10 = 30 still carry it, while x = 10
  // is plain border again.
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

TEST_F(Layers, WallpaperModeDrawsAloneAndPrintPreviewReplacesTheMainScreenAndBorder) {
  Mode(ui::ModeSlot::kMainScreen, "main screen");
  Mode(ui::ModeSlot::kMessageBox, "box");
  Painter* wall = Mode(ui::ModeSlot::kWallpaper, "wall");
  Painter* preview = Mode(ui::ModeSlot::kPrintPreview, "preview");
  preview->active = false;
  c.RefreshRect();
  EXPECT_EQ(log, (std::vector<std::string>{"wall"}));
  wall->active = false;
  preview->active = true;
  log.clear();
  // Clears what the first refresh left, so the desk colour at (20, 0) can only come from the
  // second one.
  imaging::BlockSet(const_cast<imaging::Raster*>(c.backBuffer()), 0, 0, W, H, 0);
  c.RefreshRect();
  EXPECT_EQ(log, (std::vector<std::string>{"preview", "box"}));
  EXPECT_EQ(At(20, 0), 0x808080u);  // no border
}

}  // namespace

namespace {

TEST_F(Layers, RefreshEdgesRebuildsOnlyTheFourStrips) {
  Mode(ui::ModeSlot::kPopupMenu, "popup");
  // With thickness 2 the top strip is y 5 to 7 and the left one x 10 to 12. Each strip spans its
  // whole side, so the corners are painted twice.
  c.RefreshEdges({10, 5, 30, 25}, 2);
  EXPECT_EQ(rects, (std::vector<base::Rect>{{10, 5, 30, 7}, {10, 23, 30, 25}, {10, 5, 12, 25},
                                          {28, 5, 30, 25}}));
}

}  // namespace
