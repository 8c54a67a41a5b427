/*
 * Checks the platform layer's rules for messages, timers, mouse capture, painting and cursors on a
 * backend whose clock, input and screen content the tests set themselves. The fixture installs a
 * fresh 1000 by 800 backend for each of its tests and registers two recorders as window classes. A
 * test posts messages or injects input, lets Drain or a message loop dispatch them on its own
 * thread, and then compares what the recorders saw. Timers follow the backend's clock, which makes
 * their results exact, while the tests with worker threads use real time. The plain TEST cases
 * need no backend and check packing, the cursor table and the cursor index file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/raster.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/platform/recorder.h"
#include "tests/support/testenv.h"

using namespace platform;
using base::Point;
using base::Rect;
using base::Size;
using platformtest::Drain;
using platformtest::Recorder;

namespace {

// Windows of class "rec" accept double clicks and report to rec; windows of class "other" do not
// and report to other. Two recorders let a test tell which window got a message.
class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    hb = headless::Install(Size{1000, 800});
    ASSERT_NE(hb, nullptr);
    // Tests that wait for other threads check afterwards that StuckWaits is still 0.
    hb->SetStuckLimit(5000);
    ASSERT_TRUE(RegisterWindowClass(rec.Class("rec", true)));
    ASSERT_TRUE(RegisterWindowClass(other.Class("other")));
  }
  void TearDown() override {
    rec.react = nullptr;  // the reactions capture the test's locals
    other.react = nullptr;
    Uninstall();
  }
  WindowId Open(const std::string& cls, Rect r) {
    WindowId w = CreateWindow(cls, "Lumenta", r);
    EXPECT_NE(w, kNoWindow);
    ShowWindow(w, ShowMode::Normal);
    return w;
  }
  // Set by Install and given up by Uninstall, so it must not be deleted or used after TearDown.
  headless::HeadlessBackend* hb = nullptr;
  Recorder rec, other;
};

TEST_F(Headless, CreateSendsCreateAndPaintFollowsPostedMessages) {
  WindowId w = Open("rec", Rect{10, 20, 110, 70});
  // kCreate is delivered inside CreateWindow, before anything is dispatched. Showing the window
  // records no paint yet.
  EXPECT_EQ(rec.Kinds(), (std::vector<uint32_t>{kCreate}));
  EXPECT_EQ(ClientSize(w), (Size{100, 50}));
  PostMessage(w, kDeferredStart, 0, 1);
  PostMessage(w, kCodecProgress, 40, 0);
  Drain();
  // The window was due for painting before the two posts, yet kPaint comes last: painting waits
  // until the posted messages are done.
  ASSERT_EQ(rec.Kinds(), (std::vector<uint32_t>{kCreate, kDeferredStart, kCodecProgress, kPaint}));
  EXPECT_EQ(rec.seen[1].lParam, 1);
  EXPECT_EQ(rec.seen[2].wParam, 40u);
  // The first paint covers the whole client.
  EXPECT_EQ(PointX(rec.seen[3].wParam), 0);
  // kPaint packs left and top into wParam and right and bottom into lParam, so the whole client
  // ends at 100,50.
  EXPECT_EQ(PointY(rec.seen[3].lParam), 50);
  EXPECT_EQ(PointX(rec.seen[3].lParam), 100);
}

TEST_F(Headless, PrivateNumbersKeepTheirValues) {
  // The numbers are spelled out so that a changed constant fails here instead of silently altering
  // the message values.
  EXPECT_EQ(kDeferredStart, 1034u);
  EXPECT_EQ(kAcquiredImage, 1124u);
  EXPECT_EQ(kAcquisitionEnded, 1125u);
  EXPECT_EQ(kCodecProgress, 1136u);
  EXPECT_EQ(kRebuildFinished, 2025u);
}

TEST_F(Headless, CreationRefusedByTheProcedureGivesNoWindow) {
  // Answering kCreate with -1 refuses the window.
  rec.react = [](const Message& m) -> intptr_t { return m.kind == kCreate ? -1 : 0; };
  EXPECT_EQ(CreateWindow("rec", "x", Rect{0, 0, 10, 10}), kNoWindow);
  // kDestroy follows even a refused creation, so a procedure can release there what it set up in
  // kCreate.
  EXPECT_EQ(rec.Kinds(), (std::vector<uint32_t>{kCreate, kDestroy}));
  EXPECT_EQ(CreateWindow("missing", "x", Rect{0, 0, 10, 10}), kNoWindow);
  EXPECT_FALSE(RegisterWindowClass(rec.Class("rec")));  // duplicate name
}

TEST_F(Headless, CloseDestroysThroughDefaultHandlingAndQuitEndsTheLoop) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  // The default handling of the close message destroys the window. That sends kDestroy, which
  // comes back here and posts the quit with code 7.
  rec.react = [](const Message& m) -> intptr_t {
    if (m.kind == kDestroy) PostQuitMessage(7);
    return DefaultWindowProc(m);
  };
  // The queue holds the first post, the close and the second post in that order. The first is
  // delivered, then the close destroys the window and takes the second with it.
  PostMessage(w, kUser, 1);
  hb->RequestClose(w);
  PostMessage(w, kUser, 2);  // dropped with the window
  EXPECT_EQ(RunMessageLoop(), 7);
  EXPECT_FALSE(IsWindow(w));
  auto kinds = rec.Kinds();
  EXPECT_EQ(kinds.back(), kDestroy);
  EXPECT_EQ(rec.OfKind(kUser).size(), 1u);
  // Posting to a window that is gone reports failure.
  EXPECT_FALSE(PostMessage(w, kUser));
}

TEST_F(Headless, LoopHookSeesEveryMessageFirstAndCanConsumeIt) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  Drain();
  rec.seen.clear();
  for (int i = 0; i < 4; ++i) PostMessage(w, kUser, i);
  // The quit is posted before the loop starts, yet the four messages ahead of it are still
  // delivered.
  PostQuitMessage(0);
  std::vector<uintptr_t> hooked;
  // Returning true consumes the message. All four values pass the hook, but 1 and 3 stop there and
  // the window sees 0 and 2.
  RunMessageLoop([&](const Message& m) {
    hooked.push_back(m.wParam);
    return m.wParam % 2 == 1;
  });
  EXPECT_EQ(hooked, (std::vector<uintptr_t>{0, 1, 2, 3}));
  ASSERT_EQ(rec.seen.size(), 2u);
  EXPECT_EQ(rec.seen[1].wParam, 2u);
}

TEST_F(Headless, PostsFromManyThreadsArriveOnceEachInPerThreadOrder) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  Drain();
  rec.seen.clear();
  constexpr int kThreads = 8, kEach = 2000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([=] {
      // wParam names the thread and lParam counts its posts, so the receiver can check order and
      // completeness for each thread separately.
      for (int i = 0; i < kEach; ++i) ASSERT_TRUE(PostMessage(w, kUser, t, i));
    });
  int received = 0;
  std::vector<int> next(kThreads, 0);
  // Runs on the loop's thread, so received and next need no lock. Setting it after the workers
  // have started is fine because nothing is dispatched before RunMessageLoop.
  rec.react = [&](const Message& m) -> intptr_t {
    if (m.kind != kUser) return 0;
    int t = static_cast<int>(m.wParam);
    EXPECT_EQ(m.lParam, next[t]) << "thread " << t;
    // Continues from the value received, so one lost message gives one failure and not one for
    // each message after it.
    next[t] = static_cast<int>(m.lParam) + 1;
    // Quits at message 8 * 2000 = 16000. With a message lost the count would never get there.
    if (++received == kThreads * kEach) PostQuitMessage(0);
    return 0;
  };
  RunMessageLoop();
  for (auto& th : workers) th.join();
  EXPECT_EQ(received, kThreads * kEach);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kEach);
  EXPECT_EQ(hb->StuckWaits(), 0);
}

TEST_F(Headless, SendAndWaitBlocksTheWorkerUntilAcknowledged) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  std::atomic<bool> handled{false};
  rec.react = [&](const Message& m) -> intptr_t {
    if (m.kind == kCodecProgress) {
      // The sender gets 55 from here; the 0 returned at the end comes too late to replace it.
      ReplyMessage(55);        // releases the sender before the slow part
      handled = true;
      PostQuitMessage(0);
    }
    // Without an explicit reply, the return value of the procedure is what the sender receives.
    if (m.kind == kRebuildFinished) return 9;
    return 0;
  };
  intptr_t r1 = 0, r2 = 0;
  bool ok1 = false, ok2 = false;
  std::thread worker([&] {
    // This call must be answered before the worker sends kCodecProgress, whose handler ends the
    // loop.
    ok2 = SendMessageAndWait(w, kRebuildFinished, 0, 0, -1, &r2);
    ok1 = SendMessageAndWait(w, kCodecProgress, 30, 0, -1, &r1);
  });
  RunMessageLoop();
  worker.join();
  EXPECT_TRUE(handled);
  EXPECT_TRUE(ok1 && ok2);
  EXPECT_EQ(r1, 55);
  EXPECT_EQ(r2, 9);
}

TEST_F(Headless, SendAndWaitFailsWhenTheWindowGoesOrTimeIsUp) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  bool timedOut = true;
  // The test thread sits in join and dispatches nothing, so the 50 ms limit must end the wait with
  // false.
  std::thread t1([&] { timedOut = !SendMessageAndWait(w, kCodecProgress, 1, 0, 50); });
  t1.join();  // nobody dispatches: the wait runs out
  EXPECT_TRUE(timedOut);
  Drain();  // the late message still arrives; acknowledging a gone sender is harmless

  std::atomic<bool> queued{false};
  bool ok = true;
  std::thread t2([&] {
    // Set just before the call, so it shows that the thread is running but not yet that the
    // message is queued. The 200 ms of sleep after the spin covers the gap.
    queued = true;
    ok = SendMessageAndWait(w, kRebuildFinished, 0, 0);
  });
  while (!queued) std::this_thread::yield();
  // Wait until the message is in the queue, then destroy the window under it.
  for (int i = 0; i < 200; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Destroying the window wakes the sender with false, without which the join below would not
  // return.
  DestroyWindow(w);
  t2.join();
  EXPECT_FALSE(ok);
}

TEST_F(Headless, WaitingSendersCanBeReleasedBeforeJoiningTheirThread) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  Drain();
  rec.seen.clear();
  std::atomic<int> done{0};
  // -1 means not finished, 0 released without an answer and 1 acknowledged. Separate ints let the
  // threads write side by side, which the packed bits of a vector<bool> would not allow.
  std::vector<int> results(3, -1);
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i)
    workers.emplace_back([&, i] {
      results[i] = SendMessageAndWait(w, kRebuildFinished, static_cast<uintptr_t>(i), 0) ? 1 : 0;
      ++done;
    });
  // Nobody dispatches: only the release lets the workers finish.
  while (done < 3) {
    // Called again and again because a worker may begin its wait only after an earlier release.
    ReleaseWaitingSenders();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& t : workers) t.join();
  EXPECT_EQ(results, (std::vector<int>{0, 0, 0}));
  Drain();
  EXPECT_EQ(rec.OfKind(kRebuildFinished).size(), 3u);  // still handled, as posted messages
}

TEST_F(Headless, NestedLoopEndsOnItsFlagAndOnQuit) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  bool modal = true;
  rec.react = [&](const Message& m) -> intptr_t {
    if (m.kind == kUser && m.wParam == 2) modal = false;
    return 0;
  };
  for (uintptr_t i = 1; i <= 3; ++i) PostMessage(w, kUser, i);
  // The condition is looked at after each message. The second one clears it, so the loop returns
  // true and the third message stays in the queue.
  EXPECT_TRUE(RunNestedLoop([&] { return modal; }));
  // The loop stopped right after the message that cleared the flag.
  ASSERT_EQ(rec.OfKind(kUser).size(), 2u);

  // A quit inside nested loops ends every level and the main loop.
  int depth = 0;
  // The third message from above is still queued and passes through here without effect.
  rec.react = [&](const Message& m) -> intptr_t {
    if (m.kind == kUser && m.wParam == 10) {
      ++depth;
      std::atomic<bool> running{true};
      PostMessage(w, kUser, 11);
      // running is never cleared, so only the quit posted by message 11 can end this loop, and
      // false tells the caller so. The quit then also ends the main loop with code 3.
      EXPECT_FALSE(RunNestedLoop(running));
    }
    if (m.kind == kUser && m.wParam == 11) PostQuitMessage(3);
    return 0;
  };
  PostMessage(w, kUser, 10);
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_EQ(depth, 1);
}

TEST_F(Headless, NestedLoopFlagClearedFromAnotherThreadWithWake) {
  Open("rec", Rect{0, 0, 50, 50});
  Drain();
  std::atomic<bool> running{true};
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    running = false;
    // The flag has to be cleared first. The loop may be asleep on an empty queue and looks at the
    // flag again once it is woken.
    Wake();
  });
  EXPECT_TRUE(RunNestedLoop(running));
  t.join();
  EXPECT_EQ(hb->StuckWaits(), 0);
}

TEST_F(Headless, TimersFireByPeriodCoalesceAndCanBeReplacedOrKilled) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  WindowId v = Open("other", Rect{60, 0, 110, 50});
  Drain();
  std::vector<std::pair<uint32_t, uint64_t>> fired;  // (id, tick)
  rec.react = [&](const Message& m) -> intptr_t {
    // Records the clock at dispatch, which can be later than the moment the timer fell due.
    if (m.kind == kTimer) fired.push_back({static_cast<uint32_t>(m.wParam), TickCount()});
    return 0;
  };
  ASSERT_TRUE(SetTimer(w, 120, 30));
  ASSERT_TRUE(SetTimer(w, 12, 800));
  ASSERT_TRUE(SetTimer(v, 120, 10));  // same id on another window is its own timer
  // Each step is one period of the 30 ms timer and three periods of the 10 ms timer on the other
  // window. The 800 ms timer stays silent, as the clock ends at 120.
  for (int step = 0; step < 4; ++step) {
    hb->AdvanceClock(30);
    Drain();
  }
  std::vector<std::pair<uint32_t, uint64_t>> expect{{120, 30}, {120, 60}, {120, 90}, {120, 120}};
  EXPECT_EQ(fired, expect);
  EXPECT_EQ(other.OfKind(kTimer).size(), 4u);  // three due per step, coalesced into one

  // Not dispatched for 100 ms: one message, not three.
  fired.clear();
  // The clock goes from 120 to 220, so the timer falls due at 150, 180 and 210 while nothing is
  // dispatched.
  hb->AdvanceClock(100);
  Drain();
  EXPECT_EQ(fired.size(), 1u);

  // Setting the id again replaces the period and restarts it from now.
  fired.clear();
  uint64_t t0 = TickCount();
  SetTimer(w, 120, 50);
  hb->AdvanceClock(100);
  Drain();
  ASSERT_EQ(fired.size(), 1u);  // coalesced again, fired at +50 then +100
  EXPECT_EQ(fired[0].second, t0 + 100);

  // Killing stops it and removes a message already queued.
  fired.clear();
  // Makes the timer due once more, so a message is waiting when KillTimer runs.
  hb->AdvanceClock(50);
  KillTimer(w, 120);
  hb->AdvanceClock(1000);
  Drain();
  // The long advance also brings timer 12 due, so the check looks for the killed id and does not
  // expect an empty list.
  for (auto& f : fired) EXPECT_NE(f.first, 120u);
  // A second kill finds no timer and returns false, and a period of 0 is refused.
  EXPECT_FALSE(KillTimer(w, 120));
  EXPECT_FALSE(SetTimer(w, 1, 0));
}

TEST_F(Headless, TimersDieWithTheirWindow) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  SetTimer(w, 1, 3000);
  DestroyWindow(w);
  hb->AdvanceClock(10000);
  // Nothing is left to dispatch, neither the timer nor the paint that was pending when the window
  // went.
  EXPECT_EQ(Drain(), 0);
}

TEST_F(Headless, AutoAdvanceRunsTheSplashTimerWithoutWaiting) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  rec.react = [&](const Message& m) -> intptr_t {
    if (m.kind == kTimer) {
      KillTimer(w, 1);
      // The clock starts at 0 in each test, so the exit code is the time at which the timer fired.
      PostQuitMessage(static_cast<int>(TickCount()));
    }
    return 0;
  };
  SetTimer(w, 1, 3000);
  // When the loop would otherwise have to wait, the clock jumps ahead to the timer, so no real
  // three seconds pass.
  hb->SetAutoAdvance(true);
  EXPECT_EQ(RunMessageLoop(), 3000);
}

TEST_F(Headless, CaptureRoutesEveryMouseMessageToItsOwner) {
  WindowId a = Open("rec", Rect{100, 100, 300, 200});
  WindowId b = Open("other", Rect{400, 100, 600, 200});
  Drain();
  rec.seen.clear();
  other.seen.clear();
  hb->Mouse(kLButtonDown, Point{150, 120}, kFlagLButton);
  // SetCapture returns the previous owner, and there was none.
  EXPECT_EQ(SetCapture(a), kNoWindow);
  EXPECT_EQ(hb->Grabbed(), a);
  // Input is given in screen positions and delivered relative to the owner's corner at 100,100:
  // 50,60 becomes -50,-40, and the next move to x 450 becomes 350.
  hb->Mouse(kMouseMove, Point{50, 60}, kFlagLButton);    // outside every window
  hb->Mouse(kMouseMove, Point{450, 150}, kFlagLButton);  // over the other window
  hb->Mouse(kLButtonUp, Point{460, 150}, 0);
  ReleaseCapture();
  // With capture released the window under the pointer gets the move again: 470 - 400 = 70.
  hb->Mouse(kMouseMove, Point{470, 150}, 0);
  hb->Mouse(kMouseMove, Point{10, 10}, 0);  // nobody's
  Drain();
  auto moves = rec.OfKind(kMouseMove);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(PointX(moves[0].lParam), -50);
  EXPECT_EQ(PointY(moves[0].lParam), -40);
  EXPECT_EQ(moves[0].wParam, kFlagLButton);
  EXPECT_EQ(PointX(moves[1].lParam), 350);
  ASSERT_EQ(rec.OfKind(kLButtonUp).size(), 1u);
  EXPECT_EQ(PointX(rec.OfKind(kLButtonUp)[0].lParam), 360);
  EXPECT_EQ(rec.OfKind(kCaptureLost).size(), 1u);
  auto otherMoves = other.OfKind(kMouseMove);
  ASSERT_EQ(otherMoves.size(), 1u);
  EXPECT_EQ(PointX(otherMoves[0].lParam), 70);
  EXPECT_EQ(GetCapture(), kNoWindow);
  EXPECT_EQ(hb->Grabbed(), kNoWindow);
  (void)b;
}

TEST_F(Headless, CaptureEndsWhenItsWindowIsDestroyed) {
  WindowId a = Open("rec", Rect{0, 0, 100, 100});
  SetCapture(a);
  DestroyWindow(a);
  EXPECT_EQ(GetCapture(), kNoWindow);
  // False means that no window took the input: capture is gone and nothing lies at 500,500.
  EXPECT_FALSE(hb->Mouse(kMouseMove, Point{500, 500}));
}

TEST_F(Headless, SecondPressBecomesDoubleClickOnlyForDoubleClickClasses) {
  WindowId a = Open("rec", Rect{0, 0, 100, 100});      // double-click class
  WindowId b = Open("other", Rect{200, 0, 300, 100});  // plain class
  Drain();
  rec.seen.clear();
  other.seen.clear();
  // One press and release: the target window, the position, and how far the clock advances before
  // the press.
  struct Step {
    WindowId w;
    Point p;
    uint64_t after;
  };
  for (WindowId w : {a, b}) {
    // At the double-click class the second press comes 100 ms later and 2 pixels away and counts
    // as double. The fourth comes after 500 ms and the fifth lies 28 pixels off, so both start
    // over.
    for (Step s : {Step{w, {10, 10}, 0}, Step{w, {12, 11}, 100}, Step{w, {12, 11}, 100},
                   Step{w, {12, 11}, 500}, Step{w, {40, 40}, 100}}) {
      hb->AdvanceClock(s.after);
      hb->MouseAt(s.w, kLButtonDown, s.p, kFlagLButton);
      hb->MouseAt(s.w, kLButtonUp, s.p, 0);
    }
  }
  Drain();
  // Press, double, press (a third press starts over), press (too late), press (too far).
  EXPECT_EQ(rec.OfKind(kLButtonDblClk).size(), 1u);
  EXPECT_EQ(rec.OfKind(kLButtonDown).size(), 4u);
  EXPECT_EQ(other.OfKind(kLButtonDblClk).size(), 0u);
  EXPECT_EQ(other.OfKind(kLButtonDown).size(), 5u);
}

// x sits in the low 16 bits and y in the high 16, both in two's complement: -50 is FFCE and -40 is
// FFD8, giving FFD8FFCE.
TEST(PackedPoint, RoundTripsSignedSixteenBitCoordinates) {
  struct Case {
    int x, y;
    uint32_t packed;
  } cases[] = {
      {0, 0, 0x00000000u},      {5, 7, 0x00070005u},        {-1, 0, 0x0000FFFFu},
      {0, -1, 0xFFFF0000u},     {-50, -40, 0xFFD8FFCEu},    {32767, -32768, 0x80007FFFu},
      {1919, 1079, 0x0437077Fu},
  };
  for (const Case& c : cases) {
    intptr_t p = PackPoint(c.x, c.y);
    // Compares the low 32 bits only, because intptr_t may be wider and its upper bits are not part
    // of the packed value.
    EXPECT_EQ(static_cast<uint32_t>(p), c.packed) << c.x << "," << c.y;
    // The low half has to be sign-extended on the way out, or -50 would come back as 65486.
    EXPECT_EQ(PointX(p), c.x);
    EXPECT_EQ(PointY(p), c.y);
  }
  // A rebuild rectangle packed as top << 16 | left by a worker unpacks the same way.
  uintptr_t w = (uintptr_t(37) << 16) | 12;
  EXPECT_EQ(PointX(static_cast<intptr_t>(w)), 12);
  EXPECT_EQ(PointY(static_cast<intptr_t>(w)), 37);
}

TEST_F(Headless, KeysAndTypedTextGoToTheFocusWindow) {
  WindowId w = Open("rec", Rect{0, 0, 50, 50});
  Drain();
  rec.seen.clear();
  hb->Key(kKeyDown, kKeyF6, kFlagShift);
  hb->Key(kKeyUp, kKeyF6, kFlagShift);
  hb->Text("a中文😀");
  hb->Key(kKeyDown, kKeyBackspace);  // also types its control character
  Drain();
  // Two key messages, four characters, and then Backspace as a key and as a character.
  ASSERT_EQ(rec.seen.size(), 8u);
  EXPECT_EQ(rec.seen[7].kind, kChar);
  EXPECT_EQ(rec.seen[7].wParam, 8u);
  EXPECT_EQ(rec.seen[0].kind, kKeyDown);
  EXPECT_EQ(rec.seen[0].wParam, kKeyF1 + 5);
  EXPECT_EQ(rec.seen[0].lParam, intptr_t(kFlagShift));
  std::vector<uint32_t> cps;
  std::string joined;
  // Entries 2 to 5 are the typed text; 6 and 7 belong to Backspace.
  for (size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(rec.seen[i].kind, kChar);
    cps.push_back(static_cast<uint32_t>(rec.seen[i].wParam));
    joined += UnpackUtf8(rec.seen[i].lParam);
    EXPECT_EQ(Utf8FromCodePoint(cps.back()), UnpackUtf8(rec.seen[i].lParam));
  }
  // The last character lies above 0xFFFF and still arrives as one message with its full code
  // point, not as two halves.
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0x4E2D, 0x6587, 0x1F600}));
  EXPECT_EQ(joined, "a中文😀");
  EXPECT_EQ(hb->Focus(), w);
}

TEST_F(Headless, MoveFullScreenAndShowModesKeepGeometryAndRepaint) {
  WindowId w = Open("rec", Rect{150, 80, 850, 720});
  Drain();
  rec.seen.clear();
  ASSERT_TRUE(MoveWindow(w, Rect{10, 10, 710, 510}));
  EXPECT_EQ(ClientSize(w), (Size{700, 500}));
  ASSERT_TRUE(SetFullScreen(w, true));
  EXPECT_EQ(WindowRect(w), (Rect{0, 0, 1000, 800}));
  EXPECT_TRUE(IsFullScreen(w));
  ASSERT_TRUE(SetFullScreen(w, false));
  EXPECT_EQ(WindowRect(w), (Rect{10, 10, 710, 510}));
  Drain();
  auto sizes = rec.OfKind(kSize);
  // One size each for the move, for entering full screen and for leaving it.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(PointX(sizes[1].wParam), 1000);
  // The second is full screen, so it carries the size of the whole screen.
  EXPECT_EQ(PointY(sizes[1].wParam), 800);
  // Pending paints merge into one covering the whole client.
  ASSERT_EQ(rec.OfKind(kPaint).size(), 1u);
  EXPECT_EQ(PointX(rec.OfKind(kPaint)[0].lParam), 700);
  ShowWindow(w, ShowMode::Minimised);
  EXPECT_EQ(WindowShowMode(w), ShowMode::Minimised);
  EXPECT_TRUE(SetMinimumSize(w, Size{670, 500}));
  // Zone 4 is accepted and remembered, while 9 is refused as out of range.
  EXPECT_TRUE(BeginResizeDrag(w, 4, Point{700, 500}));
  EXPECT_EQ(hb->LastDragZone(), 4);
  EXPECT_FALSE(BeginResizeDrag(w, 9, Point{700, 500}));
}

// Adds a 64 by 48 window and a back buffer of the same size. Blue holds the column and green the
// row, so a copied pixel tells where it came from.
class PresentTest : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    w = Open("rec", Rect{0, 0, 64, 48});
    back.reset(imaging::NewRGBPic(64, 48));
    ASSERT_TRUE(back);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        uint8_t* p = back->pixel(x, y);
        p[0] = static_cast<uint8_t>(x);  // blue
        p[1] = static_cast<uint8_t>(y);  // green
        p[2] = 200;                      // red
      }
  }
  WindowId w = kNoWindow;
  imaging::RasterPtr back;
};

TEST_F(PresentTest, CopiesOnlyTheClippedRectangle) {
  Rect r{50, 40, 100, 100};  // partly outside the client
  ASSERT_TRUE(Present(w, *back, &r));
  // The right and bottom edges are cut back to the client, from 100,100 to 64,48.
  EXPECT_EQ(hb->LastPresent(w), (Rect{50, 40, 64, 48}));
  // The colour word has red lowest, so pixel 55,45 reads 200 in the low byte, then 45, then 55.
  EXPECT_EQ(hb->PresentedColour(w, 55, 45), 200u | (45u << 8) | (55u << 16));
  EXPECT_EQ(hb->PresentedColour(w, 49, 45), 0u);  // outside the rectangle: untouched
  Rect outside{100, 100, 120, 120};
  // Nothing remains after clipping, so the call fails and is not counted.
  EXPECT_FALSE(Present(w, *back, &outside));
  ASSERT_TRUE(Present(w, *back));
  EXPECT_EQ(hb->PresentedColour(w, 0, 0), 200u);
  EXPECT_EQ(hb->PresentCount(w), 2);
  imaging::RasterPtr rgba(imaging::NewRGBAPic(64, 48));
  EXPECT_FALSE(Present(w, *rgba));  // only 24-bit back buffers
  bool fromWorker = true;
  // The join finishes before fromWorker is read.
  std::thread([&] { fromWorker = Present(w, *back); }).join();
  EXPECT_FALSE(fromWorker);  // workers post instead
  EXPECT_EQ(hb->PresentCount(w), 2);
}

TEST_F(PresentTest, SkipsTheCopyWhenTheScreenLockStaysTaken) {
  std::atomic<bool> held{false}, done{false};
  std::thread holder([&] {
    // The lock is held by a second thread, and held is set only once it is taken, so the Present
    // below is sure to meet a taken lock.
    std::lock_guard<ScreenMutex> l(ScreenLock());
    held = true;
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  while (!held) std::this_thread::yield();
  // Returns false after giving up on the lock instead of blocking the caller until it is free.
  EXPECT_FALSE(Present(w, *back));
  done = true;
  // The join guarantees that the lock has been released before the last Present.
  holder.join();
  EXPECT_EQ(hb->PresentCount(w), 0);
  EXPECT_TRUE(Present(w, *back));
}

TEST(CursorTable, IdsMapToTheirShapes) {
  struct Case {
    int id;
    CursorShape shape;
    const char* resource;
  } cases[] = {
      {100, CursorShape::Arrow, ""},        {101, CursorShape::Wait, ""},
      {102, CursorShape::Move, ""},         {129, CursorShape::Move, ""},
      {103, CursorShape::Resource, "IDC_UP"}, {106, CursorShape::Resource, "IDC_RIGHT"},
      {107, CursorShape::Resource, "IDC_ABSORB"}, {110, CursorShape::Resource, "IDC_FILL"},
      {108, CursorShape::Cross, ""},        {116, CursorShape::None, ""},
      {118, CursorShape::Cross, ""},        {119, CursorShape::Text, ""},
      {120, CursorShape::SizeNWSE, ""},     {121, CursorShape::SizeNESW, ""},
      {128, CursorShape::Cross, ""},        {130, CursorShape::Resource, "IDC_SELMOVE"},
      {131, CursorShape::Resource, "LASSO"}, {132, CursorShape::SizeNS, ""},
      {133, CursorShape::SizeWE, ""},       {134, CursorShape::None, ""},
      {136, CursorShape::Forbidden, ""},    {0, CursorShape::None, ""},
  };
  // The resource name is compared too; it is empty except for the Resource shape. Ids without a
  // cursor, such as 0, give None.
  for (const Case& c : cases) EXPECT_EQ(CursorForId(c.id), (CursorSpec{c.shape, c.resource})) << c.id;
}

TEST(ResourceCursors, LoadFromTheIndexWithHotSpots) {
  std::string share = testenv::NewTempDir();
  ASSERT_TRUE(base::MakeFolders(share + "/res/cursors"));
  imaging::RasterPtr img(imaging::NewRGBAPic(32, 32));
  // One opaque pixel at the hot spot lets the check below prove that alpha survives saving and
  // loading.
  img->pixel(6, 26)[3] = 255;
  ASSERT_TRUE(
      imaging::NU_PutBITMAPFile((share + "/res/cursors/IDC_ABSORB.img").c_str(), img.get()));
  ASSERT_TRUE(imaging::NU_PutBITMAPFile((share + "/res/cursors/LASSO.img").c_str(), img.get()));
  // Lines starting with # are comments. A hot spot must lie inside its image, so for a width of 32
  // the largest column is 31.
  std::string index =
      "# name file hot-x hot-y\n"
      "IDC_ABSORB IDC_ABSORB.img 6 26\n"
      "LASSO LASSO.img 32 5\n"            // hot spot outside the image
      "IDC_FILL IDC_FILL.img 1 1\n"        // file missing
      "IDC_UP ../IDC_ABSORB.img 1 1\n";    // not a plain name
  ASSERT_TRUE(testenv::WriteFile(share + "/res/cursors/cursors.txt",
                                 std::vector<uint8_t>(index.begin(), index.end())));
  setenv("LUMENTA_SHARE_DIR", share.c_str(), 1);
  ResourceCursor rc;
  ASSERT_TRUE(LoadResourceCursor("IDC_ABSORB", &rc));
  EXPECT_EQ(rc.hotX, 6);
  EXPECT_EQ(rc.hotY, 26);
  ASSERT_TRUE(rc.image);
  EXPECT_EQ(rc.image->bitsPerPixel, 32);
  EXPECT_EQ(rc.image->pixel(6, 26)[3], 255);
  // IDC_DOWN has no line in the index at all; the other three have one that is refused.
  for (const char* refused : {"LASSO", "IDC_FILL", "IDC_UP", "IDC_DOWN"})
    EXPECT_FALSE(LoadResourceCursor(refused, &rc)) << refused;
}

TEST_F(Headless, ServicesAnswer) {
  EXPECT_EQ(ScreenSize(), (Size{1000, 800}));
  EXPECT_FALSE(IsComposited());
  hb->SetComposited(true);
  EXPECT_TRUE(IsComposited());
  // The comparison needs TMPDIR to be set in the environment.
  EXPECT_EQ(SystemTempFolder(), std::string(getenv("TMPDIR")));
  EXPECT_TRUE(OpenUri("file:///manual.html"));
  EXPECT_FALSE(OpenUri(""));
  // The refused empty address is not recorded.
  EXPECT_EQ(hb->OpenedUris(), (std::vector<std::string>{"file:///manual.html"}));
  imaging::RasterPtr screen(imaging::NewRGBPic(4, 4));
  // A colour word with red lowest: 0x33 is blue and 0xCC is red.
  hb->SetScreenContent(0x3366CC);
  ASSERT_TRUE(CaptureScreen(screen.get()));
  EXPECT_EQ(screen->pixel(3, 3)[0], 0x33);  // blue byte first
  EXPECT_EQ(screen->pixel(3, 3)[2], 0xCC);
  WindowId w = Open("rec", Rect{0, 0, 10, 10});
  SetCursor(w, 136);
  EXPECT_EQ(CurrentCursor(w).shape, CursorShape::Forbidden);
}

}  // namespace
