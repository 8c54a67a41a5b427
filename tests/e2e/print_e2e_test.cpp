// The toolbar's printer button in the running program: without a photo it
// warns and the main screen stays.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/e2e/lumenta_e2e.h"

namespace {

using e2e::LumentaE2E;

// The client starts at (290, 192); the printer button is the toolbar's
// fourth, centred at (178, 58) of the client.
TEST_F(LumentaE2E, PrinterButtonWithoutAPhotoWarnsAndStaysOnTheMainScreen) {
  Start();
  ASSERT_TRUE(WaitWindow(1280, 1024, 15000)) << "no splash";
  Xdo("key space");
  ASSERT_TRUE(WaitWindow(700, 640, 10000));
  ASSERT_TRUE(WaitTrace("command 50149", 5000));
  Xdo("mousemove --sync 468 250");
  Xdo("click 1");
  ASSERT_TRUE(WaitTrace("你必须先插入一张照片.", 5000));
  KeepScreenshot("print_needs_photo");
  Xdo("key Return");
  ASSERT_TRUE(WaitTrace("command 50009", 5000));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(), 0);
}

}  // namespace
