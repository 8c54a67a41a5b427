/*
 * Checks the object stack of a screen mode and the registry that holds modes by slot. Tile and
 * Life write to a shared log when their handlers run, so a test compares the whole log with a list
 * and checks order together with delivery. Tiles are made with new and handed to the stack, which
 * deletes them; modes are registered by pointer and stay with the test. The registry is reached
 * through free functions and outlives a single test, so the fixture empties it afterwards.
 */
#include <gtest/gtest.h>

#include "tests/ui/fakes.h"
#include "ui/screen_mode.h"

using namespace ui;
using uitest::Mouse;

namespace {

// An object that logs what reaches it and takes presses inside it.
struct Tile : Control {
  Tile(std::vector<std::string>* l, const char* n, base::Rect r, int* deaths = nullptr)
      : Control(r), log(l), name(n), deaths_(deaths) {}
  ~Tile() override {
    if (deaths_) ++*deaths_;
  }
  int OnLeftPress(const PointerEvent& e) override {
    log->push_back(std::string(name) + " press");
    // A nonzero answer takes the press; zero lets the next object down have it. The line is logged
    // before the point is tested, so a refused press shows up too.
    return bounds.Contains(e.at);
  }
  int OnTimer(WindowHandle, int id, uint32_t) override {
    log->push_back(std::string(name) + " timer " + std::to_string(id));
    return 0;
  }
  void Paint(imaging::Raster*, base::Point at, const base::Rect&) override {
    log->push_back(std::string(name) + " paint " + std::to_string(at.x));
  }
  std::vector<std::string>* log;
  const char* name;
  int* deaths_;
};

class Modes : public uitest::UiTest {
 protected:
  void TearDown() override {
    ClearModes();
    UiTest::TearDown();
  }
  std::vector<std::string> log;
};

TEST_F(Modes, ObjectsPaintBottomUpTakePointerTopDownAndBelongToTheStack) {
  int deaths = 0;
  ScreenMode mode;
  auto* low = new Tile(&log, "low", {0, 0, 50, 50}, &deaths);
  auto* high = new Tile(&log, "high", {20, 20, 80, 80}, &deaths);
  auto* hidden = new Tile(&log, "hidden", {0, 0, 100, 100}, &deaths);
  hidden->visible = 0;
  mode.objects().PushTop(low);
  mode.objects().PushTop(high);
  mode.objects().PushTop(hidden);
  mode.objects().Paint(nullptr, {0, 0, 30, 30});
  EXPECT_EQ(log, (std::vector<std::string>{"low paint 0", "high paint 20"}));
  log.clear();
  // The default message handling: pointer messages, top down, hidden skipped.
  EXPECT_TRUE(mode.OnMessage(Mouse(platform::kLButtonDown, 10, 10)));
  // The point (10, 10) lies outside high, whose rectangle starts at 20, so high declines and low,
  // spanning 0 to 50, takes the press.
  EXPECT_EQ(log, (std::vector<std::string>{"high press", "low press"}));
  EXPECT_FALSE(mode.OnMessage(Mouse(platform::kKeyDown, 10, 10)));  // not a pointer message
  log.clear();
  mode.objects().OfferTimer(nullptr, 12, 0);  // every object, bottom up
  EXPECT_EQ(log, (std::vector<std::string>{"low timer 12", "high timer 12", "hidden timer 12"}));
  EXPECT_TRUE(mode.objects().Remove(high));
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(mode.objects().Remove(high));
  mode.objects().Clear();
  // Clear deletes low and hidden, which brings the count from 1 to 3; high was already deleted by
  // Remove.
  EXPECT_EQ(deaths, 3);
  EXPECT_TRUE(mode.objects().empty());
}

struct Life : ScreenMode {
  Life(std::vector<std::string>* l, const char* n, bool c = true) : log(l), name(n), closes(c) {}
  bool Active() const override { return active; }
  void Prepare() override { log->push_back(std::string(name) + " prepare"); }
  void Start(const std::string& file) override {
    log->push_back(std::string(name) + " start " + file);
  }
  bool Close() override {
    log->push_back(std::string(name) + " close");
    return closes;
  }
  void Release() override { log->push_back(std::string(name) + " release"); }
  std::vector<std::string>* log;
  const char* name;
  bool closes;
  bool active = true;
};

TEST_F(Modes, SlotsDecideTheOrderAndInactiveOrGoneModesDropOut) {
  Life main(&log, "main"), box(&log, "box", false);
  auto wall = std::make_unique<Life>(&log, "wall");
  // Registered as main, wallpaper, box but called as box, wallpaper, main: the slot sets the
  // order, not the sequence of registration.
  RegisterMode(ModeSlot::kMainScreen, &main);
  RegisterMode(ModeSlot::kWallpaper, wall.get());
  RegisterMode(ModeSlot::kMessageBox, &box);
  PrepareModes();
  StartModes("a.tvd");
  EXPECT_EQ(log, (std::vector<std::string>{"box prepare", "wall prepare", "main prepare",
                                           "box start a.tvd", "wall start a.tvd",
                                           "main start a.tvd"}));
  log.clear();
  EXPECT_FALSE(CloseModes());  // the box refuses: the later modes are not asked
  EXPECT_EQ(log, (std::vector<std::string>{"box close"}));
  box.active = false;
  // An inactive mode is passed over by ActiveMode but keeps its slot, so ModeAt still finds it.
  EXPECT_EQ(ActiveMode(ModeSlot::kMessageBox), nullptr);
  EXPECT_EQ(ModeAt(ModeSlot::kMessageBox), &box);
  wall.reset();  // a mode that goes leaves its slot
  EXPECT_EQ(ModeAt(ModeSlot::kWallpaper), nullptr);
  log.clear();
  ReleaseModes();
  // Release reaches box although it is inactive; wall has left its slot and is skipped.
  EXPECT_EQ(log, (std::vector<std::string>{"box release", "main release"}));
}

}  // namespace
