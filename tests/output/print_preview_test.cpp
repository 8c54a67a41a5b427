// The print preview with a recording print service: entering, the printer
// list, placing the picture, printing and leaving.
#include <gtest/gtest.h>

#include "output/print_preview.h"
#include "platform/message.h"
#include "ui/control.h"
#include "ui/selection_frame.h"
#include "ui/text_list.h"

using base::Rect;
using namespace output;

namespace {

// Stands in for the system's printing. PrintPreview holds it through a pointer, and a test may
// edit printers before calling Enter; the first entry counts as the default printer.
class FakePrinters : public platform::PrintService {
 public:
  struct Printer {
    std::string name;
    double w, h;
  };
  std::vector<Printer> printers{{"Office A4", 595.2756, 841.8898}, {"Wide Letter", 792, 612}};
  std::vector<std::string> jobs;
  Rect lastTarget;
  int lastWidth = 0;

  std::vector<std::string> Printers() override {
    std::vector<std::string> names;
    for (const Printer& p : printers) names.push_back(p.name);
    return names;
  }
  // Goes through SelectPrinter, so an empty list returns false with s untouched, which is how the
  // no-printer test makes Enter fail.
  bool DefaultSetup(platform::PageSetup* s) override {
    return !printers.empty() && SelectPrinter(printers[0].name, s);
  }
  // An unknown name returns false before anything is written to s. The resolution is not set here
  // either, so the page size in pixels rests on the value the set-up already carries.
  bool SelectPrinter(const std::string& name, platform::PageSetup* s) override {
    for (const Printer& p : printers)
      if (p.name == name) {
        s->printer = name, s->widthPoints = p.w, s->heightPoints = p.h;
        return true;
      }
    return false;
  }
  bool RunPageSetup(platform::PageSetup*) override { return false; }
  platform::PrintResult Print(const imaging::Raster& picture, const platform::PageSetup& s,
                              const Rect& target, const std::string& job) override {
    // Keeps the job name and printer in one string, so a single comparison checks both and the
    // number of jobs.
    jobs.push_back(job + " on " + s.printer);
    lastTarget = target;
    lastWidth = picture.width;
    return platform::PrintResult::kPrinted;
  }
};

// Records the calls in order: false when the preview takes over the screen, true when it gives it
// back. An empty list means the main screen was never touched.
class RecordingHost : public PreviewHost {
 public:
  std::vector<bool> shown;
  void ShowMainScreen(bool s) override { shown.push_back(s); }
};

imaging::RasterPtr Picture(int w, int h) { return imaging::RasterPtr(imaging::NewRGBPic(w, h)); }

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preview.SetService(&printers);
    preview.SetHost(&host);
  }
  // Runs while the printers and the host still exist. Some tests have already left the preview or
  // never entered it, so Leave has to accept that.
  void TearDown() override { preview.Leave(); }
  FakePrinters printers;
  RecordingHost host;
  PrintPreview preview;
  const Rect screen{0, 0, 1024, 768};
};

// Right and bottom are exclusive, so they may equal w and h. An empty rectangle fails, otherwise a
// picture squeezed to nothing would pass.
bool Inside(const Rect& r, int w, int h) {
  return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && !r.empty();
}

TEST_F(PreviewTest, EntersOnTheDefaultPrinterWithThePictureCentred) {
  ASSERT_TRUE(preview.Enter(Picture(400, 300), screen));
  EXPECT_TRUE(preview.Active());
  EXPECT_EQ(host.shown, std::vector<bool>{false});
  EXPECT_EQ(preview.setup().printer, "Office A4");
  // A point is 1/72 inch: 595.2756 / 72 * 300 = 2480.3, cut to 2480.
  EXPECT_EQ(preview.page().width, 2480);  // A4 at the set-up's 300 dpi
  // A 4:3 picture on an upright sheet is limited by the width, so it fills the width and the spare
  // height is split evenly above and below.
  EXPECT_EQ(preview.printRect().width(), preview.page().width);
  EXPECT_EQ(preview.printRect().top, (preview.page().height - preview.printRect().height()) / 2);
  EXPECT_GE(preview.objects().objects().size(), 6u);
}

TEST_F(PreviewTest, NoPrinterShowsNothing) {
  // Must come before Enter, which asks the service for its default printer.
  printers.printers.clear();
  EXPECT_FALSE(preview.Enter(Picture(10, 10), screen));
  EXPECT_FALSE(preview.Active());
  EXPECT_TRUE(host.shown.empty());
}

TEST_F(PreviewTest, AnotherPrinterKeepsThePictureOnItsSheet) {
  ASSERT_TRUE(preview.Enter(Picture(300, 600), screen));
  // The 1 is the chosen row counted from zero, so it names the second printer.
  preview.OnCommand(ui::MakeEvent(ui::kListReleased, kPreviewPrinterList), 1);
  EXPECT_EQ(preview.setup().printer, "Wide Letter");
  // 792 x 612 points is a sheet lying on its side, so the tall 300 x 600 picture has to be fitted
  // anew to stay on it.
  EXPECT_GT(preview.page().width, preview.page().height);
  EXPECT_TRUE(Inside(preview.printRect(), preview.page().width, preview.page().height));
  const Rect paper = preview.paper();
  const Rect placed = preview.placedOnScreen();
  EXPECT_GE(placed.left, paper.left);
  EXPECT_LE(placed.bottom, paper.bottom);
  // A name the system no longer knows leaves everything as it was.
  preview.ChoosePrinter("Gone");
  EXPECT_EQ(preview.setup().printer, "Wide Letter");
}

TEST_F(PreviewTest, PlacementMovesThePrintRectangleAndStaysOnTheSheet) {
  ASSERT_TRUE(preview.Enter(Picture(400, 300), screen));
  const Rect paper = preview.paper();
  // Starts 50 screen pixels left of the paper. The rectangle is expected to be pushed back to the
  // paper's edge, which is column 0 of the page.
  preview.PlacePicture(Rect::Sized(paper.left - 50, paper.top + 100, 100, 80));
  EXPECT_EQ(preview.placedOnScreen().left, paper.left);
  EXPECT_EQ(preview.printRect().left, 0);
  // Screen pixels become page pixels by the ratio of page width to paper width; the tolerance of 3
  // page pixels allows for rounding.
  EXPECT_NEAR(preview.printRect().width(), 100 * preview.page().width / paper.width(), 3);
  // Hangs over by 100 - 20 = 80 pixels on the right and 80 - 10 = 70 at the bottom, so both far
  // edges are tested.
  preview.PlacePicture(Rect::Sized(paper.right - 20, paper.bottom - 10, 100, 80));
  EXPECT_TRUE(Inside(preview.printRect(), preview.page().width, preview.page().height));
}

TEST_F(PreviewTest, PrintSendsTheJobAndLeaves) {
  ASSERT_TRUE(preview.Enter(Picture(400, 300), screen));
  // Taken before the click, because printing also ends the preview.
  const Rect chosen = preview.printRect();
  preview.OnCommand(ui::MakeEvent(ui::kEventClick, kPreviewPrint), 0);
  EXPECT_EQ(printers.jobs, std::vector<std::string>{"Orvane Picutre on Office A4"});
  EXPECT_EQ(printers.lastTarget, chosen);
  // The picture goes out at its own 400 pixels, not enlarged to the page; the target rectangle
  // carries the scaling.
  EXPECT_EQ(printers.lastWidth, 400);
  EXPECT_FALSE(preview.Active());
  EXPECT_TRUE(preview.objects().objects().empty());
  EXPECT_EQ(host.shown, (std::vector<bool>{false, true}));
}

TEST_F(PreviewTest, EscapeLeavesWithoutPrinting) {
  ASSERT_TRUE(preview.Enter(Picture(40, 30), screen));
  platform::Message esc{};
  esc.kind = platform::kKeyDown;
  esc.wParam = platform::kKeyEscape;
  EXPECT_TRUE(preview.OnMessage(esc));
  EXPECT_FALSE(preview.Active());
  EXPECT_TRUE(printers.jobs.empty());
  EXPECT_EQ(host.shown, (std::vector<bool>{false, true}));
}

}  // namespace
