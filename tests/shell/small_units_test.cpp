// The trace file, the previous frame, the first-run copy of the frame
// library and the desk options.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/paths.h"
#include "base/options.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "frames/frame_library.h"
#include "shell/previous_frame.h"
#include "shell/shell_commands.h"
#include "shell/trace.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/testenv.h"
#include "ui/message_box.h"

namespace {

std::string ReadText(const std::string& path) {
  auto bytes = testenv::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// ResetTrace follows every change of the environment variable, so that the new value is taken up
// rather than the state from before.
TEST(Trace, OffByDefaultOneLinePerEventWhenSet) {
  unsetenv("LUMENTA_TRACE");
  shell::ResetTrace();
  EXPECT_FALSE(shell::TraceOn());
  const std::string path = testenv::NewTempDir() + "/trace.txt";
  shell::TraceCommand(100, 0);
  EXPECT_FALSE(base::FileExists(path));
  setenv("LUMENTA_TRACE", path.c_str(), 1);
  shell::ResetTrace();
  // The low half of the event is written first, then the high half, then the value, giving "2030
  // 100 1". The line break in the box text below becomes a space, which keeps one line per event.
  shell::TraceCommand((100u << 16) | 2030, 1);
  shell::TraceMessageBox(3, "警告", "two\nlines");
  EXPECT_EQ(ReadText(path), "command 2030 100 1\nmessagebox 3 警告 | two lines\n");
  // Without this, later tests in the same process would go on tracing to the temporary file.
  unsetenv("LUMENTA_TRACE");
  shell::ResetTrace();
}

TEST(PreviousFrame, StoredWhenItExistsElseTheBundledDefault) {
  ASSERT_TRUE(frames::EnsureUserFrameLibrary());
  const std::string fallback = base::FrameFolder() + "/浪漫风格/redhearts.sfm";
  EXPECT_EQ(shell::LoadPreviousFrame(), fallback);  // nothing stored
  const std::string mine = testenv::NewTempDir() + "/mine.sfm";
  // One byte is enough: loading the stored path checks that the file exists, not that it holds a
  // valid frame.
  ASSERT_TRUE(testenv::WriteFile(mine, {1}));
  ASSERT_TRUE(shell::SavePreviousFrame(mine));
  EXPECT_EQ(shell::LoadPreviousFrame(), mine);
  EXPECT_EQ(shell::PreviousFrame(), mine);
  // Saving succeeds even for a path with no file behind it; the fallback is chosen when the path
  // is loaded.
  ASSERT_TRUE(shell::SavePreviousFrame(mine + ".gone"));
  EXPECT_EQ(shell::LoadPreviousFrame(), fallback);
}

class DeskOptions : public shelltest::ShellWindow {
 protected:
  // The open flag is cleared first, so that a later test starts with the panel closed.
  void TearDown() override {
    shell::SetDeskOptionsOpen(false);
    ShellWindow::TearDown();
  }
};

// Command 382 only records the choice of centring, 370 applies it to the desk and the options, and
// 372 puts the default pattern back. With the panel closed, 382 is not taken at all.
TEST_F(DeskOptions, TakenOnlyWhileThePanelIsOpenApplyAndDefault) {
  wall::DeskBackground& desk = shell::Shell().desk;
  ASSERT_TRUE(desk.StartupLoad());
  ui::CommandChain& r = shell::Shell().router;
  EXPECT_FALSE(r.Dispatch(382, 0));  // no options panel
  shell::SetDeskOptionsOpen(true);
  EXPECT_TRUE(r.Dispatch(382, 0));
  EXPECT_EQ(desk.mode(), wall::kPaperTile);  // chosen, not applied yet
  // The stored wallpaper is changed between choosing and applying, so the new pattern width shows
  // that applying reads the setting again.
  base::OptionsFile().PutString(base::keys::kOptionsSection, base::keys::kWallpaper, "");
  EXPECT_TRUE(r.Dispatch(370, 0));
  EXPECT_EQ(desk.mode(), wall::kPaperCentre);
  EXPECT_EQ(base::CurrentOptions().paperMethod, wall::kPaperCentre);
  EXPECT_EQ(desk.pattern()->width, 5);  // reloaded from the empty setting
  EXPECT_TRUE(r.Dispatch(372, 0));
  EXPECT_EQ(base::OptionsFile().GetString(base::keys::kOptionsSection, base::keys::kWallpaper, ""),
            wall::DefaultPatternPath());
  EXPECT_GT(desk.pattern()->width, 5);
}

}  // namespace

#include "frames/apply_frame.h"
#include "picture/framing_session.h"
#include "picture/picture.h"

namespace {

// The test never calls SavePreviousFrame, so the expected path can only come from applying the
// frame.
TEST(PreviousFrame, AFrameAppliedToAPictureBecomesThePreviousFrame) {
  shell::InstallShellServices();
  const std::string frame = testenv::ShareDir() + "/frame/浪漫风格/pinkhearts.sfm";
  std::unique_ptr<picture::Picture> picture(picture::NewEmptyPicture());
  ASSERT_TRUE(frames::ApplyFrame(shell::Shell().framing, picture.get(), frame));
  EXPECT_EQ(shell::PreviousFrame(), frame);
  // The current picture is cleared so that no pointer to the local picture outlives it.
  picture::SetCurrentPicture(nullptr);
  shell::ResetShell();
}

// No window is needed: the compositor is built on a bare desk and framing session, and
// SetClientSize must pass its size on to that session.
TEST(Framing, TheClientSizeFollowsTheBackBuffer) {
  wall::DeskBackground desk;
  picture::FramingSession framing;
  shell::ScreenCompositor c(&desk, &framing);
  ASSERT_TRUE(c.SetClientSize(812, 603));
  EXPECT_EQ(framing.ClientWidth(), 812);
  EXPECT_EQ(framing.ClientHeight(), 603);
}

}  // namespace

namespace {

// The preferred size is 700 x 640. On 1280 x 1024 the left edge is (1280 - 700) / 2 = 290 and the
// top (1024 - 640) / 2 = 192. Each side shrinks by itself: 800 x 600 keeps the width of 700 but
// cuts the height to 600.
TEST(MainWindow, DefaultRectangleIsCentredAndShrunkToTheScreen) {
  EXPECT_EQ(shell::DefaultWindowRect({1280, 1024}), (base::Rect{290, 192, 990, 832}));
  EXPECT_EQ(shell::DefaultWindowRect({640, 480}), (base::Rect{0, 0, 640, 480}));
  EXPECT_EQ(shell::DefaultWindowRect({800, 600}), (base::Rect{50, 0, 750, 600}));
}

}  // namespace

namespace {

using ShellServices = shelltest::ShellWindow;

// Both the live options and the stored setting say 1 before loading, yet smoothing is off
// afterwards, so LoadOptions does not carry the stored value over.
TEST_F(ShellServices, TextSmoothingStartsOffInEveryRunUntilSwitchedOn) {
  base::CurrentOptions().niceTextOn = 1;
  base::OptionsFile().PutInt(base::keys::kOptionsSection, base::keys::kNiceTextOn, 1);
  base::LoadOptions();
  EXPECT_FALSE(ui::Settings().FontSmoothing());
  base::CurrentOptions().niceTextOn = 1;  // the settings dialog's switch
  EXPECT_TRUE(ui::Settings().FontSmoothing());
  // The options are global and outlive this test, so the switch is put back.
  base::CurrentOptions().niceTextOn = 0;
}

TEST_F(ShellServices, TheDragSoundLoopsUntilStopped) {
  base::CurrentOptions().soundOn = 1;
  ASSERT_TRUE(shell::Shell().sound->Init());
  soundLog.clear();
  ui::Sound().StartLoop(108, 0);
  ui::Sound().StopLoop();
  // The log is checked from both ends because pan or volume calls may come between "open" and
  // "start". The 1 in "start 1" is the handle's loop flag.
  ASSERT_GE(soundLog.size(), 3u);
  EXPECT_EQ(soundLog[0].rfind("open ", 0), 0u);
  EXPECT_EQ(soundLog[soundLog.size() - 2], "start 1");
  EXPECT_EQ(soundLog.back(), "stop");
}

}  // namespace
