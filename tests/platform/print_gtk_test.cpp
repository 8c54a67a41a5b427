// Printing through GTK's file printer to a PDF, rendered back with pdftoppm:
// the picture lands in the rectangle asked for, in its colours.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "imaging/raster.h"
#include "platform/gtk/printing_gtk.h"
#include "tests/platform/xvfb.h"
#include "tests/support/testenv.h"

namespace {

// Pixels lie row after row with no padding, three bytes each in the order red, green, blue. In a
// page 413 wide, pixel (2, 1) starts at byte (413 + 2) * 3 = 1245. Coordinates are not checked, so
// callers stay inside the page.
struct Ppm {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

Ppm ReadPpm(const std::string& path) {
  Ppm p;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> p.width >> p.height >> maxval;
  // Extraction stops right after the maxval digits. The single whitespace byte that follows must
  // be skipped, or every colour would shift by one byte.
  in.get();
  // A file that cannot be opened leaves the magic empty and ends here too, so the caller sees a
  // width of 0.
  if (magic != "P6" || maxval != 255) return {};
  p.rgb.resize(size_t(p.width) * p.height * 3);
  in.read(reinterpret_cast<char*>(p.rgb.data()), p.rgb.size());
  return p;
}

// Left half red, right half blue (bytes are blue, green, red).
imaging::RasterPtr TwoColourPicture() {
  imaging::RasterPtr r(imaging::NewRGBPic(200, 100));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      uint8_t* p = r->pixel(x, y);
      p[0] = x < 100 ? 0 : 255;
      p[2] = x < 100 ? 255 : 0;
    }
  return r;
}

class PrintToFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The display comes first because its constructor sets DISPLAY, which GTK reads while
    // initialising.
    display_ = new platformtest::Xvfb("800x600x24");
    ready_ = !display_->display().empty() && gtk_init_check(nullptr, nullptr);
  }
  static void TearDownTestSuite() { delete display_; }
  static inline platformtest::Xvfb* display_ = nullptr;
  static inline bool ready_ = false;
};

TEST_F(PrintToFile, PictureFillsTheChosenRectangle) {
  SKIP_UNLESS_AVAILABLE(ready_, "no X display for GTK");
  SKIP_UNLESS_AVAILABLE(testenv::HaveTool("pdftoppm"), "pdftoppm missing");
  auto service = platform::gtk::CreatePrintService();
  std::vector<std::string> printers = service->Printers();
  ASSERT_NE(std::find(printers.begin(), printers.end(), platform::gtk::kFilePrinter), printers.end());

  platform::PageSetup setup;
  ASSERT_TRUE(service->SelectPrinter(platform::gtk::kFilePrinter, &setup));
  // The size is given in points of 1/72 inch: 595.2756 / 72 * 150 gives about 1240 printer pixels,
  // and 841.8898 gives about 1754.
  setup.paperName = "iso_a4";
  setup.widthPoints = 595.2756;
  setup.heightPoints = 841.8898;
  setup.dpiX = setup.dpiY = 150;
  const std::string dir = testenv::NewTempDir();
  setup.outputFile = dir + "/page with space.pdf";
  // Page is 1240 x 1754 printer pixels; the picture goes 10 % in, 60 % wide.
  const base::Rect target = base::Rect::Sized(124, 351, 744, 372);
  imaging::RasterPtr picture = TwoColourPicture();
  ASSERT_EQ(service->Print(*picture, setup, target, "Orvane Picutre"), platform::PrintResult::kPrinted);

  std::string out;
  // The quotes keep the space in the file name inside one argument. pdftoppm adds the page number
  // to the output prefix, hence page-1.ppm below.
  ASSERT_EQ(testenv::Run("pdftoppm -r 50 \"" + setup.outputFile + "\" \"" + dir + "/page\"", &out), 0)
      << out;
  Ppm page = ReadPpm(dir + "/page-1.ppm");
  ASSERT_GT(page.width, 0);
  EXPECT_NEAR(page.width, 413, 2);   // A4 at 50 dpi
  EXPECT_NEAR(page.height, 585, 2);
  // The box starts inside out, so the first dark pixel sets all four edges. Right and bottom are
  // exclusive, like the target's. A blank page leaves right at -1 and fails the checks.
  int left = page.width, top = page.height, right = -1, bottom = -1;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const uint8_t* p = page.at(x, y);
      // White paper sums to 765 and pure red or blue to 255, so 600 also counts edge pixels about
      // a third covered.
      if (p[0] + p[1] + p[2] < 600) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
    }
  // Scales printer pixels to rendered ones: the left edge 124 lands near 124 * 413 / 1240 = 41,
  // with about 4 pixels allowed either way.
  const double sx = page.width / 1240.0, sy = page.height / 1754.0;
  EXPECT_NEAR(left, target.left * sx, page.width * 0.01);
  EXPECT_NEAR(right, target.right * sx, page.width * 0.01);
  EXPECT_NEAR(top, target.top * sy, page.height * 0.01);
  EXPECT_NEAR(bottom, target.bottom * sy, page.height * 0.01);
  // A quarter and three quarters across are the middles of the two halves, well away from the
  // seam.
  const uint8_t* red = page.at(left + (right - left) / 4, (top + bottom) / 2);
  const uint8_t* blue = page.at(left + 3 * (right - left) / 4, (top + bottom) / 2);
  EXPECT_GT(red[0], 220);
  EXPECT_LT(red[2], 40);
  EXPECT_GT(blue[2], 220);
  EXPECT_LT(blue[0], 40);
}

TEST_F(PrintToFile, RefusesWhatCannotPrint) {
  SKIP_UNLESS_AVAILABLE(ready_, "no X display for GTK");
  auto service = platform::gtk::CreatePrintService();
  platform::PageSetup setup;
  EXPECT_FALSE(service->SelectPrinter("no such printer", &setup));
  EXPECT_TRUE(setup.printer.empty());
  imaging::RasterPtr picture = TwoColourPicture();
  // Named by hand, since the failed selection above left it empty.
  setup.printer = platform::gtk::kFilePrinter;
  // No page size yet: nothing is sent.
  EXPECT_EQ(service->Print(*picture, setup, base::Rect{0, 0, 10, 10}, "x"), platform::PrintResult::kFailed);
}

}  // namespace
