/*
 * Drives the sound effects against a fake library that logs each call as text and fake timers that
 * list what was set and killed. The fixture installs the fake services before it builds the
 * effects object, and its tests call Init before playing anything. They then compare the whole
 * log, so an extra file opened or a changed order of calls fails as surely as a missing one. The
 * mapping from cursor to sound is checked without the fixture.
 */
#include <gtest/gtest.h>

#include "base/options.h"
#include "shell/sound.h"
#include "tests/shell/shell_fixture.h"
#include "tests/ui/fakes.h"

namespace {

using shelltest::FakeLibrary;

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    // The options are global, so defaults are restored here; otherwise the test that turns sound
    // off would silence those after it.
    base::CurrentOptions() = base::Options{};
    services.timers = &timers;
    services.compositor = &screen;
    ui::InstallServices(services);
    effects = std::make_unique<shell::SoundEffects>(std::make_unique<FakeLibrary>(&log));
  }
  void TearDown() override {
    // The effects object goes first, while the services it may use are installed; then the
    // services, which point at members of this fixture, are replaced.
    effects.reset();
    ui::InstallServices(ui::Services{});
  }
  std::vector<std::string> log;
  uitest::FakeTimers timers;
  uitest::FakeScreen screen;  // 640 wide
  ui::Services services;
  std::unique_ptr<shell::SoundEffects> effects;
};

TEST_F(Sound, InitStartsTimerAndShutdownStopsIt) {
  ASSERT_TRUE(effects->Init());
  EXPECT_EQ(timers.set, (std::vector<std::pair<int, int>>{{23, 100}}));
  effects->Shutdown();
  EXPECT_EQ(timers.killed, (std::vector<int>{23}));
  EXPECT_EQ(log, (std::vector<std::string>{"init", "clear"}));
  // Id 100 is valid before shutdown, so null here shows that the handles are gone.
  EXPECT_EQ(effects->GetSound(100), nullptr);
}

TEST_F(Sound, FailedInitSilencesEverything) {
  // A separate object is needed because the fixture's library always initialises. It shares the
  // log, to which the fixture's own, never initialised, adds nothing.
  auto lib = std::make_unique<FakeLibrary>(&log);
  lib->initOk = false;
  shell::SoundEffects quiet(std::move(lib));
  EXPECT_FALSE(quiet.Init());
  quiet.Play(100, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"init"}));
  EXPECT_TRUE(timers.set.empty());
}

TEST_F(Sound, SoundOffOpensNoFile) {
  ASSERT_TRUE(effects->Init());
  base::CurrentOptions().soundOn = 0;
  for (int id = 100; id <= 112; ++id) effects->Play(id, 5);
  effects->SetCurrent(effects->GetSound(108));
  effects->StartCurrent();
  EXPECT_EQ(log, (std::vector<std::string>{"init"}));
}

// Pan runs linearly from -2000 to 2000 across the width: 639 of 640 gives 4000 * 639 / 640 - 2000
// = 1993.75, cut to 1993. The second Play reuses the open handle, so no second "open" is logged.
TEST_F(Sound, PanAtLeftEdgeAndMiddle) {
  EXPECT_EQ(shell::PanForPosition(0, 640), -2000);
  EXPECT_EQ(shell::PanForPosition(320, 640), 0);
  EXPECT_EQ(shell::PanForPosition(639, 640), 1993);
  ASSERT_TRUE(effects->Init());
  effects->Play(100, 0);
  effects->Play(100, 320);
  EXPECT_EQ(log, (std::vector<std::string>{"init", "open click.voc", "pan -2000", "start 0",
                                           "pan 0", "start 0"}));
}

// Ids 101, 104 and 108 name the same file but each opens its own handle. Id 103 has none although
// it lies inside the range.
TEST_F(Sound, AbsorbHasThreeIndependentHandlesAndUnknownIdsNone) {
  ASSERT_TRUE(effects->Init());
  shell::SoundHandle* a = effects->GetSound(101);
  shell::SoundHandle* b = effects->GetSound(104);
  shell::SoundHandle* c = effects->GetSound(108);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  EXPECT_EQ(effects->GetSound(101), a);  // cached
  EXPECT_EQ(effects->GetSound(103), nullptr);
  EXPECT_EQ(effects->GetSound(99), nullptr);
  EXPECT_EQ(effects->GetSound(113), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "open absorb.voc"), 3);
}

TEST_F(Sound, DragSoundLoopsAtFullVolumeAndStopsWhenTheMouseRests) {
  ASSERT_TRUE(effects->Init());
  effects->SetCurrent(effects->GetSound(shell::ToolSoundForCursor(107)));
  effects->SetCurrentVolume(256);
  effects->StartCurrent();
  EXPECT_EQ(shell::VolumeForLevel(0), -2000);
  log.clear();
  // The limit is exclusive: a gap of exactly 100 between the two times keeps the loop running, and
  // 101 stops it.
  effects->OnTimer(1100, 1000);  // 100 ms: still moving
  EXPECT_TRUE(log.empty());
  effects->OnTimer(1101, 1000);
  EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
}

// Several cursors may share one sound, as 108, 115 and 127 do; 0 lies outside the sound ids.
TEST(SoundTable, ToolSounds) {
  const std::pair<int, int> table[] = {{107, 108}, {108, 111}, {115, 111}, {127, 111},
                                       {109, 109}, {124, 109}, {117, 112}, {118, 110},
                                       {119, 107}, {100, 0},   {116, 0},   {122, 0}};
  for (auto [cursor, sound] : table) EXPECT_EQ(shell::ToolSoundForCursor(cursor), sound) << cursor;
}

}  // namespace
