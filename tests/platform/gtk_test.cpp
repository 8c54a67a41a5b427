// The gtk backend on a private Xvfb: what appears on the X screen and what
// real X input (xdotool, a window-manager close) turns into.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/raster.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/platform.h"
#include "tests/platform/recorder.h"
#include "tests/platform/x11_probe.h"
#include "tests/platform/xvfb.h"
#include "tests/support/testenv.h"

using namespace platform;
using base::Point;
using base::Rect;
using base::Size;
using platformtest::Recorder;

namespace {

// Shared by the tests in this file. It is null until the environment below has run its SetUp, so
// the fixture checks it before use.
platformtest::Xvfb* display = nullptr;

// Keeps one X server for the whole test program: gtest calls SetUp before the first test and
// TearDown after the last, so windows from different tests share a screen.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { display = new platformtest::Xvfb("1280x1024x24"); }
  void TearDown() override {
    delete display;
    display = nullptr;
  }
};
// The initialiser runs before main, which puts the environment in place before the tests start.
// gtest takes ownership of the object, so it must not be deleted here.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// Runs the platform's queue (without waiting) until pred holds or time runs out.
template <typename Pred>
bool PumpUntil(Pred pred, int timeoutMs = 3000) {
  // The steady clock keeps the deadline right even if the system time is changed during a test.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Message m;
    while (PeekMessage(&m)) DispatchMessage(m);
    // Tested after the queue is empty and before the deadline is looked at, so pred runs at least
    // once even with a timeout of 0. A pred that starts a shell command can overrun the deadline
    // by the length of that command.
    if (pred()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
// The predicate never holds, so messages are dispatched for the full time and the false result is
// dropped.
void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

std::string Shell(const std::string& command) {
  std::string out;
  testenv::Run(command, &out);
  return out;
}

// Reads the integer right after the first occurrence of name. atoi skips the blanks, so "Width:
// 320" with the name "Width:" gives 320. A missing label gives -99999, which matches no expected
// value and so fails the comparison.
int Field(const std::string& text, const std::string& name) {
  size_t at = text.find(name);
  return at == std::string::npos ? -99999 : atoi(text.c_str() + at + name.size());
}

// The colour word (red low) of a screen pixel, read by ImageMagick from the root window.
uint32_t ScreenPixel(int x, int y) {
  std::string out = Shell("/usr/bin/import -window root -crop 1x1+" + std::to_string(x) + "+" +
                        std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // The text output opens with a header line that also starts with '#', so the search begins at
  // the "0,0:" entry. If that entry is missing, both searches end in npos.
  size_t hash = out.find('#', out.find("0,0:"));
  // A colour word has a zero top byte, so this failure value cannot equal a real pixel.
  if (hash == std::string::npos) return 0xFFFFFFFF;
  unsigned rgb = 0;
  std::sscanf(out.c_str() + hash + 1, "%6x", &rgb);
  // ImageMagick prints red first, the colour word has red lowest, so the outer bytes change
  // places: #3090E0 becomes 0xE09030.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Fills a 24-bit raster with a colour word (red low).
void Fill(imaging::Raster* r, uint32_t colour) {
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      // Bytes lie in the order blue, green, red. The word 0xE09030 is stored as E0, 90, 30.
      uint8_t* p = r->pixel(x, y);
      p[0] = (colour >> 16) & 0xFF;
      p[1] = (colour >> 8) & 0xFF;
      p[2] = colour & 0xFF;
    }
}

// Installs the gtk backend afresh for each test and registers one window class, "main", whose
// messages end up in rec.
class GtkBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
    // display and the class being there.
    ASSERT_TRUE(display && !display->display().empty()) << "Xvfb did not start";
    ASSERT_TRUE(gtk::Install());
    ASSERT_TRUE(RegisterWindowClass(rec.Class("main", true)));
  }
  void TearDown() override {
    // The reaction may capture locals of the test body, which are gone by now. It has to be
    // cleared before Uninstall, in case that still delivers messages.
    rec.react = nullptr;
    Uninstall();
  }
  // Shows a window and waits until X has it on screen.
  WindowId Open(const std::string& title, Rect r) {
    WindowId w = CreateWindow("main", title, r);
    EXPECT_NE(w, kNoWindow);
    ShowWindow(w, ShowMode::Normal);
    // The title goes into the shell command unquoted, so it must be a single plain word. It should
    // also be unique on the screen, because xwininfo finds the window by name.
    EXPECT_TRUE(PumpUntil([&] { return Shell("xwininfo -name " + title).find("IsViewable") != std::string::npos; }));
    // Lets events that trail the mapping arrive now, before a test clears rec.seen and starts
    // counting.
    PumpFor(100);
    return w;
  }
  Recorder rec;
};

TEST_F(GtkBackendTest, WindowAppearsAtItsRectangleAndMoves) {
  // Rect holds left, top, right, bottom, so this is a client of 420 - 100 = 320 by 320 - 80 = 240.
  WindowId w = Open("lumenta-geometry", Rect{100, 80, 420, 320});
  std::string info = Shell("xwininfo -name lumenta-geometry");
  EXPECT_EQ(Field(info, "Absolute upper-left X:"), 100) << info;
  EXPECT_EQ(Field(info, "Absolute upper-left Y:"), 80);
  EXPECT_EQ(Field(info, "Width:"), 320);
  EXPECT_EQ(Field(info, "Height:"), 240);
  EXPECT_EQ(ClientSize(w), (Size{320, 240}));
  EXPECT_EQ(ScreenSize(), (Size{1280, 1024}));

  // Drops what creation recorded, so the size and paint messages checked below come from the move.
  rec.seen.clear();
  ASSERT_TRUE(MoveWindow(w, Rect{30, 40, 730, 540}));
  // The X server's view and the backend's recorded size can change at different moments, so the
  // wait needs both.
  EXPECT_TRUE(PumpUntil([&] {
    return Field(Shell("xwininfo -name lumenta-geometry"), "Width:") == 700 && ClientSize(w) == Size{700, 500};
  }));
  info = Shell("xwininfo -name lumenta-geometry");
  EXPECT_EQ(Field(info, "Absolute upper-left X:"), 30);
  EXPECT_EQ(Field(info, "Height:"), 500);
  ASSERT_FALSE(rec.OfKind(kSize).empty());
  // kSize packs the new client size into wParam, width in the low half: 730 - 30 = 700.
  EXPECT_EQ(PointX(rec.OfKind(kSize).back().wParam), 700);
  EXPECT_FALSE(rec.OfKind(kPaint).empty());

  // Full screen covers the screen and returns to the window's rectangle.
  ASSERT_TRUE(SetFullScreen(w, true));
  // The X server's configure events may still report earlier steps for a
  // moment; the recorded size follows them and ends at the last one.
  EXPECT_TRUE(PumpUntil([&] {
    return Field(Shell("xwininfo -name lumenta-geometry"), "Width:") == 1280 &&
           ClientSize(w) == Size{1280, 1024};
  }));
  EXPECT_EQ(Field(Shell("xwininfo -name lumenta-geometry"), "Height:"), 1024);
  ASSERT_TRUE(SetFullScreen(w, false));
  EXPECT_TRUE(PumpUntil([&] {
    return Field(Shell("xwininfo -name lumenta-geometry"), "Width:") == 700 &&
           WindowRect(w) == Rect{30, 40, 730, 540};
  }));
  EXPECT_EQ(Field(Shell("xwininfo -name lumenta-geometry"), "Absolute upper-left Y:"), 40);
  EXPECT_EQ(ClientSize(w), (Size{700, 500}));
}

TEST_F(GtkBackendTest, PresentedColourShowsOnTheScreen) {
  WindowId w = Open("lumenta-present", Rect{50, 60, 250, 210});
  imaging::RasterPtr back(imaging::NewRGBPic(200, 150));
  ASSERT_TRUE(back);
  Fill(back.get(), 0xE09030);
  Rect left{0, 0, 100, 150};
  ASSERT_TRUE(Present(w, *back, &left));
  // The same raster is refilled before the second call. The left half can keep the first colour on
  // screen only if the first Present no longer depends on the raster's pixels.
  Fill(back.get(), 0x1020C0);
  Rect right{100, 0, 200, 150};
  ASSERT_TRUE(Present(w, *back, &right));
  // Waits on a pixel of the second copy, since the first was sent before it. The longer limit
  // allows for each probe starting an external program.
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(50 + 199, 60 + 75) == 0x1020C0u; }, 5000));
  EXPECT_EQ(ScreenPixel(50 + 10, 60 + 10), 0xE09030u);
  // Columns 99 and 100 lie on either side of the seam, which shows that the right edge of a
  // rectangle is exclusive.
  EXPECT_EQ(ScreenPixel(50 + 99, 60 + 149), 0xE09030u);
  EXPECT_EQ(ScreenPixel(50 + 100, 60 + 0), 0x1020C0u);
  EXPECT_EQ(ScreenPixel(50 + 199, 60 + 75), 0x1020C0u);

  // The backend's own screen capture sees the same.
  imaging::RasterPtr screen(imaging::NewRGBPic(1280, 1024));
  ASSERT_TRUE(CaptureScreen(screen.get()));
  // The window's corner is at 50,60, so screen pixel 60,70 is client pixel 10,10 in the left half.
  const uint8_t* p = screen->pixel(60, 70);
  EXPECT_EQ((p[0] << 16) | (p[1] << 8) | p[2], 0xE09030);  // bytes B G R
}

TEST_F(GtkBackendTest, ClickAndKeysArriveAsMessagesAtClientPositions) {
  Open("lumenta-input", Rect{200, 150, 600, 450});
  rec.seen.clear();
  // One command keeps the order move, click, F6, letter. The typed character comes last, so once
  // its kChar is seen the earlier input has been recorded too. Client position: 260 - 200 = 60 and
  // 190 - 150 = 40.
  Shell("xdotool mousemove 260 190 click 1 key F6 type 'a'");
  ASSERT_TRUE(PumpUntil([&] { return !rec.OfKind(kChar).empty(); }));
  auto downs = rec.OfKind(kLButtonDown), ups = rec.OfKind(kLButtonUp), moves = rec.OfKind(kMouseMove);
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(PointX(moves.back().lParam), 60);
  EXPECT_EQ(PointY(moves.back().lParam), 40);
  EXPECT_EQ(PointX(downs[0].lParam), 60);
  EXPECT_EQ(PointY(downs[0].lParam), 40);
  // The flags describe the buttons after the event: the left flag is set on the press and clear on
  // the release.
  EXPECT_EQ(downs[0].wParam & kFlagLButton, kFlagLButton);
  EXPECT_EQ(ups[0].wParam & kFlagLButton, 0u);
  auto keys = rec.OfKind(kKeyDown);
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0].wParam, kKeyF6);
  // kKeyDown carries the key, named by its capital letter, while kChar carries the character
  // typed, here a small a.
  EXPECT_EQ(keys[1].wParam, uintptr_t('A'));
  EXPECT_EQ(rec.OfKind(kChar)[0].wParam, uintptr_t('a'));
  // wParam of kChar is the code point and lParam holds the same character as packed UTF-8 bytes.
  EXPECT_EQ(UnpackUtf8(rec.OfKind(kChar)[0].lParam), "a");

  // Backspace types its control character after the key.
  rec.seen.clear();
  Shell("xdotool key BackSpace");
  ASSERT_TRUE(PumpUntil([&] { return !rec.OfKind(kChar).empty(); }));
  EXPECT_EQ(rec.OfKind(kKeyDown)[0].wParam, kKeyBackspace);
  EXPECT_EQ(rec.OfKind(kChar)[0].wParam, 8u);

  // Text outside the keyboard's own symbols still arrives as Unicode.
  rec.seen.clear();
  // Run beside the loop: xdotool maps each symbol to a spare key only while typing it.
  Shell("(xdotool type --delay 120 '中文' >/dev/null 2>&1 &)");
  ASSERT_TRUE(PumpUntil([&] { return rec.OfKind(kChar).size() >= 2; }));
  PumpFor(150);  // the last key release
  EXPECT_EQ(rec.OfKind(kChar)[0].wParam, 0x4E2Du);
  EXPECT_EQ(UnpackUtf8(rec.OfKind(kChar)[1].lParam), "文");

  // Two quick clicks on a double-click class give a double click.
  rec.seen.clear();
  Shell("xdotool click --repeat 2 --delay 80 1");
  // The second press arrives as kLButtonDblClk in place of kLButtonDown, so the wait counts
  // releases, which come once per click either way.
  ASSERT_TRUE(PumpUntil([&] { return rec.OfKind(kLButtonUp).size() == 2; }));
  EXPECT_EQ(rec.OfKind(kLButtonDblClk).size(), 1u);
}

TEST_F(GtkBackendTest, CaptureBringsMovesFromOutsideTheWindow) {
  WindowId w = Open("lumenta-capture", Rect{300, 300, 500, 400});
  // Parks the pointer inside the window first and lets that move be handled, so the moves recorded
  // later come from outside.
  Shell("xdotool mousemove 350 350");
  PumpFor(100);
  SetCapture(w);
  rec.seen.clear();
  Shell("xdotool mousemove 20 30");
  ASSERT_TRUE(PumpUntil([&] { return !rec.OfKind(kMouseMove).empty(); }));
  // Client positions go negative left of and above the window: 20 - 300 = -280 and 30 - 300 =
  // -270.
  EXPECT_EQ(PointX(rec.OfKind(kMouseMove).back().lParam), -280);
  EXPECT_EQ(PointY(rec.OfKind(kMouseMove).back().lParam), -270);

  ReleaseCapture();
  PumpFor(50);
  rec.seen.clear();
  Shell("xdotool mousemove 40 40");
  // The absence of a message cannot be waited for, so the loop runs for a fixed time before the
  // check.
  PumpFor(300);
  EXPECT_TRUE(rec.OfKind(kMouseMove).empty());
}

TEST_F(GtkBackendTest, WorkerMessagesAndTimersArriveInTheLoop) {
  WindowId w = Open("lumenta-worker", Rect{0, 0, 100, 100});
  int ticks = 0;
  uintptr_t rebuilt = 0;
  intptr_t progressReply = 0;
  // The value returned here is what a thread blocked in SendMessageAndWait receives as its reply.
  rec.react = [&](const Message& m) -> intptr_t {
    if (m.kind == kTimer && m.wParam == 120) ++ticks;
    if (m.kind == kTimer && m.wParam == 99) PostQuitMessage(-1);  // safety net
    if (m.kind == kCodecProgress) return 100 + static_cast<intptr_t>(m.wParam);
    if (m.kind == kRebuildFinished) {
      rebuilt = m.wParam;
      PostQuitMessage(5);
    }
    return 0;
  };
  SetTimer(w, 120, 20);
  // Ends the loop with -1 after ten seconds, so a lost message fails the check for 5 instead of
  // hanging the test.
  SetTimer(w, 99, 10000);
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Blocks the worker until the loop has handled the message, so the post below cannot overtake
    // it. The reply is 100 + 40 = 140.
    SendMessageAndWait(w, kCodecProgress, 40, 0, -1, &progressReply);
    PostMessage(w, kRebuildFinished, (uintptr_t(30) << 16) | 20, (intptr_t(130) << 16) | 120);
  });
  EXPECT_EQ(RunMessageLoop(), 5);
  // progressReply is written on the worker thread, so it is read only after the join.
  worker.join();
  EXPECT_EQ(progressReply, 140);
  EXPECT_EQ(rebuilt, (uintptr_t(30) << 16) | 20);
  EXPECT_GE(ticks, 3);  // about seven in 150 ms; a loaded machine may give fewer
}

TEST_F(GtkBackendTest, WindowManagerCloseGivesTheCloseMessage) {
  WindowId w = Open("lumenta-close", Rect{10, 10, 110, 110});
  // The anchors make xdotool match the whole title, and it prints the id in decimal, as std::stoul
  // expects.
  std::string id = Shell("xdotool search --name '^lumenta-close$'");
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(platformtest::SendWindowManagerClose(std::stoul(id)));
  ASSERT_TRUE(PumpUntil([&] { return !rec.OfKind(kClose).empty(); }));
  EXPECT_FALSE(IsWindow(w));  // the default handling destroyed it
  EXPECT_EQ(rec.Kinds().back(), kDestroy);
  EXPECT_TRUE(PumpUntil([] { return Shell("xwininfo -name lumenta-close 2>&1").find("No window") != std::string::npos; }));
}

}  // namespace

namespace {

TEST_F(GtkBackendTest, CursorsShowTheirShapesAndResourceHotSpots) {
  std::string share = testenv::NewTempDir();
  ASSERT_TRUE(base::MakeFolders(share + "/res/cursors"));
  imaging::RasterPtr img(imaging::NewRGBAPic(32, 32));
  // Makes the diagonal opaque, which gives the cursor some visible pixels.
  for (int y = 0; y < 32; ++y) img->pixel(y, y)[3] = 255;
  ASSERT_TRUE(
      imaging::NU_PutBITMAPFile((share + "/res/cursors/IDC_ABSORB.img").c_str(), img.get()));
  std::string index = "IDC_ABSORB IDC_ABSORB.img 6 26\n";
  ASSERT_TRUE(testenv::WriteFile(share + "/res/cursors/cursors.txt",
                                 std::vector<uint8_t>(index.begin(), index.end())));
  setenv("LUMENTA_SHARE_DIR", share.c_str(), 1);

  WindowId w = Open("lumenta-cursor", Rect{100, 100, 300, 300});
  // X reports the cursor of the window under the pointer, so the pointer has to be inside before
  // the shape is checked.
  Shell("xdotool mousemove 150 150");
  ASSERT_TRUE(SetCursor(w, 107));
  platformtest::ShownCursor shown;
  // Id 107 stands for IDC_ABSORB, so the hot spot 6,26 written to the index shows that the file's
  // image is in use.
  ASSERT_TRUE(PumpUntil([&] { return platformtest::CurrentCursor(&shown) && shown.hotX == 6; }));
  EXPECT_EQ(shown.hotY, 26);
  EXPECT_EQ(shown.width, 32);

  ASSERT_TRUE(SetCursor(w, 136));  // the forbidden shape from the theme
  // A hot spot row other than 26 tells that the resource cursor has been replaced.
  ASSERT_TRUE(PumpUntil([&] { return platformtest::CurrentCursor(&shown) && shown.hotY != 26; }));
  ASSERT_TRUE(SetCursor(w, 999));  // no cursor at all
  // A hidden cursor may be reported as an empty image or as a single blank pixel, so both widths
  // pass.
  ASSERT_TRUE(PumpUntil([&] { return platformtest::CurrentCursor(&shown) && shown.width <= 1; }));
}

}  // namespace
