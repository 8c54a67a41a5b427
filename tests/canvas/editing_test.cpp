// Saving and closing pictures, the view mapping and the canvas input,
// without a window.
#include <gtest/gtest.h>

#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "base/paths.h"
#include "base/recent_files.h"
#include "canvas/canvas_input.h"
#include "canvas/editing_screen.h"
#include "canvas/picture_save.h"
#include "imaging/fill.h"
#include "picture/framing.h"
#include "picture/layered_file.h"
#include "tests/support/testenv.h"
#include "tests/ui/fakes.h"
#include "ui/control.h"
#include "ui/skin.h"
#include "ui/message_box.h"

namespace {

imaging::RasterPtr Solid(int w, int h, uint32_t pixel) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, pixel);
  return r;
}

// The ending is matched without regard to case and only at the very end of the name, so
// "a.tvd.bak" still gets one. A slash that already ends the folder is not doubled.
TEST(SavePathTest, CaseIsKeptAndTheEndingAddedOnce) {
  struct Case { const char* folder; const char* name; const char* path; };
  const Case cases[] = {
      {"/home/u/Pics", "Card.TVD", "/home/u/Pics/Card.TVD"},
      {"/home/u/Pics/", "Card.Tvd", "/home/u/Pics/Card.Tvd"},
      {"/home/u/Pics", "Card", "/home/u/Pics/Card.tvd"},
      {"/home/u/Pics", "Card.jpg", "/home/u/Pics/Card.jpg.tvd"},
      {"/tmp", "a.tvd.bak", "/tmp/a.tvd.bak.tvd"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(canvas::LayeredSavePath(c.folder, c.name), c.path) << c.folder << " " << c.name;
}

// Answers the way it is told and records what was asked.
class ScriptedAsker : public canvas::SaveAsker {
 public:
  // Cancel is the default, so a test that forgets to script an answer cannot save by accident.
  int answer = ui::kBoxCancel;
  bool dialogOk = false;
  std::string chosen;
  bool imageSaved = false;
  int questions = 0, warnings = 0, dialogs = 0, renames = 0;

  int AskSave() override { ++questions; return answer; }
  // The path is filled in even when the dialog counts as cancelled, so the caller has to go by the
  // return value and not by the text.
  bool ChooseLayeredPath(std::string* path) override {
    ++dialogs;
    *path = chosen;
    return dialogOk;
  }
  // Writes no file itself: it only reports a path and the scripted result, so tests that use it
  // check the bookkeeping on the picture, not the disk.
  bool SaveAsImage(picture::Picture*, std::string* written) override {
    ++dialogs;
    *written = chosen;
    return imageSaved;
  }
  void Warn(const std::string&) override { ++warnings; }
  void Renamed(picture::Picture*) override { ++renames; }
};

class PictureSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = base::TempFolder() + "/Saved Pictures";
    ASSERT_TRUE(base::MakeFolders(folder));
    pic.reset(picture::NewEmptyPicture());
    picture::SetCurrentPicture(pic.get());
    ASSERT_TRUE(session.ApplyFrameImage(pic.get(), Solid(120, 90, 0xFF604020), "f.sfm"));
    // Set by hand so that a successful save has a flag to clear and a failed one has a flag to
    // keep.
    pic->modified = 1;
  }
  // Rebuilds are stopped and the current picture is cleared while pic still exists; the fixture's
  // members are destroyed only after this.
  void TearDown() override {
    session.Rebuilds().StopAll();
    picture::SetCurrentPicture(nullptr);
  }
  std::string folder;
  picture::FramingSession session;
  std::unique_ptr<picture::Picture> pic;
  ScriptedAsker asker;
};

TEST_F(PictureSaveTest, SaveToOwnFileKeepsTheCaseOfThePath) {
  pic->folder = folder;
  pic->fileName = "Card.TVD";
  pic->hasFile = 1;
  EXPECT_TRUE(canvas::SavePicture(pic.get(), asker));
  EXPECT_TRUE(base::FileExists(folder + "/Card.TVD"));
  // On a case-sensitive file system a lowercased path would appear as a second name, which this
  // line would catch.
  EXPECT_FALSE(base::FileExists(folder + "/card.tvd"));
  EXPECT_EQ(pic->modified, 0);
  std::unique_ptr<picture::Picture> back(picture::LoadLayeredPicture(folder + "/Card.TVD"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, pic->width);
}

TEST_F(PictureSaveTest, FailedOrCancelledSavesWarnAndStayModified) {
  // A file where the folder should be: the write cannot happen.
  const std::string blocker = folder + "/not-a-folder";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // save is tried.
  std::ofstream(blocker) << "x";
  pic->folder = blocker;
  pic->fileName = "card.tvd";
  pic->hasFile = 1;
  EXPECT_FALSE(canvas::SavePicture(pic.get(), asker));
  EXPECT_EQ(pic->modified, 1);
  EXPECT_EQ(asker.warnings, 1);

  // No file: the image Save As, cancelled.
  pic->hasFile = 0;
  EXPECT_FALSE(canvas::SavePicture(pic.get(), asker));
  EXPECT_EQ(pic->modified, 1);
  // A cancelled image dialog also warns, which brings the count from 1 to 2.
  EXPECT_EQ(asker.warnings, 2);
  asker.imageSaved = true;
  asker.chosen = folder + "/export.png";
  EXPECT_TRUE(canvas::SavePicture(pic.get(), asker));
  EXPECT_EQ(pic->modified, 0);
  // An exported image counts as saved, yet it does not become the file of the picture: hasFile
  // stays 0, so the next save asks again.
  EXPECT_EQ(pic->hasFile, 0);
  // A layered picture chosen in the Save As becomes the picture's file.
  pic->modified = 1;
  asker.chosen = folder + "/Chosen.Tvd";
  // dialogOk is still false here, so the chosen path comes back through SaveAsImage. Its .Tvd
  // ending, in whatever case, is what makes it the picture's own file, unlike the .png above.
  EXPECT_TRUE(canvas::SavePictureAs(pic.get(), asker));
  EXPECT_EQ(pic->modified, 0);
  EXPECT_EQ(pic->hasFile, 1);
  EXPECT_EQ(pic->fileName, "Chosen.Tvd");
}

// Saves a small picture, makes it much bigger, lets the second save run into a size limit, and
// then checks that the first file is still whole and readable.
TEST_F(PictureSaveTest, FailedSaveKeepsThePreviousFile) {
  pic->folder = folder;
  pic->fileName = "keep.tvd";
  pic->hasFile = 1;
  ASSERT_TRUE(canvas::SavePicture(pic.get(), asker));
  const std::string path = folder + "/keep.tvd";
  struct stat good {};
  ASSERT_EQ(::stat(path.c_str(), &good), 0);
  // A bigger picture cannot be written past a file-size limit (root too).
  imaging::RasterPtr noise(imaging::NewRGBAPic(400, 300));
  // Varied pixels give compression little to work with, so the new file stays well above the
  // limit. The largest sum, 399 * 7919 + 299 * 104729 = 34473652, passes 24 bits, but the OR still
  // leaves the alpha byte at FF.
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) imaging::BlockSet(noise.get(), x, y, 1, 1, 0xFF000000u | (x * 7919u + y * 104729u));
  ASSERT_TRUE(session.InsertPhotoInto(pic.get(), std::move(noise)));
  session.Rebuilds().StopAll();
  pic->modified = 1;
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  // Only the soft limit is lowered. The hard limit stays as it was, so the process is allowed to
  // raise the soft one again afterwards.
  struct rlimit small = before;
  // Room for the old file and 4096 bytes more, which the noise picture has to exceed for the test
  // to mean anything.
  small.rlim_cur = static_cast<rlim_t>(good.st_size) + 4096;
  // The default action of SIGXFSZ ends the process. Ignored, it turns the oversized write into an
  // ordinary error that the save can report.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept in a variable so that the limit and the signal handler are restored before
  // any check can leave the test.
  const bool saved = canvas::SavePicture(pic.get(), asker);
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(pic->modified, 1);
  EXPECT_EQ(asker.warnings, 1);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // An unchanged size together with a successful load shows that the failed save did not truncate
  // or replace the earlier file.
  EXPECT_EQ(after.st_size, good.st_size);
  std::unique_ptr<picture::Picture> back(picture::LoadLayeredPicture(path));
  EXPECT_TRUE(back);
}

TEST_F(PictureSaveTest, TheQuestionsAnswers) {
  struct Case {
    const char* what;
    int answer;
    bool hasFile, dialogOk;
    const char* typed;
    bool closes;
    int modified;
    const char* written;  // file name in folder, or empty
  };
  // Answering no closes the picture and clears the modified flag without writing. A cancelled path
  // dialog acts like cancel: the picture stays open and modified.
  const Case cases[] = {
      {"cancel", ui::kBoxCancel, false, false, "", false, 1, ""},
      {"no", ui::kBoxNo, false, false, "", true, 0, ""},
      {"yes, own file", ui::kBoxYes, true, false, "", true, 0, "Own.tvd"},
      {"yes, dialog cancelled", ui::kBoxYes, false, false, "", false, 1, ""},
      {"yes, typed .Tvd", ui::kBoxYes, false, true, "Mixed.Tvd", true, 0, "Mixed.Tvd"},
      {"yes, typed no ending", ui::kBoxYes, false, true, "Plain", true, 0, "Plain.tvd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pic->modified = 1;
    pic->hasFile = c.hasFile;
    pic->folder = c.hasFile ? folder : "";
    // The stored name has no ending, so even a save to the own file has to add one: "Own" is
    // written, and then remembered, as "Own.tvd".
    pic->fileName = c.hasFile ? "Own" : "";
    asker.answer = c.answer;
    asker.dialogOk = c.dialogOk;
    asker.chosen = folder + "/" + c.typed;
    EXPECT_EQ(canvas::AskSaveOnClose(pic.get(), asker), c.closes);
    EXPECT_EQ(pic->modified, c.modified);
    // Rows that write nothing skip the file checks; for the others the picture must have taken
    // over the folder and the final name.
    if (*c.written) {
      EXPECT_TRUE(base::FileExists(folder + "/" + c.written));
      EXPECT_EQ(pic->fileName, c.written);
      EXPECT_EQ(pic->folder, folder);
      EXPECT_EQ(pic->hasFile, 1);
    }
  }
  // An unmodified picture closes without a question.
  const int asked = asker.questions;
  // The last row left the answer at yes, so an unwanted question would not fail the close; only
  // the question count reveals it.
  pic->modified = 0;
  EXPECT_TRUE(canvas::AskSaveOnClose(pic.get(), asker));
  EXPECT_EQ(asker.questions, asked);
}

// ---- View mapping and canvas input ------------------------------------------

TEST(ViewMappingTest, WindowAndCanvasAtSeveralZooms) {
  struct Case { int zoom; base::Point canvas, window; };
  // Canvas area from (100, 50), shown at (20, 30) in the window.
  const Case cases[] = {
      {100, {100, 50}, {20, 30}}, {100, {150, 90}, {70, 70}},
      {50, {200, 150}, {70, 80}},  {200, {110, 55}, {40, 40}},
      {25, {500, 450}, {120, 130}},
  };
  for (const Case& c : cases) {
    const int w = 400, h = 300;  // view size in window pixels
    // The canvas side shrinks as the zoom grows: at 50 percent a 400 x 300 view covers 800 x 600
    // canvas pixels. Canvas (200, 150) is then 100 pixels from the left and top edges at 100 and
    // 50, which halves to 50 and lands on window (70, 80).
    canvas::ViewMapping m{base::Rect::Sized(100, 50, w * 100 / c.zoom, h * 100 / c.zoom),
                          base::Rect::Sized(20, 30, w, h)};
    EXPECT_EQ(m.MapToB(c.canvas).x, c.window.x) << c.zoom;
    EXPECT_EQ(m.MapToB(c.canvas).y, c.window.y) << c.zoom;
    EXPECT_EQ(m.MapToA(c.window).x, c.canvas.x) << c.zoom;
    EXPECT_EQ(m.MapToA(c.window).y, c.canvas.y) << c.zoom;
    EXPECT_TRUE(m.InViewArea(c.canvas));
  }
  canvas::ViewMapping m{base::Rect::Sized(0, 0, 10, 10), base::Rect::Sized(0, 0, 10, 10)};
  // The area is half open: with a width of 10, x = 9 is the last column inside.
  EXPECT_FALSE(m.InViewArea({10, 0}));
  EXPECT_FALSE(m.InViewArea({-1, 5}));
}

// A window showing the canvas at a zoom, scrolled by the canvas input.
class FakeView : public canvas::CanvasView {
 public:
  base::Size canvas{400, 300};
  base::Point scroll;  // canvas pixels
  int zoom = 100;
  bool frameless = false;
  base::Point moved;
  base::Size visible{200, 150};  // window pixels

  // Both rectangles are cut to the smaller of view and canvas, so a picture that fits is mapped
  // whole. At zoom 50 with 400 x 300 visible, the canvas side is 400 x 300 and the window side 200
  // x 150.
  canvas::ViewMapping Mapping() const override {
    return {base::Rect::Sized(scroll.x, scroll.y, std::min(canvas.width, visible.width * 100 / zoom),
                              std::min(canvas.height, visible.height * 100 / zoom)),
            base::Rect::Sized(10, 40, std::min(visible.width, canvas.width * zoom / 100),
                              std::min(visible.height, canvas.height * zoom / 100))};
  }
  base::Size CanvasSize() const override { return canvas; }
  bool Frameless() const override { return frameless; }
  // Stores the position without limiting it, so any clamping a test sees was done by the canvas
  // input.
  void ScrollTo(int x, int y) override { scroll = {x, y}; }
  // Steps add up, so a test reads the whole distance moved however many calls it took.
  void MoveWindowBy(int dx, int dy) override { moved = moved.Offset(dx, dy); }
};

class CountingObserver : public picture::PictureObserver {
 public:
  int refreshes = 0;
  void RefreshCanvas(picture::Picture&, const base::Rect&) override { ++refreshes; }
};

// A 400 x 300 frame with an opening at (40, 40)-(360, 260) and a photo.
class CanvasInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pic.reset(picture::NewEmptyPicture());
    picture::SetCurrentPicture(pic.get());
    imaging::RasterPtr frame = Solid(400, 300, 0xFF604020);
    imaging::BlockSet(frame.get(), 40, 40, 320, 220, 0);
    session.SetClientSize(400, 300);  // the canvas: the frame fills it
    ASSERT_TRUE(session.ApplyFrameImage(pic.get(), std::move(frame), "f.sfm"));
    ASSERT_TRUE(session.InsertPhoto(Solid(500, 400, 0xFF2060A0)));
    // Nothing may still be rebuilding layers while the tests read their positions.
    session.Rebuilds().StopAll();
    // The tests rely on these two points: (10, 10) lies on the 40-pixel border, (200, 150) in the
    // opening where the photo shows.
    ASSERT_TRUE(picture::OnFrame(10, 10));
    ASSERT_TRUE(picture::OnPhoto(200, 150));
    // Registered last, so refreshes caused by the setup are not counted.
    picture::SetPictureObserver(&observer);
  }
  void TearDown() override {
    // The observer belongs to the fixture and is about to be destroyed, so it is taken out before
    // anything else is torn down.
    picture::SetPictureObserver(nullptr);
    session.Rebuilds().StopAll();
    picture::SetCurrentPicture(nullptr);
  }
  base::Point PhotoAt() const { return {picture::PhotoLayer()->x, picture::PhotoLayer()->y}; }

  picture::FramingSession session;
  std::unique_ptr<picture::Picture> pic;
  FakeView view;
  CountingObserver observer;
  // Declared after session and view because it is built from them, and members are constructed in
  // the order of declaration.
  canvas::CanvasInput input{session, view};
};

TEST_F(CanvasInputTest, MovingThePhotoAtHalfZoomEndsWithOneRefresh) {
  view.zoom = 50;
  view.visible = {400, 300};
  const base::Point start = PhotoAt();
  // The window side starts at (10, 40) and each window pixel is two canvas pixels: (110 - 10) * 2
  // = 200 and (115 - 40) * 2 = 150.
  ASSERT_TRUE(input.Press(view.Mapping().MapToA({110, 115})));  // canvas (200, 150)
  EXPECT_EQ(input.mode(), canvas::kModeMovePhoto);
  EXPECT_EQ(input.cursor(), canvas::kCursorMove);
  input.Move(view.Mapping().MapToA({120, 115}));  // 10 window pixels
  EXPECT_EQ(PhotoAt().x, start.x + 20);
  EXPECT_EQ(PhotoAt().y, start.y);
  EXPECT_EQ(pic->modified, 1);
  // Drops the refreshes made during the drag, so that the check below counts only those of the
  // release.
  observer.refreshes = 0;
  input.Release(view.Mapping().MapToA({120, 115}));
  EXPECT_EQ(observer.refreshes, 1);
  EXPECT_FALSE(input.pressed());
  EXPECT_EQ(input.cursor(), canvas::kCursorArrow);
}

TEST_F(CanvasInputTest, DraggingTheFramePansWithinTheCanvas) {
  ASSERT_TRUE(input.Press({10, 10}));
  EXPECT_EQ(input.mode(), canvas::kModeHand);
  // The view follows the pointer in reverse: 10 - 5 = 5 pixels of scroll.
  input.Move({5, 10});  // pointer left: the view scrolls right
  EXPECT_EQ(view.scroll.x, 5);
  // Far past the edge, the scroll stops where the last visible column and row meet the canvas end:
  // 400 - 200 and 300 - 150.
  input.Move({-500, -500});
  EXPECT_EQ(view.scroll.x, 200);  // canvas 400 - visible 200
  EXPECT_EQ(view.scroll.y, 150);
  input.Release({0, 0});

  // A picture that fits its view does not scroll; frameless moves the window.
  view.scroll = {};
  // With more room than the canvas needs the scroll range is zero, so the same drag has nothing to
  // move.
  view.visible = {800, 600};
  ASSERT_TRUE(input.Press({10, 10}));
  input.Move({30, 25});
  EXPECT_EQ(view.scroll.x, 0);
  EXPECT_EQ(view.scroll.y, 0);
  input.Release({30, 25});
  view.frameless = true;
  ASSERT_TRUE(input.Press({10, 10}));
  input.Move({30, 25});
  // The window moves by the pointer's travel from the press: 30 - 10 and 25 - 10.
  EXPECT_EQ(view.moved.x, 20);
  EXPECT_EQ(view.moved.y, 15);
}

TEST_F(CanvasInputTest, SpaceHoldsTheHandToolOverThePhoto) {
  input.SpaceDown();
  EXPECT_EQ(input.mode(), canvas::kModeHand);
  EXPECT_EQ(input.cursor(), canvas::kCursorHand);
  const base::Point start = PhotoAt();
  // Without space held, a press here would move the photo; the unchanged photo position and the
  // scroll of 150 - 100 = 50 show that the hand won.
  ASSERT_TRUE(input.Press({150, 100}));  // on the photo, but panning
  input.Move({100, 100});
  input.Release({100, 100});
  EXPECT_EQ(PhotoAt().x, start.x);
  EXPECT_EQ(view.scroll.x, 50);
  input.SpaceUp();
  EXPECT_EQ(input.mode(), canvas::kModeMovePhoto);
  EXPECT_EQ(input.cursor(), canvas::kCursorArrow);
  // Pressing space during a drag changes nothing.
  ASSERT_TRUE(input.Press({150, 100}));
  // The tool is settled by the press and kept until the release, so a drag cannot turn from moving
  // into panning half way.
  input.SpaceDown();
  EXPECT_EQ(input.mode(), canvas::kModeMovePhoto);
  input.Release({150, 100});
}

TEST_F(CanvasInputTest, PressesOutsideTheViewOrPictureAreNotTaken) {
  // The point is on the 400 x 300 canvas, but scrolled out of sight, and that is enough to refuse
  // the press.
  EXPECT_FALSE(input.Press({250, 10}));  // outside the 200 x 150 visible part
  // Only the current picture is cleared; pic still owns the object, so the teardown works as
  // usual.
  picture::SetCurrentPicture(nullptr);
  EXPECT_FALSE(input.Press({10, 10}));
  EXPECT_FALSE(input.pressed());
}

}  // namespace

// ---- The editing screen's windows, recent files and closing -----------------

namespace {

class EditingScreenTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::Skins().Load(base::ProgramFolder());
    screen.screen = {0, 0, 1024, 768};
    framing = std::make_unique<canvas::FramingScreen>(session, nullptr);
    // The editing screen is built on the framing screen, so the teardown destroys it first.
    editing = std::make_unique<canvas::EditingScreen>(session, *framing);
    editing->SetAsker(&asker);
    editing->Relayout({1024, 768});
    folder = base::TempFolder() + "/Recent";
    ASSERT_TRUE(base::MakeFolders(folder));
  }
  void TearDown() override {
    editing.reset();
    framing.reset();
    // The recent list is shared by the whole process and would carry over into the next test.
    base::RecentFiles().clear();
    UiTest::TearDown();
  }
  // A framed picture written to the folder, and a new one shown in a window.
  std::string SavedPicture(const std::string& name) {
    std::unique_ptr<picture::Picture> p(picture::NewEmptyPicture());
    session.SetClientSize(400, 300);
    // EXPECT is used because ASSERT returns without a value, which a function returning a string
    // does not allow.
    EXPECT_TRUE(session.ApplyFrameImage(p.get(), Solid(400, 300, 0xFF604020), "f.sfm"));
    // The picture is freed when this function returns, so no rebuild may still be running on it.
    session.Rebuilds().StopAll();
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(picture::WriteLayeredPicture(path, p.get()));
    return path;
  }
  picture::FramingSession session;
  std::unique_ptr<canvas::FramingScreen> framing;
  std::unique_ptr<canvas::EditingScreen> editing;
  ScriptedAsker asker;
  std::string folder;
};

TEST_F(EditingScreenTest, RecentFilesOpenAndUnreadableOnesLeaveTheList) {
  const std::string good = SavedPicture("Good.tvd");
  std::ofstream(folder + "/Broken.tvd") << "not a picture";
  // The command takes the first entry each time. Missing.tvd fails and is removed, which moves
  // Broken.tvd to the front for the second call and Good.tvd for the third.
  base::RecentFiles() = {{folder, "Missing.tvd"}, {folder, "Broken.tvd"}, {folder, "Good.tvd"}};
  // True means that the command was handled, not that a picture was opened.
  EXPECT_TRUE(editing->Command(ui::MakeEvent(0, canvas::kCommandRecentFirst), 0));
  EXPECT_TRUE(editing->Command(ui::MakeEvent(0, canvas::kCommandRecentFirst), 0));
  ASSERT_EQ(base::RecentFiles().size(), 1u);
  EXPECT_EQ(editing->windows().size(), 0u);
  EXPECT_TRUE(editing->Command(ui::MakeEvent(0, canvas::kCommandRecentFirst), 0));
  ASSERT_EQ(editing->windows().size(), 1u);
  picture::Picture* opened = editing->windows().Front()->picture();
  EXPECT_EQ(picture::CurrentPicture(), opened);
  EXPECT_EQ(opened->fileName, "Good.tvd");
  EXPECT_EQ(opened->modified, 0);
  EXPECT_EQ(base::RecentFiles().front().name, "Good.tvd");
  // Beyond the list: nothing happens.
  EXPECT_TRUE(editing->Command(ui::MakeEvent(0, canvas::kCommandRecentLast), 0));
  EXPECT_EQ(editing->windows().size(), 1u);
}

TEST_F(EditingScreenTest, ARefusedQuestionStopsClosingAll) {
  const std::string path = SavedPicture("a.tvd");
  ASSERT_TRUE(editing->OpenFile(path));
  // Opening the same file again gives a second window with its own picture.
  ASSERT_TRUE(editing->OpenFile(path));
  ASSERT_EQ(editing->windows().size(), 2u);
  editing->windows().at(1)->picture()->modified = 1;  // the one behind
  asker.answer = ui::kBoxCancel;
  // Closing runs from the front. The unmodified front window goes silently, then the one behind
  // asks, and the cancel stops the run with that window still open.
  EXPECT_FALSE(editing->CloseAll());
  EXPECT_EQ(editing->windows().size(), 1u);  // the front one closed without a question
  EXPECT_EQ(asker.questions, 1);
  // The picture that stayed open must have become the current one, since the former current
  // picture went with its window.
  EXPECT_EQ(picture::CurrentPicture(), editing->windows().Front()->picture());
  asker.answer = ui::kBoxNo;
  EXPECT_TRUE(editing->CloseAll());
  EXPECT_EQ(editing->windows().size(), 0u);
  // With the last window gone no current picture may remain, or it would point at a freed one.
  EXPECT_EQ(picture::CurrentPicture(), nullptr);
}

TEST_F(EditingScreenTest, ZoomCommandsAndLayoutAtTheSmallestAndLargestWindows) {
  ASSERT_TRUE(editing->OpenFile(SavedPicture("z.tvd")));
  ui::PictureWindow* w = editing->windows().Front();
  EXPECT_EQ(w->zoomPercent(), 100);  // 400 x 300 fits
  EXPECT_TRUE(editing->Command(ui::MakeEvent(0, canvas::kCommandZoomIn), 0));
  EXPECT_EQ(w->zoomPercent(), 150);
  EXPECT_TRUE(editing->Command(ui::MakeEvent(0, canvas::kCommandZoomActual), 0));
  EXPECT_EQ(w->zoomPercent(), 100);
  for (base::Size client : {base::Size{670, 500}, base::Size{1920, 1080}}) {
    // The open window has to be fitted into the new client area each time, going from small to
    // large, without losing its view.
    editing->Relayout(client);
    EXPECT_LE(w->bounds().right, client.width);
    EXPECT_LE(w->bounds().bottom, client.height);
    EXPECT_GT(w->viewRect().width(), 0);
    const canvas::ViewMapping m = editing->Mapping();
    // Mapping to the window and back must return the same canvas column whatever origin and zoom
    // the layout chose.
    EXPECT_EQ(m.MapToA(m.MapToB({10, 20})).x, 10);
  }
}

}  // namespace
