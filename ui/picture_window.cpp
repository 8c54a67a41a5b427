/*
 * Lays out, zooms, scrolls and paints framed picture views and keeps them in a front-to-back list.
 * Layout turns the outer rectangle, the zoom and the canvas size into the view, the bar flags and
 * a clamped scroll position, so zoom and frame changes run through it again. Scroll positions are
 * zoomed pixels, which CanvasArea converts to canvas pixels for painting. List operations that
 * change the front end in activate, which sets the current picture before it calls onActivate.
 */
#include "ui/picture_window.h"

#include <algorithm>
#include <cstdio>

#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/stretch.h"
#include "ui/text_render.h"

namespace ui {

namespace {

constexpr uint32_t kBodyColour = 0xDAAAAAC0;   // RGB (170, 170, 192), alpha 218
constexpr uint32_t kTitleColour = 0xFF40709C;  // RGB (64, 112, 156)
constexpr uint32_t kGreyTitle = 0xFF808080;
constexpr uint32_t kTitleText = 0xFFFFFF;
constexpr int kTitleStrip = 19;
constexpr int kFramelessRise = 50;

}  // namespace

PictureWindow::PictureWindow(picture::Picture* picture, base::Rect bounds) : picture_(picture) {
  // Set before Layout, which returns without storing anything when a side is under 101 pixels.
  bounds_ = framed_ = bounds;
  Layout(bounds);
}

PictureWindow::~PictureWindow() {
  // The current picture is cleared before the delete so that it does not keep pointing at freed
  // memory.
  if (picture::CurrentPicture() == picture_) picture::SetCurrentPicture(nullptr);
  delete picture_;
}

base::Size PictureWindow::CanvasSize() const {
  return picture_ ? base::Size{picture_->width, picture_->height} : base::Size{};
}

base::Size PictureWindow::ZoomedSize() const {
  const base::Size c = CanvasSize();
  return {c.width * zoomPercent() / 100, c.height * zoomPercent() / 100};
}

// Scroll and view are zoomed pixels, so both are scaled by 100 / zoom: at 200 %, scroll 50 and a
// view 300 wide give canvas left 25 and width 150.
base::Rect PictureWindow::CanvasArea() const {
  const base::Size z = ZoomedSize();
  const int w = std::min(view_.width(), z.width), h = std::min(view_.height(), z.height);
  const int p = zoomPercent();
  return base::Rect::Sized(scroll_.x * 100 / p, scroll_.y * 100 / p, w * 100 / p, h * 100 / p);
}

std::string PictureWindow::Title() const {
  char bracket[16];
  std::snprintf(bracket, sizeof bracket, "   [%d%%]", zoomPercent());
  const std::string name = picture_ && !picture_->fileName.empty() ? picture_->fileName : "Untitled";
  return name + bracket;
}

bool PictureWindow::Layout(base::Rect r) {
  if (frameless_) {
    // The passed rectangle is ignored here. A zoomed picture 1000 wide on a 1920 screen starts at
    // x 460, and the view equals the bounds, so nothing scrolls.
    const base::Size z = ZoomedSize();
    r = base::Rect::Sized((screenWidth_ - z.width) / 2, -kFramelessRise, z.width, z.height);
    bounds_ = view_ = r;
    hBar_ = vBar_ = false;
    scroll_ = {};
    return true;
  }
  if (r.width() < kMinWindowSide || r.height() < kMinWindowSide) return false;
  bounds_ = r;
  laidOut_ = CanvasSize();
  const base::Size z = ZoomedSize();
  int vw = r.width() - 2 * kWindowBorder, vh = r.height() - kTitleArea - kWindowBorder;
  hBar_ = vBar_ = false;
  // A 306 by 325 window has 300 by 300 inside. A zoomed picture of 290 by 310 needs the vertical
  // bar, which narrows the view to 280; the second pass then finds 290 too wide and adds the
  // horizontal bar.
  for (int pass = 0; pass < 2; ++pass) {  // one bar may call for the other
    if (!hBar_ && z.width > vw) { hBar_ = true; vh -= kScrollBarThickness; }
    if (!vBar_ && z.height > vh) { vBar_ = true; vw -= kScrollBarThickness; }
  }
  vw = std::max(vw, 0);
  vh = std::max(vh, 0);
  // A picture smaller than the view sits in its middle.
  const int w = std::min(vw, z.width), h = std::min(vh, z.height);
  view_ = base::Rect::Sized(r.left + kWindowBorder + (vw - w) / 2, r.top + kTitleArea + (vh - h) / 2,
                            w, h);
  // Clamps the old position again; it must follow the new view_, which sets the upper limit.
  ScrollTo(scroll_.x, scroll_.y);
  return true;
}

void PictureWindow::MoveBy(int dx, int dy) {
  bounds_ = bounds_.Offset(dx, dy);
  view_ = view_.Offset(dx, dy);
  if (!frameless_) framed_ = bounds_;
}

// Stepping past either end of the zoom table changes nothing. The centre is taken before zoom_
// changes, since CanvasArea depends on it. For a 1000-pixel picture in a 400-pixel view at 100 %,
// scroll 300 puts the centre at 500; at 150 % the new scroll is 750 - 200 = 550.
void PictureWindow::setZoom(int index) {
  const int z = std::clamp(index, 0, kZoomCount - 1);
  if (z == zoom_) return;
  // Keep the centre of the view where it was on the canvas.
  const base::Rect a = CanvasArea();
  const int cx = a.left + a.width() / 2, cy = a.top + a.height() / 2;
  zoom_ = z;
  Layout(bounds_);
  ScrollTo(cx * zoomPercent() / 100 - view_.width() / 2, cy * zoomPercent() / 100 - view_.height() / 2);
}

// Steps down from 100 % until no bar is needed. With room for 300 pixels, a side of 900 tries 900,
// 675 and 450 and stops at 225, that is 25 %. At 10 % it stops even if bars remain.
void PictureWindow::Fit() {
  zoom_ = kZoomActual;
  Layout(bounds_);
  while (zoom_ > 0 && (hBar_ || vBar_)) {
    --zoom_;
    Layout(bounds_);
  }
  const base::Size z = ZoomedSize();
  ScrollTo((z.width - view_.width()) / 2, (z.height - view_.height()) / 2);
}

void PictureWindow::ZoomIn() { setZoom(zoom_ + 1); }
void PictureWindow::ZoomOut() { setZoom(zoom_ - 1); }
void PictureWindow::ZoomReset() { setZoom(kZoomActual); }

void PictureWindow::ScrollTo(int x, int y) {
  const base::Size z = ZoomedSize();
  scroll_.x = std::clamp(x, 0, std::max(0, z.width - view_.width()));
  scroll_.y = std::clamp(y, 0, std::max(0, z.height - view_.height()));
}

void PictureWindow::SetFrameless(bool on, int screenWidth) {
  if (on == frameless_) return;
  screenWidth_ = screenWidth;
  // Layout overwrites bounds_ in frameless mode, so the framed rectangle is saved first;
  // frameless_ must change before Layout, which branches on it.
  if (on) framed_ = bounds_;
  frameless_ = on;
  Layout(on ? bounds_ : framed_);
}

bool PictureWindow::InTitle(base::Point p) const {
  return !frameless_ && base::Rect::Sized(bounds_.left, bounds_.top, bounds_.width(), kTitleStrip).Contains(p);
}

void PictureWindow::Paint(imaging::Raster* target, const base::Rect& dirty, bool front) const {
  const base::Rect clip = dirty.Intersect(bounds_);
  if (clip.empty()) return;
  const imaging::Raster* c = picture_ ? picture_->composite.get() : nullptr;
  if (!frameless_) {
    // The body around the view (under it too while there is no picture).
    const base::Rect& b = bounds_;
    // Without a picture the view collapses to an empty rectangle at the bottom left, so the first
    // band covers the whole window and the other three are empty.
    const base::Rect v = c ? view_ : base::Rect{b.left, b.bottom, b.left, b.bottom};
    const base::Rect around[] = {{b.left, b.top, b.right, v.top},
                                 {b.left, v.top, v.left, v.bottom},
                                 {v.right, v.top, b.right, v.bottom},
                                 {b.left, std::max(v.bottom, v.top), b.right, b.bottom}};
    for (const base::Rect& a : around) {
      const base::Rect r = a.Intersect(clip);
      if (!r.empty()) imaging::alphaBlockSet(target, r.left, r.top, r.width(), r.height(), kBodyColour, 0);
    }
    const base::Rect strip =
        base::Rect::Sized(bounds_.left, bounds_.top, bounds_.width(), kTitleStrip).Intersect(clip);
    if (!strip.empty())
      imaging::BlockSet(target, strip.left, strip.top, strip.width(), strip.height(),
                        front ? kTitleColour : kGreyTitle);
    DrawTextIntoRaster(target, bounds_.left + 10, bounds_.top + 2, Title(), ToolkitFont(12),
                       kTitleText, clip);
  }
  if (!c) return;
  const base::Rect a = CanvasArea();
  const base::Size z = ZoomedSize();
  const int w = std::min(view_.width(), z.width), h = std::min(view_.height(), z.height);
  if (zoomPercent() == 100)
    imaging::BlockCopy(target, view_.left, view_.top, w, h, c, a.left, a.top, 255);
  else
    imaging::BlockRapidStretch(target, view_.left, view_.top, w, h, c, a.left, a.top, a.width(),
                               a.height());
}

// ---- The list ---------------------------------------------------------------

PictureWindow* PictureWindowList::Open(picture::Picture* picture, base::Rect bounds) {
  auto w = std::make_unique<PictureWindow>(picture, bounds);
  if (frameless_) w->SetFrameless(true, screenWidth_);
  PictureWindow* raw = w.get();
  windows_.insert(windows_.begin(), std::move(w));
  activate();
  return raw;
}

// A window that is not in the list counts as closed. The destructor clears the current picture if
// it was this window's, so activate must come after it to install the next front.
bool PictureWindowList::Close(PictureWindow* window, const Ask& ask) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const auto& w) { return w.get() == window; });
  if (it == windows_.end()) return true;
  if (ask && !ask(window->picture())) return false;
  const bool wasFront = it == windows_.begin();
  std::unique_ptr<PictureWindow> closing = std::move(*it);
  windows_.erase(it);
  closing.reset();
  if (wasFront) activate();
  return true;
}

// Windows closed before a refusal stay closed.
bool PictureWindowList::CloseAll(const Ask& ask) {
  while (!windows_.empty())
    if (!Close(Front(), ask)) return false;
  return true;
}

void PictureWindowList::BringToFront(PictureWindow* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const auto& w) { return w.get() == window; });
  if (it == windows_.end()) return;
  // Moves one window and keeps the order of the rest: A B C with C chosen becomes C A B.
  std::rotate(windows_.begin(), it, it + 1);
  activate();
}

void PictureWindowList::Cycle(bool forward) {
  if (windows_.size() < 2) return;
  // From A B C, forward gives C A B and backward gives B C A.
  if (forward)
    std::rotate(windows_.begin(), windows_.end() - 1, windows_.end());
  else
    std::rotate(windows_.begin(), windows_.begin() + 1, windows_.end());
  activate();
}

PictureWindow* PictureWindowList::WindowAt(base::Point p) const {
  if (frameless_) return Front() && Front()->bounds().Contains(p) ? Front() : nullptr;
  for (const auto& w : windows_)
    if (w->bounds().Contains(p)) return w.get();
  return nullptr;
}

PictureWindow* PictureWindowList::WindowOf(const picture::Picture* picture) const {
  for (const auto& w : windows_)
    if (w->picture() == picture) return w.get();
  return nullptr;
}

void PictureWindowList::SetFrameless(bool on, int screenWidth) {
  // Stored so that Open can apply the mode to windows opened later.
  frameless_ = on;
  screenWidth_ = screenWidth;
  for (const auto& w : windows_) w->SetFrameless(on, screenWidth);
  activate();
}

void PictureWindowList::activate() {
  PictureWindow* front = Front();
  picture::SetCurrentPicture(front ? front->picture() : nullptr);
  if (onActivate) onActivate(front);
}

}  // namespace ui
