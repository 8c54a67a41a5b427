/*
 * Checks the dialog panel, of which one can be open at a time, and the ui::PopupPanel class behind
 * it. Most tests open a panel with ui::ShowDialogPanel, send mouse and character messages to the
 * window, and compare the events that Handler stores in seen. The painting test builds PopupPanel
 * objects directly, reads their background pixels, and uses Probe children to log the paints and
 * presses that reach them. Handler is a plain function, so it finds the running fixture through
 * the events pointer, which SetUp sets.
 */
#include <gtest/gtest.h>

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "tests/shell/shell_fixture.h"
#include "ui/dialog_host.h"

namespace {

using shelltest::ShellWindow;

std::vector<std::pair<int, int>>* events = nullptr;
int Handler(ui::WindowHandle, ui::ControlEvent e, int32_t v) {
  events->push_back({static_cast<int>(e), v});
  return 1;
}

// A child that records what reaches it.
struct Probe : ui::Control {
  std::vector<std::string>* log;
  std::string name;
  bool take;
  Probe(const base::Rect& r, std::vector<std::string>* l, std::string n, bool t)
      : Control(r), log(l), name(std::move(n)), take(t) {}
  // Logs before deciding, so a press the probe declines shows up too. It claims the press only if
  // take is set and the point lies in its bounds, both in the panel's coordinates.
  int OnLeftPress(const ui::PointerEvent& e) override {
    log->push_back(name + " down " + std::to_string(e.at.x) + "," + std::to_string(e.at.y));
    return take && bounds.Contains(e.at);
  }
  // Fills the part of the child inside clip, red for "front" and blue for other names, so a pixel
  // in an overlap tells which child painted last.
  void Paint(imaging::Raster* t, base::Point o, const base::Rect& clip) override {
    log->push_back("paint " + name);
    base::Rect r = clip.Intersect({o.x, o.y, o.x + bounds.width(), o.y + bounds.height()});
    if (!r.empty())
      imaging::BlockSet(t, r.left, r.top, r.width(), r.height(), name == "front" ? 0xFF0000 : 0xFF);
  }
};

class Dialogs : public ShellWindow {
 protected:
  void SetUp() override {
    ShellWindow::SetUp();
    events = &seen;
  }
  void TearDown() override {
    // Handler uses events without a null check, so the panel that can call it is closed before the
    // pointer is cleared.
    ui::CloseDialogPanel();
    events = nullptr;
    ShellWindow::TearDown();
  }
  std::vector<std::pair<int, int>> seen;
  std::vector<std::string> log;
};

TEST_F(Dialogs, EnterAndEscapeGoToThePanelWherevertThePointerIs) {
  ASSERT_TRUE(ui::ShowDialogPanel({100, 100, 300, 250}, {0, 0, 200, 20}, "", nullptr, 0, Handler,
                                  ui::kPanelPlain));
  Send(platform::kMouseMove, 0, platform::PackPoint(900, 600));
  Send(platform::kChar, '\r', 0);
  Send(platform::kChar, 27, 0);
  Send(platform::kChar, 'a', 0);
  // Enter arrives as event 370 and Escape as 371, though the pointer is outside the panel; the
  // letter "a" produces no event.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{370, 0}, {371, 0}}));
}

TEST_F(Dialogs, RightClicksAreSwallowedAndUnclaimedClicksSound) {
  ASSERT_TRUE(ui::ShowDialogPanel({100, 100, 300, 250}, {0, 0, 200, 20}, "", nullptr, 0, Handler,
                                  ui::kPanelPlain));
  ASSERT_TRUE(shell::Shell().sound->Init());
  // Drops what Init logged, so the first entry checked below comes from the click.
  soundLog.clear();
  int routed = 0;
  // Counts commands that get past the open panel; the right press inside it and the release
  // outside must both leave this at 0.
  shell::Shell().router.Add(ui::CommandGroup::kSettingsShortcuts, [&](uint32_t, int32_t) {
    ++routed;
    return true;
  });
  Send(platform::kRButtonDown, 0, platform::PackPoint(150, 150));
  Send(platform::kRButtonUp, 0, platform::PackPoint(10, 10));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(routed, 0);
  Send(platform::kLButtonDown, 0, platform::PackPoint(10, 10));  // outside: sound 105
  EXPECT_EQ(soundLog.front(), "open aha.voc");
  Send(platform::kLButtonUp, 0, platform::PackPoint(10, 10));  // outside: the panel hears 0
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(Dialogs, ASecondPanelIsIgnoredAndTheFirstKeepsItsChildren) {
  ui::Control* first[] = {new Probe({10, 30, 50, 60}, &log, "a", true)};
  ASSERT_TRUE(ui::ShowDialogPanel({100, 100, 300, 250}, {0, 0, 200, 20}, "", first, 1, Handler,
                                  ui::kPanelPlain));
  ui::PopupPanel* panel = ui::OpenDialogPanel();
  auto* other = new Probe({0, 0, 5, 5}, &log, "b", true);
  ui::Control* second[] = {other};
  EXPECT_FALSE(ui::ShowDialogPanel({0, 0, 50, 50}, {}, "", second, 1, Handler, ui::kPanelPlain));
  // A refused call leaves its children with the caller, so this one has to be freed here.
  delete other;
  EXPECT_EQ(ui::OpenDialogPanel(), panel);
  EXPECT_EQ(ui::OpenDialogPanelCount(), 1);
  int count = 0;
  ui::Control* const* kids = panel->GetChildren(&count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(kids[0], first[0]);
  ui::CloseDialogPanel();
  EXPECT_EQ(ui::OpenDialogPanel(), nullptr);
  EXPECT_EQ(ui::OpenDialogPanelCount(), 0);
  ui::CloseDialogPanel();  // nothing open: nothing happens
  EXPECT_EQ(ui::OpenDialogPanelCount(), 0);
}

TEST_F(Dialogs, GeneratedPanelsGrowByTheirShadowAndPaintChildrenFrontToBack) {
  ui::PopupPanel plain({10, 10, 110, 60}, {0, 0, 100, 20}, ui::kDialogBodyColour,
                       ui::kDialogTitleColour, 200, ui::kPanelPlain);
  // The 100 by 50 panel gains 10 pixels on the right and at the bottom for the shadow, while its
  // top left corner stays put.
  EXPECT_EQ(plain.bounds, (base::Rect{10, 10, 120, 70}));
  ASSERT_NE(plain.background(), nullptr);
  // Body in the middle, title strip colour inside the strip, shadow fading outside.
  EXPECT_EQ(imaging::GetMyPixel(plain.background(), 55, 45), 0xFFDADADAu);
  EXPECT_EQ(imaging::GetMyPixel(plain.background(), 50, 15), 0xFF6464C0u);
  EXPECT_EQ(imaging::GetMyPixel(plain.background(), 7, 6) & 0xFFFFFFu, 0xFFFFFFu);  // light bevel
  // The top byte is alpha. This point is close to the bottom right corner of the 110 by 60 bounds,
  // where the shadow is partly transparent.
  const uint32_t shadow = imaging::GetMyPixel(plain.background(), 107, 57) >> 24;
  EXPECT_GT(shadow, 0u);
  EXPECT_LT(shadow, 128u);
  EXPECT_LE(imaging::GetMyPixel(plain.background(), 0, 0) >> 24, 10u);  // below the hit threshold
  // Relative to the bounds, (11, 11) is pixel (1, 1) in the faint outer corner, and (60, 40) is
  // pixel (50, 30) in the body.
  EXPECT_FALSE(plain.HitTest({11, 11}));
  EXPECT_TRUE(plain.HitTest({60, 40}));

  ui::PopupPanel none({0, 0, 50, 50}, {}, "res/tools/missing.img");
  EXPECT_EQ(none.background(), nullptr);
  // Without a background there is nothing to hit, even inside the bounds; the children below are
  // still painted and still get presses.
  EXPECT_FALSE(none.HitTest({5, 5}));

  ui::Control* kids[] = {new Probe({0, 0, 30, 30}, &log, "front", true),
                         new Probe({10, 10, 40, 40}, &log, "back", true)};
  none.SetChildren(kids, 2);
  imaging::RasterPtr target(imaging::NewRGBPic(50, 50));
  none.Paint(target.get(), {0, 0}, {0, 0, 50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"paint back", "paint front"}));
  EXPECT_EQ(imaging::GetMyPixel(target.get(), 20, 20) & 0xFFFFFF,
            0xFF0000u);  // the first child on top
  // A press goes to the children in order, in the panel's coordinates.
  log.clear();
  // Moves the origin away from zero so the conversion shows: 115 - 100 = 15. That point lies in
  // both children, and since "front" claims the press, "back" is not asked.
  none.bounds = {100, 100, 150, 150};
  EXPECT_EQ(none.OnLButtonDown(nullptr, 0, platform::PackPoint(115, 115)), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"front down 15,15"}));
}

TEST_F(Dialogs, DraggingByTheStripMovesThePanel) {
  ASSERT_TRUE(ui::ShowDialogPanel({100, 100, 300, 250}, {0, 0, 200, 20}, "", nullptr, 0, Handler,
                                  ui::kPanelPlain));
  ui::PopupPanel* panel = ui::OpenDialogPanel();
  const base::Rect start = panel->bounds;
  Send(platform::kLButtonDown, 0, platform::PackPoint(110, 110));
  EXPECT_TRUE(panel->dragging());
  Send(platform::kMouseMove, 0, platform::PackPoint(60, 90));
  Send(platform::kLButtonUp, 0, platform::PackPoint(-40, 80));  // partly off the screen
  EXPECT_FALSE(panel->dragging());
  // The shift is release minus press, (-40 - 110, 80 - 110) = (-150, -30); the move in between
  // adds nothing to it.
  EXPECT_EQ(panel->bounds, start.Offset(-150, -30));
}

}  // namespace
