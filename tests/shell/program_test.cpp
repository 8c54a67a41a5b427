// The whole program on the headless backend: start-up through the splash to
// the main window and out again, with the settings it leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "base/gbk.h"
#include "base/paths.h"
#include "base/recent_files.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "base/strings.h"
#include "frames/frame_package.h"
#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/effects.h"
#include "picture/framing_session.h"
#include "picture/rebuild_worker.h"
#include "shell/associations.h"
#include "shell/previous_frame.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/testenv.h"
#include "ui/message_box.h"
#include "ui/screen_mode.h"

namespace {

using shelltest::FakeLibrary;

// Sees every message of the main loop first, where the acquisition library sits.
struct LoopSpy : ui::LoopHook {
  std::function<bool(const platform::Message&)> filter;
  bool FilterMessage(const platform::Message& m) override { return filter && filter(m); }
};

class WholeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    hb = platform::headless::Install(base::Size{1280, 1024});
    ASSERT_NE(hb, nullptr);
    hb->SetAutoAdvance(true);
    hb->SetStuckLimit(5000);
    shell::ResetShell();
    shell::Shell().sound = std::make_unique<shell::SoundEffects>(
        std::make_unique<FakeLibrary>(&soundLog));
    shell::InstallShellServices();
    shell::RegisterShellCommands();
    ui::SetLoopHook(&loop);
  }
  void TearDown() override {
    shell::ResetShell();
    platform::Uninstall();
  }
  // A second start of the program (a new process would start afresh too).
  void Restart() {
    TearDown();
    seen.clear();
    boxes.clear();
    SetUp();
  }
  // Runs the program; once the main screen has started (or the warning box
  // shows) the user answers or closes the window.
  int Run(const std::string& line, bool closeWhenStarted = true) {
    loop.filter = [this, closeWhenStarted](const platform::Message& m) {
      seen.push_back(m.kind);
      if (m.kind == platform::kDeferredStart && closeWhenStarted) {
        mainRect = platform::WindowRect(m.window);
        platform::PostMessage(m.window, platform::kClose);
      }
      return false;
    };
    ui::SetMessageBoxObserver([this](int type, const std::string&, const std::string& text) {
      boxes.push_back(std::to_string(type) + " " + text);
      platform::PostMessage(shell::Shell().mainWindow, platform::kChar, '\r');
    });
    shell::Program program(line, "/usr/bin/lumenta");
    int code = shell::RunStartup(program);
    startFile = program.commandLine().startFile;
    return code;
  }
  base::Rect SavedRect() {
    base::Rect r;
    base::OptionsFile().GetRect(base::keys::kOptionsSection, base::keys::kWinRect, &r);
    return r;
  }

  platform::headless::HeadlessBackend* hb = nullptr;
  LoopSpy loop;
  std::vector<std::string> soundLog;
  std::vector<uint32_t> seen;
  std::vector<std::string> boxes;
  base::Rect mainRect;
  std::string startFile;
};

TEST_F(WholeProgram, StartsCentredAndStoresItsStateOnTheWayOut) {
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(mainRect, (base::Rect{290, 192, 990, 832}));
  base::Rect r = SavedRect();
  EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
            std::vector<int>({290, 192, 990, 832}));
  EXPECT_EQ(base::StateFile().GetInt(base::keys::kDisplaySection, base::keys::kWinMax, -1), 0);
  EXPECT_EQ(base::OptionsFile().GetInt(base::keys::kOptionsSection, base::keys::kSoundOn, -1), 1);
  const std::string previous =
      base::StateFile().GetString(base::keys::kPreviousFrameSection, base::keys::kPrevious, "");
  EXPECT_TRUE(base::FileExists(previous)) << previous;
  EXPECT_EQ(previous.rfind(base::FrameFolder(), 0), 0u);  // the user's copy of the bundle
  EXPECT_TRUE(base::FileExists(shell::UserAssociationPaths().mimePackage));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(soundLog.front(), "init");
  EXPECT_EQ(soundLog.back(), "clear");
}

TEST_F(WholeProgram, SavedRectangleAndFullScreen) {
  base::OptionsFile().PutRect(base::keys::kOptionsSection, base::keys::kWinRect, base::Rect{10, 20, 810, 620});
  Run("");
  EXPECT_EQ(mainRect, (base::Rect{10, 20, 810, 620}));
  base::StateFile().PutInt(base::keys::kDisplaySection, base::keys::kWinMax, 1);
  Restart();
  Run("");
  EXPECT_EQ(mainRect, (base::Rect{0, 0, 1280, 1024}));  // WinRect not used
  base::Rect r = SavedRect();  // the window's rectangle as it was
  EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
            std::vector<int>({0, 0, 1280, 1024}));
  EXPECT_EQ(base::StateFile().GetInt(base::keys::kDisplaySection, base::keys::kWinMax, -1), 1);
}

// The rectangle lives in BRIVEL.INI; one an older version left in KELDRA.SYS
// is used while BRIVEL.INI has none.
TEST_F(WholeProgram, WindowRectangleMovesFromTheOldFile) {
  std::filesystem::remove(base::OptionsFile().path());
  base::StateFile().PutInt(base::keys::kDisplaySection, base::keys::kWinMax, 0);
  base::StateFile().PutRect(base::keys::kOldWindowSection, base::keys::kWinRect, base::Rect{30, 40, 730, 540});
  Run("");
  EXPECT_EQ(mainRect, (base::Rect{30, 40, 730, 540}));
  base::Rect r = SavedRect();
  EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
            std::vector<int>({30, 40, 730, 540}));
  base::StateFile().PutRect(base::keys::kOldWindowSection, base::keys::kWinRect, base::Rect{1, 2, 701, 502});
  Restart();
  Run("");
  EXPECT_EQ(mainRect, (base::Rect{30, 40, 730, 540}));  // BRIVEL.INI's value wins
}

// A run reads the recent-file list at start-up and writes the same list back.
TEST_F(WholeProgram, RecentFilesSurviveARun) {
  std::string folder;
  ASSERT_TRUE(base::Utf8ToGbk("/照片", &folder));
  std::vector<uint8_t> bytes(2 * 520, 0);
  std::memcpy(bytes.data(), folder.data(), folder.size());
  std::memcpy(bytes.data() + 260, "a.tvd", 5);
  std::memcpy(bytes.data() + 520, "/pics", 5);
  std::memcpy(bytes.data() + 780, "b.jpg", 5);
  ASSERT_TRUE(testenv::WriteFile(base::RecentFilesPath(), bytes));
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(testenv::ReadFile(base::RecentFilesPath()), bytes);
}

// Temporaries left by writers killed midway are gone after the next start.
TEST_F(WholeProgram, StartRemovesStaleTemporaries) {
  const std::string config = base::ConfigFolder() + "/.~lm0badf00d.x1y2z3";
  const std::string frames = base::DataFolder() + "/frame/.~lm00c0ffee.a1b2c3";
  base::MakeFolders(base::DataFolder() + "/frame");
  ASSERT_TRUE(testenv::WriteFile(config, {1}));
  ASSERT_TRUE(testenv::WriteFile(frames, {2}));
  EXPECT_EQ(Run(""), 0);
  EXPECT_FALSE(std::filesystem::exists(config));
  EXPECT_FALSE(std::filesystem::exists(frames));
}

TEST_F(WholeProgram, MissingFileOnTheCommandLineShowsNothing) {
  EXPECT_EQ(Run("/tmp/no/such/file.sfm"), 0);
  // The start ends at the command line, before a window exists, so the filter has no message to
  // record.
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(WholeProgram, MissingDeskPatternWarnsAndEnds) {
  // A resource folder with the texts but no pattern.
  const std::string share = testenv::NewTempDir();
  std::filesystem::copy_file(testenv::ShareDir() + "/strings.txt", share + "/strings.txt");
  std::filesystem::copy(testenv::ShareDir() + "/res", share + "/res",
                        std::filesystem::copy_options::recursive);
  // Taken before the variable changes, so that the real folder can be put back after the run.
  const std::string real = testenv::ShareDir();
  setenv("LUMENTA_SHARE_DIR", share.c_str(), 1);
  // No close is posted here: the Enter from the box observer dismisses the warning, and the failed
  // start then ends the program by itself.
  EXPECT_EQ(Run("", false), 0);
  setenv("LUMENTA_SHARE_DIR", real.c_str(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "3 " + base::LoadString(base::kStringFilesDamaged));
}

TEST_F(WholeProgram, PackageOnTheCommandLineIsInstalledDeletedAndOpened) {
  const std::string dir = testenv::NewTempDir();
  const std::string package = dir + "/Gift.SFD";
  const std::string frame = testenv::ShareDir() + "/frame/浪漫风格/redhearts.sfm";
  ASSERT_TRUE(frames::WriteFramePackage(frame, package, "\\浪漫风格"));
  // The path is passed in quotes, which must not become part of the file name.
  EXPECT_EQ(Run("\"" + package + "\""), 0);
  EXPECT_FALSE(base::FileExists(package));
  // The start file is now the installed frame in the user's folder, no longer the package that was
  // named.
  EXPECT_TRUE(base::FileExists(startFile)) << startFile;
  EXPECT_EQ(startFile.rfind(base::FrameFolder(), 0), 0u);

  // A damaged package stays where it is and the program starts without a file.
  const std::string bad = dir + "/bad.sfd";
  // Four bytes are too few for a package, so installing has to fail.
  ASSERT_TRUE(testenv::WriteFile(bad, {'D', 'F', 0, 0}));
  Restart();
  EXPECT_EQ(Run(bad), 0);
  EXPECT_TRUE(base::FileExists(bad));
  EXPECT_TRUE(startFile.empty());
}

}  // namespace

#include "shell/splash.h"

namespace {

TEST(Splash, ImageCentredOverTheScreenThroughItsAlpha) {
  imaging::RasterPtr screen(imaging::NewRGBPic(10, 8));
  imaging::BlockSet(screen.get(), 0, 0, 10, 8, 0x204060);
  imaging::RasterPtr image(imaging::NewRGBAPic(4, 2));
  imaging::BlockSet(image.get(), 0, 0, 4, 2, 0xFFFF0000);  // opaque red
  imaging::BlockSet(image.get(), 1, 0, 1, 1, 0x00FF0000);  // one transparent pixel
  imaging::RasterPtr out(shell::ComposeSplash(screen.get(), image.get()));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(imaging::GetMyPixel(out.get(), 3, 3) & 0xFFFFFF, 0xFF0000u);  // at ((10-4)/2, (8-2)/2)
  EXPECT_EQ(imaging::GetMyPixel(out.get(), 4, 3) & 0xFFFFFF,
            0x204060u);  // the screen shows through
  EXPECT_EQ(imaging::GetMyPixel(out.get(), 2, 3) & 0xFFFFFF, 0x204060u);
  EXPECT_EQ(imaging::GetMyPixel(out.get(), 6, 4) & 0xFFFFFF, 0xFF0000u);
  imaging::RasterPtr bare(
      shell::ComposeSplash(screen.get(), nullptr));  // no splash image: the screen
  EXPECT_EQ(imaging::GetMyPixel(bare.get(), 5, 4) & 0xFFFFFF, 0x204060u);
}

TEST_F(WholeProgram, AKeyOrAClickOnTheSplashOpensTheMainWindowAtOnce) {
  for (bool key : {true, false}) {
    Restart();
    // Stops the clock, so the splash cannot time out and only the key or the click can open the
    // main window.
    hb->SetAutoAdvance(false);
    shell::Program program("", "/usr/bin/lumenta");
    // The two steps are called by hand in their start-up order, because RunStartup would go on
    // into the message loop and leave no room for the checks in between.
    ASSERT_TRUE(program.RegisterWindowClasses());
    ASSERT_TRUE(program.CreateSplash());
    platform::Message m;
    while (platform::PeekMessage(&m)) platform::DispatchMessage(m);
    // The queue is empty by now, so opening the splash alone has not led to a main window.
    EXPECT_EQ(shell::Shell().mainWindow, platform::kNoWindow);
    if (key)
      hb->Key(platform::kKeyDown, 'A');
    else
      hb->Mouse(platform::kLButtonDown, {640, 512});
    while (platform::PeekMessage(&m) && shell::Shell().mainWindow == platform::kNoWindow)
      platform::DispatchMessage(m);
    EXPECT_NE(shell::Shell().mainWindow, platform::kNoWindow) << key;
    EXPECT_EQ(platform::TickCount(), 0u);  // long before the splash's 3000 ms
  }
}

}  // namespace

TEST_F(WholeProgram, FinishedRebuildReachesThePictureThroughTheWindow) {
  std::unique_ptr<picture::Picture> picture;
  const imaging::Raster* preview = nullptr;
  picture::Picture* shown = nullptr;
  bool rebuilt = false;
  // The main screen makes its own picture at the deferred start; the frame,
  // photo and turn go into it once that start is over.
  constexpr uint32_t kAfterStart = 0xFFFF, kAfterRebuild = 0xFFFE;
  loop.filter = [&](const platform::Message& m) {
    if (m.kind == platform::kDeferredStart)
      platform::PostMessage(m.window, platform::kCommand, kAfterStart, 0);
    if (m.kind == platform::kCommand && m.wParam == kAfterStart) {
      if (!picture::CurrentPicture()) picture.reset(picture::NewEmptyPicture());
      picture::Picture* current = picture::CurrentPicture();
      imaging::RasterPtr frame(imaging::NewRGBAPic(400, 300));
      imaging::BlockSet(frame.get(), 0, 0, 400, 300, 0xFF604020);
      imaging::BlockSet(frame.get(), 40, 40, 320, 220, 0);
      picture::FramingSession& framing = shell::Shell().framing;
      framing.ApplyFrameImage(current, std::move(frame), "f.sfm");
      imaging::RasterPtr photo(imaging::NewRGBAPic(1200, 900));
      imaging::BlockSet(photo.get(), 0, 0, 1200, 900, 0xFF2060A0);
      framing.InsertPhoto(std::move(photo));
      framing.Begin(current, picture::FrameTarget::Photo, picture::kRotationMode);
      framing.Change(current, picture::FrameTarget::Photo, 30);
      preview = picture::LayerAt(current, 1)->displayed.get();
      framing.End(current, picture::FrameTarget::Photo);
      shown = current;
    }
    if (m.kind == platform::kRebuildFinished)  // installed by the window after this look
      platform::PostMessage(m.window, platform::kCommand, kAfterRebuild, 0);
    if (m.kind == platform::kCommand && m.wParam == kAfterRebuild) {
      rebuilt = true;
      picture::Layer* photo = picture::LayerAt(shown, 1);
      EXPECT_EQ(photo->angle, 30);
      EXPECT_EQ(photo->scaledCache, nullptr);
      EXPECT_FALSE(shell::Shell().framing.Rebuilds().Running(picture::FrameTarget::Photo));
      // The full-quality raster replaced the fast preview (both exist at
      // once while it is installed, so their addresses differ).
      EXPECT_TRUE(photo->displayed);
      EXPECT_NE(photo->displayed.get(), preview);
      shown->modified = 0;  // closes without the save question (tested on its own)
      platform::PostMessage(m.window, platform::kClose);
    }
    return false;
  };
  shell::Program program("", "/usr/bin/lumenta");
  EXPECT_EQ(shell::RunStartup(program), 0);
  ASSERT_TRUE(rebuilt);
  // The effect switches are kept in BRIVEL.INI.
  picture::Switch(picture::EffectKind::OuterShadow, true);
  picture::StoreEffectSwitches();
  EXPECT_EQ(base::OptionsFile().GetInt(base::keys::kOptionsSection, "outshadowon", -1), 1);
  picture::SetCurrentPicture(nullptr);
}

TEST_F(WholeProgram, AnImageDroppedOnTheWindowOpensAsThePhoto) {
  const std::string folder = testenv::NewTempDir();
  const std::string png = folder + "/dropped photo.png";
  imaging::RasterPtr image(imaging::NewRGBAPic(320, 200));
  imaging::BlockSet(image.get(), 0, 0, 320, 200, 0xFF30A050);
  ASSERT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, image.get(), png, {}, {}),
            codecs::CodecStatus::Ok);
  constexpr uint32_t kAfterStart = 0xFFFF, kAfterDrop = 0xFFFE;
  bool checked = false;
  loop.filter = [&](const platform::Message& m) {
    if (m.kind == platform::kDeferredStart)
      platform::PostMessage(m.window, platform::kCommand, kAfterStart, 0);
    if (m.kind == platform::kCommand && m.wParam == kAfterStart) {
      EXPECT_FALSE(picture::HasPhoto());
      // The first file cannot be read; the next one opens.
      hb->DropFiles(m.window, {folder + "/notes.txt", png});
    }
    if (m.kind == platform::kFilesDropped)  // opened by the window after this look
      platform::PostMessage(m.window, platform::kCommand, kAfterDrop, 0);
    if (m.kind == platform::kCommand && m.wParam == kAfterDrop) {
      checked = true;
      EXPECT_TRUE(picture::HasPhoto());
      const picture::Layer* photo = picture::PhotoLayer();
      const bool hasSource = photo && photo->source;
      EXPECT_TRUE(hasSource);
      if (hasSource) {
        EXPECT_EQ(photo->source->width, 320);
        EXPECT_EQ(photo->source->height, 200);
      }
      picture::CurrentPicture()->modified = 0;  // closes without the save question
      platform::PostMessage(m.window, platform::kClose);
    }
    return false;
  };
  shell::Program program("", "/usr/bin/lumenta");
  EXPECT_EQ(shell::RunStartup(program), 0);
  EXPECT_TRUE(checked);
}
