// The frame catalogue: an album against the main screen's right edge with
// only its tab showing. Touching the tab slides it out (timer 119, ten steps
// of 30 ms); leaving it slides it back. Its left page holds the category tree
// and the "export gallery" entry, its right page a 3 x 4 grid of the selected
// category's frame previews with the page buttons below. A click on a
// preview applies that frame to the current picture; dragging a preview onto
// a category of the tree moves the frame there.
//
// Keys while open: Left and Right (or Page Up and Page Down) turn the page,
// Up and Down select the category above or below, Escape closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas/category_tree_view.h"
#include "frames/catalogue_paging.h"
#include "frames/category_tree.h"
#include "frames/frame_list.h"
#include "picture/framing_session.h"
#include "ui/control.h"

namespace canvas {

constexpr int kCatalogueTimer = 119;
constexpr int kCataloguePrevious = 102;
constexpr int kCatalogueNext = 103;
constexpr int kCatalogueExport = 104;

class CataloguePanel : public ui::Control {
 public:
  enum Slide : int { kOpen = 0, kClosed = 1, kSliding = 2 };

  // Frames are applied through session to the current picture (a new one is
  // made when there is none). frameFolder empty: the user's frame folder.
  explicit CataloguePanel(picture::FramingSession* session, std::string frameFolder = {});
  ~CataloguePanel() override;

  // Where the closed album lies on a screen (client rectangle).
  static base::Rect ClosedBounds(const base::Rect& screen, base::Size album);
  // Reads the tree and the first category's frames; once, on the first opening.
  void Build();
  bool built() const { return tree_ != nullptr; }

  int slide() const { return slide_; }
  // Slides out or back; a slide under way turns back when asked the other way.
  void StartSlide(bool opening);
  // Out when closed (or closing), back otherwise (F9).
  void Toggle();
  // Runs the slide to its end at once (tests, benchmarks).
  void FinishSlide();
  void NextPage();
  void PreviousPage();
  // The selected category's frames changed: first page, recomposed.
  void Refresh();
  void SelectCategory(frames::CategoryNode* node);
  // Applies frame index of the list; false when it yields no frame.
  bool Apply(int index);
  // Exports the gallery into folder and tells the user; with none given the
  // user chooses it (starting at the default; without a dialog the default).
  bool ExportGallery(const std::string& folder = {});
  // The list index under a point in panel coordinates, or -1.
  int CellAt(base::Point p) const;
  // The page scroll bar's track (panel coordinates); shown while paged.
  static base::Rect ScrollTrack();
  // A cell's rectangle in panel coordinates (shown cells only).
  base::Rect CellRect(int index) const;
  base::Rect ExportRect() const;

  const std::vector<frames::FrameEntry>& frames() const { return frames_; }
  const frames::CataloguePaging& paging() const { return paging_; }
  CategoryTreeView* tree() const { return treeView_.get(); }
  frames::CategoryNode* root() const { return tree_.get(); }

  bool HitTest(base::Point p) const override;
  int OnPointer(const ui::PointerEvent& event) override;
  int OnKeyDown(ui::WindowHandle window, uint32_t key, uint32_t flags) override;
  int OnTimer(ui::WindowHandle window, int timerId, uint32_t lParam) override;
  void MoveTo(const base::Rect& r) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  int OnPress(base::Point p);
  int OnRelease(base::Point p);
  int OnMove(base::Point p);
  void Step();
  void SetLeft(int left);
  void PaintGrid(imaging::Raster* target, base::Point origin, const base::Rect& clip);
  void PaintControls(imaging::Raster* target, base::Point origin, const base::Rect& clip);
  // False when the user cancelled.
  static bool ChooseGalleryFolder(std::string* folder);
  void PaintScrollBar(imaging::Raster* target, base::Point origin, const base::Rect& clip);
  // The page scroll bar: the grid's offset in pixels and the thumb.
  int ScrollOffset() const { return dragging_ ? dragValue_ : paging_.scrollValue(); }
  base::Rect ThumbRect() const;
  int OnScrollPress(base::Point p);
  void DragThumb(int x);
  void EndThumbDrag();

  picture::FramingSession* session_;
  std::string frameFolder_;
  imaging::RasterPtr album_, hint_, prevUp_, prevDown_, nextUp_, nextDown_;
  std::unique_ptr<frames::CategoryNode> tree_;
  std::unique_ptr<CategoryTreeView> treeView_;
  std::vector<frames::FrameEntry> frames_;
  frames::CataloguePaging paging_;
  int slide_ = kClosed;
  bool opening_ = false;
  int step_ = 0;
  int pressedCell_ = -1;
  int pressedButton_ = 0;  // 102 or 103 while held
  int hoverCell_ = -1;
  bool dragging_ = false;  // the scroll bar's thumb
  int dragValue_ = 0;
  int dragGrip_ = 0;  // pointer x minus the thumb's left
};

}  // namespace canvas
