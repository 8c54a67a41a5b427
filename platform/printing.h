// Printing as the program asks for it: the installed printers, a printer's
// page, the system's page set-up and one picture printed on one page,
// stretched into a rectangle given in the printer's pixels.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"

namespace imaging {
struct Raster;
}  // namespace imaging

namespace platform {

// A printer and the page it prints on. Paper sizes are in points (1/72 inch),
// already turned for landscape.
struct PageSetup {
  std::string printer;
  std::string paperName = "iso_a4";
  bool landscape = false;
  double widthPoints = 0;
  double heightPoints = 0;
  int dpiX = 300;
  int dpiY = 300;
  std::string outputFile;  // for the file printer: the PDF written
};

enum class PrintResult { kPrinted, kCancelled, kFailed };

class PrintService {
 public:
  virtual ~PrintService() = default;
  // Printer names in the system's order; empty without printers.
  virtual std::vector<std::string> Printers() = 0;
  // The default printer's page (the first printer when none is the default);
  // false without printers.
  virtual bool DefaultSetup(PageSetup* setup) = 0;
  // The named printer with its default page; false, with
  // setup unchanged, when no printer has that name.
  virtual bool SelectPrinter(const std::string& name, PageSetup* setup) = 0;
  // The system's page set-up dialog started from setup; true when confirmed.
  virtual bool RunPageSetup(PageSetup* setup) = 0;
  // Prints picture stretched into target (printer pixels of setup's page)
  // as a one-page job; while it runs a small dialog offers to cancel.
  virtual PrintResult Print(const imaging::Raster& picture, const PageSetup& setup,
                            const base::Rect& target, const std::string& jobName) = 0;
};

}  // namespace platform
