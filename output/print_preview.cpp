/*
 * Runs the print preview as a screen mode that takes over from the main screen. Enter stores the
 * image and printer set-up, derives the page and sheet, builds the controls and only then
 * repaints. Commands from those controls change the set-up or the placement, and Geometry brings
 * the dependent rectangles back into step. The print rectangle is kept in page pixels, and its
 * screen position is derived from it whenever needed. Leave drops the controls and the image and
 * brings the main screen back.
 */
#include "output/print_preview.h"

#include "output/print_image.h"
#include "picture/picture.h"
#include <algorithm>

#include "base/strings.h"
#include "imaging/fill.h"
#include "imaging/lines.h"
#include "imaging/stretch.h"
#include "platform/message.h"
#include "ui/buttons.h"
#include "ui/command_ids.h"
#include "ui/control.h"
#include "ui/hint.h"
#include "ui/selection_frame.h"
#include "ui/services.h"
#include "ui/text_list.h"

namespace output {

namespace {

constexpr uint32_t kHeaderColour = 2164253018u;  // alpha 128 in the top byte
constexpr uint32_t kListBackground = 10498570, kListText = 16777215, kListSelection = 49407;
constexpr uint32_t kBevelLight = 15125436, kBevelDark = 10251840, kBevelMiddle = 13146745;

// One row of the header's button table; hint is the number of the string loaded as the button's
// hint text.
struct HeaderButton {
  int id;
  base::Rect bounds;
  const char* normal;
  const char* hover;
  int hint;
};
constexpr HeaderButton kButtons[] = {
    {kPreviewPrint, {310, 5, 430, 28}, "res/tools/hdprint.img", "res/tools/hdprintd.img", 251},
    {kPreviewSetup, {310, 30, 430, 53}, "res/tools/prnprp.img", "res/tools/prnprpd.img", 253},
    {kPreviewLeave, {435, 5, 575, 28}, "res/tools/back.img", "res/tools/backd.img", 22},
};

// Colour values are 0x00BBGGRR; pixel words 0xAARRGGBB.
uint32_t Word(uint32_t colour) {
  // Swaps the red and blue bytes and sets full alpha: 0x00E6CBBC becomes 0xFFBCCBE6.
  return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// Draws a one-pixel border inside r. The bottom and right edges come last, so the top right and
// bottom left corners take the bottom colour.
void Frame(imaging::Raster* t, const base::Rect& r, uint32_t top, uint32_t bottom) {
  imaging::BlockSet(t, r.left, r.top, r.width(), 1, top);
  imaging::BlockSet(t, r.left, r.top, 1, r.height(), top);
  imaging::BlockSet(t, r.left, r.bottom - 1, r.width(), 1, bottom);
  imaging::BlockSet(t, r.right - 1, r.top, 1, r.height(), bottom);
}

}  // namespace

bool PrintPreview::Enter(imaging::RasterPtr image, const base::Rect& screen) {
  if (active_ || !service_ || !image || image->width <= 0) return false;
  ui::SystemCapture().Capture();
  ui::Pointer().SetPointer(ui::kBusyPointer);
  // The set-up goes into a local first, so a failed query leaves the members as they were.
  platform::PageSetup setup;
  const bool found = service_->DefaultSetup(&setup);
  if (found) {
    setup_ = setup;
    screen_ = screen;
    image_ = std::move(image);
    // With no placement frame, Geometry computes only the page and sheet. There is no earlier
    // rectangle to carry over, and the first one is set just after.
    placement_ = nullptr;
    Geometry();
    printRect_ = InitialPrintRect({image_->width, image_->height}, page_);
    if (host_) host_->ShowMainScreen(false);
    objects().Clear();
    active_ = true;
    // Needs the print rectangle and the sheet already set, since the placement frame is created
    // from both.
    CreateControls();
    Recompose();
  }
  ui::SystemCapture().Release();
  ui::Pointer().SetPointer(ui::kNormalPointer);
  return found;
}

void PrintPreview::CreateControls() {
  for (const HeaderButton& b : kButtons)
    objects().PushTop(new ui::ImageButton(b.id, b.bounds, b.normal, b.normal, b.hover,
                                          base::LoadString(b.hint), true));
  objects().PushTop(new ui::ImageButton(0, {10, 5, 75, 61}, "res/tools/prnicon.img", "", "", "", true));
  list_ = new ui::TextList(kPreviewPrinterList, {110, 5, 300, 60}, kListBackground, kListText,
                           kListSelection, 12);
  // The list rows are added in the order of printers_, so a row index from the list also indexes
  // this vector.
  printers_ = service_->Printers();
  for (const std::string& name : printers_) list_->AddItem(name);
  list_->SelectByText(setup_.printer);
  objects().PushTop(list_);
  placement_ = new ui::SelectionFrame(kPreviewPlacement, placedOnScreen(), paper_);
  objects().PushTop(placement_);
}

void PrintPreview::Geometry() {
  // The old page and sheet are saved before being overwritten, because carrying the print
  // rectangle over needs both pairs.
  const PageSize old = page_;
  const base::Rect oldPaper = paper_;
  page_ = PageForResolution(setup_.widthPoints, setup_.heightPoints, setup_.dpiX, setup_.dpiY);
  paper_ = PaperRect(screen_, page_);
  if (!placement_) return;
  printRect_ = CarryPrintRect(printRect_, oldPaper, old, paper_, page_);
  placement_->SetLimit(paper_);
  placement_->SetBounds(placedOnScreen());
}

void PrintPreview::PlacePicture(const base::Rect& onScreen) {
  const base::Rect kept = KeepOnPaper(onScreen, paper_);
  printRect_ = ScreenToPage(kept, paper_, page_);
  // The frame gets the kept screen rectangle itself, not one converted back from page pixels,
  // which truncation could shift.
  if (placement_) placement_->SetBounds(kept);
  Recompose();
}

void PrintPreview::ChoosePrinter(const std::string& name) {
  // The service fills in setup_ itself; when it refuses the name, neither the geometry nor the
  // screen is touched.
  if (!active_ || !service_->SelectPrinter(name, &setup_)) return;
  Geometry();
  Recompose();
}

void PrintPreview::RunSetup() {
  if (!active_) return;
  if (service_->RunPageSetup(&setup_)) {
    // The page set-up may have settled on another printer, so the list selection follows it before
    // the geometry is recomputed.
    if (list_) list_->SelectByText(setup_.printer);
    Geometry();
  }
  Recompose();
}

platform::PrintResult PrintPreview::PrintAndLeave() {
  if (!active_) return platform::PrintResult::kFailed;
  platform::PrintResult result = platform::PrintResult::kFailed;
  // An empty page or print rectangle skips the job and reports failure, but the preview still
  // closes.
  if (!page_.empty() && !printRect_.empty())
    result = service_->Print(*image_, setup_, printRect_, kPrintJobName);
  // Must follow printing, because Leave releases the image that the job reads.
  Leave();
  return result;
}

void PrintPreview::Leave() {
  if (!active_) return;
  // Cleared first, so the repaint that follows no longer draws the preview, and a second call
  // returns at once.
  active_ = false;
  Recompose();
  objects().Clear();
  // Clearing the objects destroys the list and the frame, so these pointers must not outlive it.
  list_ = nullptr;
  placement_ = nullptr;
  printers_.clear();
  image_.reset();
  if (host_) host_->ShowMainScreen(true);
  Recompose();
}

void PrintPreview::Recompose() { ui::RecomposeVisible(screen_); }

bool PrintPreview::OnMessage(const platform::Message& m) {
  if (!active_) return false;
  switch (m.kind) {
    case platform::kKeyDown:
      // Other keys are also reported as handled, so they do not reach the main screen while the
      // preview is up.
      if (static_cast<uint32_t>(m.wParam) == platform::kKeyEscape) Leave();
      return true;
    case platform::kKeyUp:
    case platform::kChar:
    case platform::kClose: return true;
    case platform::kLButtonDown: ui::HideHint(); return ScreenMode::OnMessage(m);
    default: return ScreenMode::OnMessage(m);
  }
}

PrintPreview& Preview() {
  static PrintPreview preview;
  return preview;
}

bool PrintPreview::OnCommand(uint32_t event, int32_t value) {
  const int code = ui::EventCode(event);
  // While closed, only a click on the print command with a photo present is taken. It counts as
  // handled even if Enter then fails.
  if (!active_) {
    if (code != ui::kEventClick || ui::EventId(event) != ui::kCommandPrint || !picture::HasPhoto())
      return false;
    Enter(PrintImage(picture::CurrentPicture()), ui::Screen().ScreenRect());
    return true;
  }
  switch (ui::EventId(event)) {
    case kPreviewPrint: PrintAndLeave(); return true;
    case kPreviewLeave: Leave(); return true;
    case kPreviewSetup: RunSetup(); return true;
    case kPreviewPrinterList:
      // The value is checked against printers_ before it is used as an index.
      if (code == ui::kListReleased && value >= 0 && value < static_cast<int>(printers_.size()))
        ChoosePrinter(printers_[value]);
      return true;
    case kPreviewPlacement:
      if (placement_) PlacePicture(placement_->bounds);
      return true;
    default: return false;
  }
}

void PrintPreview::Paint(imaging::Raster* t, const base::Rect& dirty) {
  if (!active_) return;
  // Only the header band is limited to the dirty area; the sheet, picture and borders are drawn
  // whole.
  const base::Rect band{screen_.left, screen_.top, screen_.right, kHeaderHeight};
  const base::Rect b = band.Intersect(dirty);
  if (!b.empty()) imaging::alphaBlockSet(t, b.left, b.top, b.width(), b.height(), kHeaderColour, 0);
  Frame(t, {paper_.left - 1, paper_.top - 1, paper_.right + 1, paper_.bottom + 1}, 0xFF000000u,
        0xFF000000u);
  imaging::BlockSet(t, paper_.left, paper_.top, paper_.width(), paper_.height(), 0xFFFFFFFFu);
  // A non-empty visible part also means the placed rectangle has a width and height, so the
  // divisions below cannot be by zero.
  const base::Rect shown = placedOnScreen().Intersect(paper_);
  if (image_ && !shown.empty()) {
    // The source part matching the visible part of the placed picture.
    const base::Rect placed = placedOnScreen();
    const int64_t iw = image_->width, ih = image_->height;
    // With a picture 1000 pixels wide placed 500 wide, a visible part starting 50 pixels in begins
    // at source column 100.
    const int sx = static_cast<int>((shown.left - placed.left) * iw / placed.width());
    const int sy = static_cast<int>((shown.top - placed.top) * ih / placed.height());
    const int sw = std::max(1, static_cast<int>(shown.width() * iw / placed.width()));
    const int sh = std::max(1, static_cast<int>(shown.height() * ih / placed.height()));
    // The width and height are cut to what remains of the image after sx and sy, so the stretch
    // does not read past its edges.
    imaging::BlockRapidStretch(t, shown.left, shown.top, shown.width(), shown.height(), image_.get(),
                               sx, sy, std::min(sw, image_->width - sx), std::min(sh, image_->height - sy));
  }
  // Three nested one-pixel rings; the innermost swaps the outer ring's light and dark sides,
  // giving a ridge.
  base::Rect edge = screen_;
  Frame(t, edge, Word(kBevelLight), Word(kBevelDark));
  edge = {edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
  Frame(t, edge, Word(kBevelMiddle), Word(kBevelMiddle));
  edge = {edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
  Frame(t, edge, Word(kBevelDark), Word(kBevelLight));
}

}  // namespace output
