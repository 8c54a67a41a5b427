/*
 * Shows an album that slides out of the right screen edge and turns pointer, key and timer events
 * into paging, applying, refiling and exporting frames. The first opening builds the category
 * tree, its view and the frame list; after that a choice in the tree replaces frames_ and resets
 * paging_. paging_.first, hoverCell_ and pressedCell_ are indexes into frames_, so they are only
 * meaningful for the current list. The handlers change these fields and call Redraw, and painting
 * reads them back. Cells, buttons and tree are tested in panel coordinates, whereas HitTest takes
 * screen coordinates.
 */
#include "canvas/catalogue_panel.h"

#include <algorithm>
#include <cstdio>

#include "base/strings.h"
#include "frames/apply_frame.h"
#include "frames/frame_list.h"
#include "frames/frame_package.h"
#include "frames/gallery_export.h"
#include "imaging/fill.h"
#include "base/paths.h"
#include "platform/folder_dialog.h"
#include "platform/message.h"
#include "ui/hint.h"
#include "ui/message_box.h"
#include "ui/skin.h"
#include "ui/text_render.h"

namespace canvas {
namespace {

constexpr int kCell = frames::kCatalogueCell;
// These rectangles are measured from the panel's top left corner; OnPointer subtracts bounds from
// a point before comparing it with them.
const base::Rect kTab{5, 0, 28, 388};
const base::Rect kTree{38, 22, 178, 360};
const base::Rect kExport{38, 364, 178, 384};
const base::Rect kGrid{186, 14, 490, 378};
// The track starts at y 372 and the grid ends at 378, so the two overlap and OnPress has to try
// the track before the cells.
const base::Rect kScroll{188, 372, 436, 391};
const base::Rect kPrevButton{440, 375, 450, 393};
const base::Rect kNextButton{450, 375, 460, 393};
// The top byte of a veil is its alpha: 0x40 is 64, and the hovered cell gets the stronger 0x60,
// which is 96.
constexpr uint32_t kVeil = 0x40C0C0C0;
constexpr uint32_t kHoverVeil = 0x60FFE0A0;
constexpr int kSlideSteps = 10;
constexpr int kScreenTop = 30;

// Puts value in place of the first %s of the string resource. A text without the placeholder gets
// the value appended, so a path or error still reaches the user.
std::string formatted(int id, const std::string& value) {
  std::string pattern = base::LoadString(id);
  const size_t at = pattern.find("%s");
  return at == std::string::npos ? pattern + value : pattern.replace(at, 2, value);
}

}  // namespace

// The album image is loaded before bounds is set because its size becomes the panel's size.
// Without the image 500 x 396 is used, but HitTest then reports no hit at all.
CataloguePanel::CataloguePanel(picture::FramingSession* session, std::string frameFolder)
    : Control({}), session_(session), frameFolder_(std::move(frameFolder)) {
  if (frameFolder_.empty()) frameFolder_ = frames::FrameFolderPath();
  album_.reset(ui::LoadSkin("res/album/album.img"));
  hint_.reset(ui::LoadSkin("res/album/mouse.img"));
  prevUp_.reset(ui::LoadSkin("res/album/leftup.img"));
  prevDown_.reset(ui::LoadSkin("res/album/leftdown.img"));
  nextUp_.reset(ui::LoadSkin("res/album/rightup.img"));
  nextDown_.reset(ui::LoadSkin("res/album/rightd.img"));
  const base::Size size = album_ ? base::Size{album_->width, album_->height} : base::Size{500, 396};
  bounds = ClosedBounds(ui::Screen().ScreenRect(), size);
}

// The timer runs only during a slide, so only then is there one to kill.
CataloguePanel::~CataloguePanel() {
  if (slide_ == kSliding) ui::Timers().KillTimer(kCatalogueTimer);
  if (HasCapture()) DropCapture();
}

// Leaves the leftmost 57 pixels of the album on the screen, which include the tab at x 5 to 28.
base::Rect CataloguePanel::ClosedBounds(const base::Rect& screen, base::Size album) {
  return base::Rect::Sized(screen.right - 57, screen.top + kScreenTop, album.width, album.height);
}

// Does its work once, with tree_ as the mark. The tree must exist before the view, which keeps raw
// pointers to its nodes. The root's frames are listed here directly because constructing the view
// does not call the selection callback.
void CataloguePanel::Build() {
  if (tree_) return;
  ui::Pointer().SetPointer(ui::kBusyPointer);
  tree_ = frames::BuildCategoryTree(frameFolder_, base::LoadString(1047));
  treeView_ = std::make_unique<CategoryTreeView>(
      kTree, tree_.get(), [this](frames::CategoryNode* n) { SelectCategory(n); });
  treeView_->parent = this;
  frames_ = frames::ListFrames(*tree_, frames::SessionPreviews());
  paging_.Reset(static_cast<int>(frames_.size()));
  ui::Pointer().SetPointer(ui::kNormalPointer);
}

void CataloguePanel::SelectCategory(frames::CategoryNode* node) {
  frames_ = frames::ListFrames(*node, frames::SessionPreviews());
  Refresh();
}

// Hover and press are cleared because their indexes belong to the previous list and could lie
// beyond the end of a shorter one.
void CataloguePanel::Refresh() {
  paging_.Reset(static_cast<int>(frames_.size()));
  hoverCell_ = pressedCell_ = -1;
  Redraw();
}

void CataloguePanel::NextPage() {
  paging_.Next();
  Redraw();
}

void CataloguePanel::PreviousPage() {
  paging_.Previous();
  Redraw();
}

// Starts a slide unless the album already rests in the wanted position. Build runs before the
// first step, so the album has its content while it moves out.
void CataloguePanel::StartSlide(bool opening) {
  if (slide_ == kSliding) {
    // Turning back keeps the album where it is: opening at step 3 shows 3 tenths, and closing from
    // step 10 - 3 = 7 shows 10 - 7 = 3 tenths again.
    if (opening_ != opening) step_ = kSlideSteps - step_, opening_ = opening;  // turns back
    return;
  }
  if ((slide_ == kOpen) == opening) return;
  if (opening) Build();
  slide_ = kSliding;
  opening_ = opening;
  step_ = 0;
  ui::Timers().SetTimer(kCatalogueTimer, 30);
}

// During a slide this asks for the opposite of the current direction, so StartSlide turns it back.
void CataloguePanel::Toggle() { StartSlide(slide_ == kSliding ? !opening_ : slide_ == kClosed); }

// Calls Step directly instead of waiting for the timer; the last step sets slide_ to its resting
// value, which ends the loop.
void CataloguePanel::FinishSlide() {
  while (slide_ == kSliding) Step();
}

// Recomposes the union of the old and new rectangles, so the strip the album has just left is
// repainted as well.
void CataloguePanel::SetLeft(int left) {
  const base::Rect old = bounds;
  bounds = base::Rect::Sized(left, bounds.top, bounds.width(), bounds.height());
  base::Rect all = old.Union(bounds);
  ui::Screen().Recompose(all);
}

// Moves the album by one tenth of its travel. The left edge is computed from the step count rather
// than added up, so rounding does not accumulate.
void CataloguePanel::Step() {
  ++step_;
  const base::Rect screen = ui::Screen().ScreenRect();
  const int travel = bounds.width() - 45;
  const int shown = opening_ ? step_ : kSlideSteps - step_;
  // For a width of 500 the travel is 455: one tenth out puts the left edge at right - 45 - 54 =
  // right - 99, and fully out at right - 509. At zero the formula gives right - 54, and the
  // minimum brings it to right - 57, the position ClosedBounds uses.
  SetLeft(std::min(screen.right - 57, screen.right - travel * shown / kSlideSteps - 54));
  if (step_ < kSlideSteps) return;
  // The timer has to stop here, or it would keep firing for an album at rest.
  ui::Timers().KillTimer(kCatalogueTimer);
  slide_ = opening_ ? kOpen : kClosed;
}

int CataloguePanel::OnTimer(ui::WindowHandle, int timerId, uint32_t) {
  if (timerId != kCatalogueTimer || slide_ != kSliding) return 0;
  Step();
  return 1;
}

// Takes only the position from r; the size stays that of the album.
void CataloguePanel::MoveTo(const base::Rect& r) {
  bounds = base::Rect::Sized(r.left, r.top, bounds.width(), bounds.height());
}

// Takes a screen point. Where the image has an alpha channel only pixels above 192 count, so
// transparent and faint parts of the album let the pointer through to what lies behind.
bool CataloguePanel::HitTest(base::Point p) const {
  if (!album_) return false;
  const int x = p.x - bounds.left, y = p.y - bounds.top;
  if (x < 0 || y < 0 || x >= album_->width || y >= album_->height) return false;
  return !album_->hasAlpha() || album_->pixel(x, y)[3] > 192;
}

// Cells fill column by column. With 4 rows, the sixth cell of a page (k = 5) lies in column 5 / 4
// = 1, row 5 % 4 = 1. An index that is not on the current page gives an empty rectangle.
base::Rect CataloguePanel::CellRect(int index) const {
  const int k = index - paging_.first;
  if (k < 0 || k >= paging_.perPage() || index >= paging_.count) return {};
  return base::Rect::Sized(kGrid.left + k / paging_.rows * kCell, kGrid.top + k % paging_.rows * kCell,
                           kCell, kCell);
}

int CataloguePanel::CellAt(base::Point p) const {
  // Points left of or above the grid are rejected before the division, which rounds towards zero
  // and would place a slightly negative distance in column or row 0.
  if (p.x < kGrid.left || p.y < kGrid.top) return -1;
  const int column = (p.x - kGrid.left) / kCell, row = (p.y - kGrid.top) / kCell;
  if (column >= paging_.columns || row >= paging_.rows) return -1;
  // Reverses the column-by-column order of CellRect; the check that follows drops the unused cells
  // of a page that is not full.
  const int index = paging_.first + column * paging_.rows + row;
  return index < paging_.count ? index : -1;
}

base::Rect CataloguePanel::ExportRect() const { return kExport; }

base::Rect CataloguePanel::ScrollTrack() { return kScroll; }

// Places the thumb in proportion to the scroll offset. The track is 248 wide, so a 28 pixel thumb
// can travel 220; an offset of 110 in a range of 440 moves it by 55. The range is at least 1 to
// avoid dividing by zero.
base::Rect CataloguePanel::ThumbRect() const {
  const ui::SkinImage* thumb = nullptr;
  ui::Skins().AlbumHorizontal(&thumb, nullptr, nullptr, nullptr);
  const int w = thumb ? thumb->width : 28, range = std::max(1, paging_.scrollRange());
  const int left = kScroll.left + (kScroll.width() - w) * ScrollOffset() / range;
  return {left, kScroll.top, left + w, kScroll.bottom};
}

// A press beside the thumb turns a page towards that side. On the thumb it begins a drag, with the
// value starting at the current page so the grid does not jump.
int CataloguePanel::OnScrollPress(base::Point p) {
  const base::Rect thumb = ThumbRect();
  if (p.x < thumb.left) return PreviousPage(), 1;
  if (p.x >= thumb.right) return NextPage(), 1;
  dragging_ = true;
  dragValue_ = paging_.scrollValue();
  dragGrip_ = p.x - thumb.left;
  TakeCapture();
  return 1;
}

// Reverses ThumbRect: the thumb's new left edge, pointer minus grip, is scaled back to a scroll
// value and held within the range.
void CataloguePanel::DragThumb(int x) {
  const int travel = std::max(1, kScroll.width() - ThumbRect().width());
  dragValue_ = std::clamp((x - dragGrip_ - kScroll.left) * paging_.scrollRange() / travel, 0,
                          paging_.scrollRange());
  Redraw();
}

// Snaps to the nearest whole column by adding half a cell before dividing. The column is capped so
// that the last page stays filled as far as possible, then multiplied by the rows because
// paging_.first is a frame index, not a column.
void CataloguePanel::EndThumbDrag() {
  dragging_ = false;
  const int column = (dragValue_ + kCell / 2) / kCell;
  paging_.first = std::min(column, std::max(0, paging_.totalColumns() - paging_.columns)) * paging_.rows;
  Redraw();
}

// Fails on an index outside the list or without a session. With a current picture the frame is put
// on it; otherwise a new framed picture is made and becomes the current one.
bool CataloguePanel::Apply(int index) {
  if (index < 0 || index >= static_cast<int>(frames_.size()) || !session_) return false;
  ui::Pointer().SetPointer(ui::kBusyPointer);
  const std::string& path = frames_[index].path;
  bool ok;
  if (picture::CurrentPicture()) {
    ok = frames::ApplyFrame(*session_, picture::CurrentPicture(), path);
  } else {
    picture::Picture* p = frames::NewFramedPicture(*session_, path, std::string());
    picture::SetCurrentPicture(p);
    ok = p != nullptr;
  }
  ui::Pointer().SetPointer(ui::kNormalPointer);
  ui::Screen().Recompose(ui::Screen().ScreenRect());
  return ok;
}

bool CataloguePanel::ChooseGalleryFolder(std::string* folder) {
  *folder = frames::DefaultGalleryFolder();
  // The default folder is already in *folder, so without a dialog it counts as the choice.
  // Otherwise it is created first, so that the dialog has an existing folder to start in.
  if (!platform::HaveFolderDialog()) return true;
  base::MakeFolders(*folder);
  return platform::ChooseFolder(platform::kNoWindow, base::LoadString(base::kStringGalleryFolder), *folder,
                                folder);
}

// Builds the tree first because an export may be asked for before the album was ever opened. It
// exports from the root, whatever category is selected. A cancelled choice returns false without a
// message; success and failure both show one.
bool CataloguePanel::ExportGallery(const std::string& folder) {
  Build();
  std::string target = folder;
  if (target.empty() && !ChooseGalleryFolder(&target)) return false;
  frames::GalleryReport report;
  std::string error;
  ui::Pointer().SetPointer(ui::kBusyPointer);
  const bool ok = frames::ExportFrameGallery(*tree_, target, frames::SessionPreviews(), &report, &error);
  ui::Pointer().SetPointer(ui::kNormalPointer);
  ui::ShowMessageBox(base::LoadString(5),
                     ok ? formatted(base::kStringGalleryWritten, target)
                        : formatted(base::kStringGalleryFailed, error),
                     ui::kBoxOk);
  return ok;
}

int CataloguePanel::OnPointer(const ui::PointerEvent& e) {
  const base::Point p = e.at.Offset(-bounds.left, -bounds.top);
  // While the album moves, events over it are swallowed without effect.
  if (slide_ == kSliding) return HitTest(e.at) ? 1 : 0;
  // The tree's scroll bar while it is dragged.
  if (slide_ == kOpen && treeView_ && treeView_->scrollBar() && treeView_->scrollBar()->dragging() &&
      treeView_->OnPointer(e.Within(bounds)))
    return 1;
  switch (e.kind) {
    case ui::PointerKind::kLButtonDown:
      return HitTest(e.at) ? OnPress(p) : 0;
    case ui::PointerKind::kLButtonDblClk:
      if (!HitTest(e.at)) return 0;
      // A double click on a cell applies it at once; elsewhere it counts as another press, so
      // quick clicks on a page button are not lost.
      if (CellAt(p) >= 0) return Apply(CellAt(p)), 1;
      return OnPress(p);
    case ui::PointerKind::kLButtonUp:
      // Capture is taken only for a cell, a page button or the thumb, so a release without it has
      // nothing to finish.
      return HasCapture() ? OnRelease(p) : 0;
    case ui::PointerKind::kMove:
      return OnMove(p);
    default:
      return HitTest(e.at) ? 1 : 0;
  }
}

int CataloguePanel::OnPress(base::Point p) {
  if (kTab.Contains(p)) return StartSlide(slide_ == kClosed), 1;
  if (slide_ != kOpen) return 1;
  if (kExport.Contains(p)) return ExportGallery(), 1;
  if (treeView_ && treeView_->OnPointer({ui::PointerKind::kLButtonDown, nullptr, p})) return 1;
  if (paging_.paged() && kScroll.Contains(p) && !kPrevButton.Contains(p) && !kNextButton.Contains(p))
    return OnScrollPress(p);
  pressedCell_ = CellAt(p);
  pressedButton_ = paging_.paged() && kPrevButton.Contains(p)   ? kCataloguePrevious
                   : paging_.paged() && kNextButton.Contains(p) ? kCatalogueNext
                                                                : 0;
  // Capture brings the release here even when a preview is dropped away from its cell.
  if (pressedCell_ >= 0 || pressedButton_) {
    TakeCapture();
    Redraw();
  }
  return 1;
}

int CataloguePanel::OnRelease(base::Point p) {
  DropCapture();
  if (dragging_) return EndThumbDrag(), 1;
  // The pressed state is copied and cleared before acting, because the calls below redraw and
  // painting reads these fields.
  const int cell = pressedCell_, button = pressedButton_;
  pressedCell_ = -1;
  pressedButton_ = 0;
  if (button == kCataloguePrevious) PreviousPage();
  else if (button == kCatalogueNext) NextPage();
  if (cell < 0) return Redraw(), 1;
  int part = CategoryTreeView::kNowhere;
  // NodeAt expects a point relative to the tree view, so the tree's corner is subtracted. Only a
  // category's icon or label accepts a drop.
  frames::CategoryNode* node =
      treeView_ && kTree.Contains(p) ? treeView_->NodeAt(p.Offset(-kTree.left, -kTree.top), &part) : nullptr;
  if (node && (part == CategoryTreeView::kIcon || part == CategoryTreeView::kLabel)) {
    const std::string path = frames_[cell].path;
    if (frames::MoveFrameToCategory(frameFolder_, *node, path)) {
      // The preview is stored under the path the frame has just left. Selecting the current
      // category again then reloads the list without it.
      frames::SessionPreviews().Forget(path);
      SelectCategory(treeView_->selected());
    }
    return 1;
  }
  // The frame is applied only when the release is over the cell that was pressed; sliding off it
  // cancels the click.
  if (CellAt(p) == cell) Apply(cell);
  Redraw();
  return 1;
}

int CataloguePanel::OnMove(base::Point p) {
  if (dragging_) return DragThumb(p.x), 1;
  // HitTest wants a screen point, so the shift made in OnPointer is undone.
  const bool over = HitTest(p.Offset(bounds.left, bounds.top));
  if (!over) {
    // Capture keeps the album open while a preview or the thumb is dragged outside it.
    if (slide_ == kOpen && !HasCapture()) StartSlide(false);
    if (hoverCell_ >= 0) hoverCell_ = -1, Redraw();
    return HasCapture() ? 1 : 0;
  }
  ui::HideHint();
  if (kTab.Contains(p)) {
    if (slide_ == kClosed) StartSlide(true);
    ui::Pointer().SetPointer(ui::kRightPointer);
  } else {
    ui::Pointer().SetPointer(ui::kNormalPointer);
  }
  const int cell = slide_ == kOpen ? CellAt(p) : -1;
  // Redraws only when another cell is entered, not on each pointer move.
  if (cell != hoverCell_) {
    hoverCell_ = cell;
    Redraw();
  }
  return 1;
}

int CataloguePanel::OnKeyDown(ui::WindowHandle, uint32_t key, uint32_t) {
  if (slide_ != kOpen) return 0;
  const int count = static_cast<int>(frames_.size());
  switch (key) {
    case platform::kKeyPageDown: NextPage(); return 1;
    case platform::kKeyPageUp: PreviousPage(); return 1;
    case platform::kKeyArrowUp: if (treeView_) treeView_->SelectStep(-1); return 1;
    case platform::kKeyArrowDown: if (treeView_) treeView_->SelectStep(1); return 1;
    case platform::kKeyArrowLeft:
    // Moves the highlighted cell by one column, which is rows places in the list: with 4 rows,
    // Right goes from cell 5 to 9, held at the last frame. Without a highlight it begins at the
    // first cell shown. The loops below then turn pages until the cell is visible.
    case platform::kKeyArrowRight: {
      if (count == 0) return 1;
      const int step = key == platform::kKeyArrowRight ? paging_.rows : -paging_.rows;
      int cell = hoverCell_ < 0 ? paging_.first : std::clamp(hoverCell_ + step, 0, count - 1);
      while (cell >= paging_.first + paging_.perPage() && !paging_.atEnd()) paging_.Next();
      while (cell < paging_.first) paging_.Previous();
      hoverCell_ = cell;
      Redraw();
      return 1;
    }
    case platform::kKeyEnter: if (hoverCell_ >= 0) Apply(hoverCell_); return 1;
    case platform::kKeyEscape: StartSlide(false); return 1;
    default: return 0;
  }
}

void CataloguePanel::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (album_) ui::DrawSkin(target, origin.x, origin.y, album_.get(), clip);
  if (hint_) {
    const base::Rect screen = ui::Screen().ScreenRect();
    ui::DrawSkin(target, screen.right - hint_->width, screen.top + 25, hint_.get(), clip);
  }
  // Before the first opening there is no tree view to paint, so only the album and its hint are
  // drawn.
  if (!built()) return;
  PaintGrid(target, origin, clip);
  PaintControls(target, origin, clip);
  treeView_->Paint(target, origin.Offset(kTree.left, kTree.top), clip);
}

// Draws by pixel offset rather than by page, so the grid follows the thumb smoothly during a drag.
void CataloguePanel::PaintGrid(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  // Whole columns only: the grid's spare pixels stay album page.
  const base::Rect shown = base::Rect::Sized(kGrid.left, kGrid.top, paging_.columns * kCell, kGrid.height());
  const base::Rect grid = shown.Offset(origin.x, origin.y).Intersect(clip);
  const int offset = ScrollOffset(), rows = paging_.rows;
  // With cells of 90 pixels an offset of 135 starts at column 1, drawn 45 pixels left of the grid
  // and cut by the clip. The range runs on to the column at the right edge, so one shown in part
  // is drawn too.
  const int firstColumn = offset / kCell, lastColumn = (offset + kGrid.width()) / kCell;
  const int last = std::min(paging_.count, (lastColumn + 1) * rows);
  for (int i = firstColumn * rows; i < last; ++i) {
    const int left = origin.x + kGrid.left + i / rows * kCell - offset;
    const int top = origin.y + kGrid.top + i % rows * kCell;
    const base::Rect cell = base::Rect::Sized(left, top, kCell, kCell);
    const imaging::Raster* preview = frames_[i].preview.get();
    // The pressed preview disappears from its cell once the pointer is no longer over it.
    if (i != pressedCell_ || hoverCell_ == i)
      ui::DrawSkin(target, cell.left + (kCell - preview->width) / 2, cell.top + (kCell - preview->height) / 2,
                   preview, grid);
    const base::Rect veil = base::Rect{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2}.Intersect(grid);
    if (!veil.empty())
      imaging::alphaBlockSet(target, veil.left, veil.top, veil.width(), veil.height(),
                             i == hoverCell_ ? kHoverVeil : kVeil, 0);
  }
}

void CataloguePanel::PaintScrollBar(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  ui::ThreeSlice bar;
  const ui::SkinImage* thumb = nullptr;
  ui::Skins().AlbumHorizontal(&thumb, &bar.first, &bar.middle, &bar.second);
  const base::Rect track = kScroll.Offset(origin.x, origin.y);
  // The track needs all three slices; the thumb is drawn independently of them.
  if (bar.first && bar.middle && bar.second) ui::DrawThreeSlice(target, track, bar, clip);
  const base::Rect t = ThumbRect().Offset(origin.x, origin.y);
  if (thumb) ui::DrawSkin(target, t.left, t.top, thumb, clip);
}

// Draws the export entry always and the scroll bar and page buttons only when the list needs more
// than one page, matching the tests in OnPress.
void CataloguePanel::PaintControls(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  const base::Rect box = kExport.Offset(origin.x, origin.y);
  const base::Rect area = box.Intersect(clip);
  if (!area.empty()) {
    imaging::alphaBlockSet(target, area.left, area.top, area.width(), area.height(), 0x30604020, 0);
    const std::string label = base::LoadString(base::kStringExportGallery);
    const auto font = ui::ToolkitFont(14);
    const int w = ui::MeasureTextExtent(label, font).width;
    ui::DrawTextIntoRaster(target, box.left + (box.width() - w) / 2, box.top + 2, label, font, 0x203050, area);
  }
  if (!paging_.paged()) return;
  PaintScrollBar(target, origin, clip);
  const imaging::Raster* prev = (pressedButton_ == kCataloguePrevious ? prevDown_ : prevUp_).get();
  const imaging::Raster* next = (pressedButton_ == kCatalogueNext ? nextDown_ : nextUp_).get();
  if (prev) ui::DrawSkin(target, origin.x + kPrevButton.left, origin.y + kPrevButton.top, prev, clip, paging_.atStart());
  if (next) ui::DrawSkin(target, origin.x + kNextButton.left, origin.y + kNextButton.top, next, clip, paging_.atEnd());
}

}  // namespace canvas
