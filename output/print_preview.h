// The print preview: the main screen gives way to a header band with the
// printer controls and, below it, a white sheet in the page's proportions on
// which the picture lies. The user picks a printer, opens the page set-up,
// moves and resizes the picture on the sheet and prints; printing, the back
// button and Esc return to the main screen.
#pragma once

#include <string>
#include <vector>

#include "imaging/raster.h"
#include "output/print_layout.h"
#include "platform/printing.h"
#include "ui/screen_mode.h"

namespace ui {
class SelectionFrame;
class TextList;
}  // namespace ui

namespace output {

enum PreviewCommand : int {
  kPreviewMinimise = 133,
  kPreviewLeave = 2034,
  kPreviewPrint = 2035,
  kPreviewPrinterList = 3002,
  kPreviewSetup = 3003,
  kPreviewPlacement = 3004,
};
constexpr const char* kPrintJobName = "Orvane Picutre";
constexpr int kHeaderHeight = 60;

// What the preview needs of the program around it.
class PreviewHost {
 public:
  virtual ~PreviewHost() = default;
  // The main screen's own controls are hidden while the preview runs.
  virtual void ShowMainScreen(bool /*shown*/) {}
};

class PrintPreview : public ui::ScreenMode {
 public:
  void SetService(platform::PrintService* service) { service_ = service; }
  void SetHost(PreviewHost* host) { host_ = host; }

  // Command 50009 enters with the current picture's framed photo; without
  // one it is left to the photo check.
  // Opens the preview for image (the framed photo on white) on a screen of
  // that rectangle; false, showing nothing, without a printer.
  bool Enter(imaging::RasterPtr image, const base::Rect& screen);
  void Leave();
  // A printer of the list becomes the device; an unknown one changes nothing.
  void ChoosePrinter(const std::string& name);
  void RunSetup();
  // The picture's new place on the screen, kept on the sheet.
  void PlacePicture(const base::Rect& onScreen);
  // Prints and leaves the preview.
  platform::PrintResult PrintAndLeave();

  const platform::PageSetup& setup() const { return setup_; }
  PageSize page() const { return page_; }
  const base::Rect& paper() const { return paper_; }
  const base::Rect& printRect() const { return printRect_; }
  base::Rect placedOnScreen() const { return PageToScreen(printRect_, paper_, page_); }

  // ui::ScreenMode
  bool Active() const override { return active_; }
  bool OnMessage(const platform::Message& message) override;
  bool OnCommand(uint32_t event, int32_t value) override;
  void Paint(imaging::Raster* target, const base::Rect& dirty) override;

 private:
  void Geometry();
  void CreateControls();
  void Recompose();

  platform::PrintService* service_ = nullptr;
  PreviewHost* host_ = nullptr;
  bool active_ = false;
  base::Rect screen_;
  platform::PageSetup setup_;
  PageSize page_;
  base::Rect paper_;
  base::Rect printRect_;
  imaging::RasterPtr image_;
  std::vector<std::string> printers_;
  ui::TextList* list_ = nullptr;          // owned by the objects
  ui::SelectionFrame* placement_ = nullptr;  // owned by the objects
};

// The program's one print preview.
PrintPreview& Preview();

}  // namespace output
