// Recording fakes of the toolkit's services and small raster helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/paths.h"
#include "tests/support/testenv.h"

#include "imaging/bmp_file.h"
#include "imaging/raster.h"
#include "ui/control.h"
#include "ui/hint.h"
#include "ui/services.h"
#include "ui/skin.h"

namespace uitest {

// Defaulted equality compares word and value, so a test can match a whole vector of events in one
// EXPECT_EQ.
struct Event {
  uint32_t word;
  int32_t value;
  bool operator==(const Event&) const = default;
};

struct FakeRouter : ui::CommandRouter {
  std::vector<Event> events;
  // Drops the window handle, so two events are equal whatever window they came from. The result is
  // 1 for every command.
  int Route(ui::WindowHandle, uint32_t e, int32_t v) override {
    events.push_back({e, v});
    return 1;
  }
};

struct FakeScreen : ui::Compositor {
  base::Rect screen{0, 0, 640, 480};
  base::Point pointer;
  std::vector<base::Rect> recomposed;
  // Optional and not owned. A test that points it at its own vector sees recompositions in
  // sequence with other entries written there, which recomposed alone cannot show.
  std::vector<std::string>* log = nullptr;
  base::Rect ScreenRect() override { return screen; }
  void Recompose(const base::Rect& r) override {
    recomposed.push_back(r);
    if (log) log->push_back("recompose");
  }
  base::Point LastPointer() override { return pointer; }
};

struct FakeCapture : ui::MouseCapture {
  int captures = 0, releases = 0;
  void Capture() override { ++captures; }
  void Release() override { ++releases; }
};

struct FakePointer : ui::PointerService {
  std::vector<int> set;
  void SetPointer(int id) override { set.push_back(id); }
};

// No time passes here and nothing fires. A test that needs a timer to expire calls the tick
// function itself.
struct FakeTimers : ui::TimerService {
  std::vector<std::pair<int, int>> set;  // id, ms
  std::vector<int> killed;
  // Follows timer 12 alone: set by SetTimer, cleared by KillTimer. The hint tests use it to see
  // whether a delay is pending.
  bool running12 = false;
  void SetTimer(int id, int ms) override {
    set.push_back({id, ms});
    if (id == 12) running12 = true;
  }
  void KillTimer(int id) override {
    killed.push_back(id);
    if (id == 12) running12 = false;
  }
};

struct FakeSound : ui::SoundService {
  std::vector<std::pair<int, int>> played;  // id, window x
  int beeps = 0;
  void Play(int id, int x) override { played.push_back({id, x}); }
  void Beep() override { ++beeps; }
  std::vector<std::pair<int, int>> loops;  // id, window x
  int loopStops = 0;
  void StartLoop(int id, int x) override { loops.push_back({id, x}); }
  void StopLoop() override { ++loopStops; }
};

struct FakeClock : ui::Clock {
  // Stands still until a test changes it.
  uint64_t now = 100000;
  uint64_t NowMs() override { return now; }
};

struct FakeSettings : ui::UiSettings {
  bool sound = true, hints = true, smoothing = true;
  bool SoundOn() override { return sound; }
  bool HintOn() override { return hints; }
  bool FontSmoothing() override { return smoothing; }
};

// Installs fresh fakes for every test and clears process-wide state.
class UiTest : public ::testing::Test {
 protected:
  // Hands out pointers to members of this fixture. A derived SetUp has to call this one before it
  // touches anything that uses the services.
  void SetUp() override {
    ui::InstallServices(
        {&router, &screen, &capture, &pointer, &timers, &sound, &settings, &clock});
  }
  // Hiding the hint and releasing the capture come while the fakes are still installed, because
  // hiding asks the screen for a recomposition. Uninstalling is last, so no pointer to a member
  // outlives the fixture. A derived TearDown that needs the services must do its work before
  // calling this one.
  void TearDown() override {
    if (!resources_.empty()) {
      // A variable that was unset before is removed again, not left behind as an empty one.
      if (hadShare_) setenv("LUMENTA_SHARE_DIR", savedShare_.c_str(), 1);
      else unsetenv("LUMENTA_SHARE_DIR");
    }
    ui::HideHint();
    if (ui::CaptureService::Instance().Held()) ui::CaptureService::Instance().Release();
    ui::Skins().Free();
    ui::SetModalLoop(nullptr);
    ui::InstallServices({});
  }

  // Writes image as a skin file below a private resource folder, which then
  // becomes the program's resource folder for this test.
  void WriteSkin(const std::string& relative, const imaging::Raster* image) {
    // Runs for the first skin of a test; later skins go to the same folder. Running it twice would
    // save the private folder as the old value.
    if (resources_.empty()) {
      resources_ = testenv::NewTempDir();
      const char* old = std::getenv("LUMENTA_SHARE_DIR");
      hadShare_ = old != nullptr;
      savedShare_ = old ? old : "";
      setenv("LUMENTA_SHARE_DIR", resources_.c_str(), 1);
    }
    std::string path = ui::SkinPath(resources_, relative);
    std::string folder, name;
    base::SplitPath(path, &folder, &name);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(base::MakeFolders(folder));
    ASSERT_TRUE(imaging::NU_PutBITMAPFile(path.c_str(), image));
  }

  std::string resources_, savedShare_;
  bool hadShare_ = false;
  FakeRouter router;
  FakeScreen screen;
  FakeCapture capture;
  FakePointer pointer;
  FakeTimers timers;
  FakeSound sound;
  FakeSettings settings;
  FakeClock clock;
};

// An RGBA image filled with one pixel word (0xAARRGGBB).
inline imaging::Raster* Solid(int w, int h, uint32_t word) {
  // Returns a raw pointer that the caller must give an owner, for example a RasterPtr.
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      // Bytes lie in the order B, G, R, A: 0xFFFFFFE0 is stored as E0, FF, FF, FF.
      p[0] = word & 255;
      p[1] = (word >> 8) & 255;
      p[2] = (word >> 16) & 255;
      p[3] = word >> 24;
    }
  return r;
}

// A w x h opaque image with transparent 3x3 corners (a rounded button).
inline imaging::Raster* RoundedButton(int w, int h, uint32_t word) {
  imaging::Raster* r = Solid(w, h, word);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Clears alpha and keeps the colour bytes. Both sides must be at least 3, or w - 1 - x turns
      // negative.
      r->pixel(x, y)[3] = 0;
      r->pixel(w - 1 - x, y)[3] = 0;
      r->pixel(x, h - 1 - y)[3] = 0;
      r->pixel(w - 1 - x, h - 1 - y)[3] = 0;
    }
  return r;
}

// B, G, R of a 24- or 32-bit pixel as 0xRRGGBB.
inline uint32_t Rgb(const imaging::Raster* r, int x, int y) {
  const uint8_t* p = r->pixel(x, y);
  // Alpha is left out, so an opaque and a transparent pixel of one colour compare equal.
  return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

inline uint32_t At(int x, int y) { return platform::PackPoint(x, y); }
// A mouse message of the main window at (x, y).
inline platform::Message Mouse(uint32_t kind, int x, int y) {
  platform::Message m;
  m.kind = kind;
  m.lParam = platform::PackPoint(x, y);
  return m;
}

}  // namespace uitest
