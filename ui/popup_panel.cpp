/*
 * Draws a movable panel, passes input to the child controls inside it and drags it by its title
 * strip. The background is a loaded skin or a generated box with a soft shadow, and its alpha also
 * decides which points HitTest accepts. Except during a drag, pointer events go to the children
 * first, in panel coordinates, and the panel acts on what they leave. While SetChildren has busy_
 * set, painting and pointer input are refused.
 */
#include "ui/popup_panel.h"

#include <algorithm>
#include <vector>

#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "ui/skin.h"

namespace ui {

namespace {

constexpr int kShadowRadius = 5;
constexpr uint32_t kShadowColour = 40u | (40u << 8) | (40u << 16);
constexpr int kPanelHitAlpha = 10;

// The colour word has red in its low byte, the result has blue there: 0x00112233 becomes
// 0xFF332211.
uint32_t Opaque(uint32_t colourWord) {
  uint32_t r = colourWord & 255, g = (colourWord >> 8) & 255, b = (colourWord >> 16) & 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// One-pixel light bevel along the top and left, dark along the right and
// bottom, one pixel inside rect.
void Bevel(imaging::Raster* r, const base::Rect& rect) {
  if (rect.width() < 3 || rect.height() < 3) return;
  const uint32_t white = 0xFFFFFFFFu, black = 0xFF000000u;
  imaging::alphaBlockSet(r, rect.left + 1, rect.top + 1, rect.width() - 2, 1, white, 1);
  imaging::alphaBlockSet(r, rect.left + 1, rect.top + 1, 1, rect.height() - 2, white, 1);
  imaging::alphaBlockSet(r, rect.right - 2, rect.top + 1, 1, rect.height() - 2, black, 1);
  imaging::alphaBlockSet(r, rect.left + 1, rect.bottom - 2, rect.width() - 2, 1, black, 1);
}

}  // namespace

// The caller owns the returned raster. Null comes back for a null image, a negative radius, a size
// that is not allowed or a failed allocation.
imaging::Raster* SurroundWithSoftShadow(const imaging::Raster* image, int radius, uint32_t colour) {
  if (!image || radius < 0) return nullptr;
  const int w = image->width + 2 * radius, h = image->height + 2 * radius;
  if (!imaging::RasterSizeAllowed(w, h)) return nullptr;
  imaging::Raster* out = imaging::NewRGBAPic(w, h);
  if (!out) return nullptr;
  // Coverage of the image placed in the middle, blurred with a box of
  // (2 radius + 1) squared, at half strength.
  std::vector<int> cover(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      cover[static_cast<size_t>(y + radius) * w + x + radius] =
          image->hasAlpha() ? image->pixel(x, y)[3] : 255;
  std::vector<int> rows(cover.size(), 0);
  for (int y = 0; y < h; ++y) {
    int sum = 0;
    // A running sum: the cell entering at x + radius is added and the one leaving at x - radius -
    // 1 subtracted. Starting at -radius fills the window before x reaches 0.
    for (int x = -radius; x < w + radius; ++x) {
      if (x + radius < w) sum += cover[static_cast<size_t>(y) * w + x + radius];
      if (x - radius - 1 >= 0) sum -= cover[static_cast<size_t>(y) * w + x - radius - 1];
      if (x >= 0 && x < w) rows[static_cast<size_t>(y) * w + x] = sum;
    }
  }
  const int area = (2 * radius + 1) * (2 * radius + 1);
  const uint32_t rgb = Opaque(colour) & 0xFFFFFFu;
  for (int x = 0; x < w; ++x) {
    int sum = 0;
    for (int y = -radius; y < h + radius; ++y) {
      if (y + radius < h) sum += rows[static_cast<size_t>(y + radius) * w + x];
      if (y - radius - 1 >= 0) sum -= rows[static_cast<size_t>(y - radius - 1) * w + x];
      if (y >= 0 && y < h) {
        // Both passes keep undivided sums, so one division by the area gives the average, and the
        // next halves it. With radius 5 the area is 121: full coverage gives 30855 / 121 / 2 =
        // 127, while a corner that reaches one opaque image pixel gives 255 / 121 / 2 = 1.
        uint32_t a = static_cast<uint32_t>(sum / area / 2);
        if (a) imaging::alphaBlockSet(out, x, y, 1, 1, (a << 24) | rgb, 1);
      }
    }
  }
  imaging::BlockCopy(out, radius, radius, image->width, image->height, image, 0, 0, 255);
  return out;
}

PopupPanel::PopupPanel(const base::Rect& r, const base::Rect& drag, const std::string& skinPath)
    : Control(r), dragStrip_(drag), designBounds_(r) {
  background_.reset(LoadSkin(skinPath));
}

PopupPanel::PopupPanel(const base::Rect& r, const base::Rect& drag, uint32_t body, uint32_t title,
                       int opacity, int kind)
    : Control(r), opacity_(opacity), dragStrip_(drag), designBounds_(r), bodyColour_(body),
      titleColour_(title) {
  // Opacity 0 leaves the panel without a background: HitTest then fails everywhere and Paint draws
  // the children alone.
  if (opacity_ != 0) GenerateBackground(kind);
}

PopupPanel::~PopupPanel() { SetChildren(nullptr, 0); }

void PopupPanel::GenerateBackground(int kind) {
  const int w = bounds.width(), h = bounds.height();
  if (!imaging::RasterSizeAllowed(w, h)) return;
  imaging::RasterPtr box(imaging::NewRGBAPic(w, h));
  if (!box) return;
  const base::Rect all{0, 0, w, h};
  base::Rect strip = dragStrip_.Intersect(all);
  if (kind == kPanelPlain) {
    imaging::alphaBlockSet(box.get(), 0, 0, w, h, Opaque(bodyColour_), 1);
    Bevel(box.get(), all);
    if (!strip.empty()) {
      imaging::alphaBlockSet(box.get(), strip.left, strip.top, strip.width(), strip.height(),
                    Opaque(titleColour_), 1);
      Bevel(box.get(), strip);
    }
  } else {
    const int top = strip.empty() ? 0 : strip.bottom;
    imaging::alphaBlockSet(box.get(), 0, top, w, h - top, Opaque(bodyColour_), 1);
    Bevel(box.get(), base::Rect{0, top, w, h});
    if (!strip.empty()) DrawThreeSlice(box.get(), strip, Skins().HorizontalBar(), all);
  }
  imaging::Raster* shadowed = SurroundWithSoftShadow(box.get(), kShadowRadius, kShadowColour);
  // Without a shadow the bare box serves and the bounds stay as requested.
  if (!shadowed) {
    background_ = std::move(box);
    return;
  }
  background_.reset(shadowed);
  // The raster now includes the shadow, so a 200 by 100 panel gets bounds of 210 by 110. The
  // top-left corner stays, and designBounds_ keeps the requested rectangle.
  bounds.right = bounds.left + shadowed->width;
  bounds.bottom = bounds.top + shadowed->height;
}

// Nearly transparent pixels, alpha 10 or less, do not count as panel, so a press there can go to
// what lies behind. A background without alpha is hit wherever it reaches.
bool PopupPanel::HitTest(base::Point p) const {
  if (!background_ || !bounds.Contains(p)) return false;
  const int x = p.x - bounds.left, y = p.y - bounds.top;
  if (x >= background_->width || y >= background_->height) return false;
  if (!background_->hasAlpha()) return true;
  return (imaging::GetMyPixel(background_.get(), x, y) >> 24) > kPanelHitAlpha;
}

bool PopupPanel::ChildHoldsCapture() const {
  for (Control* c : children_)
    if (c && c->HasCapture()) return true;
  return false;
}

bool PopupPanel::AcceptsMouse() const { return Control::AcceptsMouse() || ChildHoldsCapture(); }

void PopupPanel::SetNotifyHandler(NotifyHandler) {}

int PopupPanel::Notify(ControlEvent event, int32_t value) {
  if (handler_) return handler_(Screen().MainWindow(), event, value);
  return Router().Route(Screen().MainWindow(), event, value);
}

int PopupPanel::OnChar(WindowHandle window, uint32_t wParam, uint32_t lParam) {
  for (Control* c : children_)
    if (c && c->OnChar(window, wParam, lParam)) return 1;
  return 0;
}

int PopupPanel::OnKeyDown(WindowHandle window, uint32_t key, uint32_t flags) {
  for (Control* c : children_)
    if (c && c->OnKeyDown(window, key, flags)) return 1;
  return 0;
}

// The first child in the list is asked first, matching Paint, which draws the list backwards so
// that this child ends up on top.
int PopupPanel::OfferChildren(const PointerEvent& e) {
  const PointerEvent local = e.Within(bounds);
  for (Control* c : children_)
    if (c && c->OnPointer(local)) return 1;
  return 0;
}

int PopupPanel::OnPointer(const PointerEvent& e) {
  if (!enabled || busy_) return 0;
  return Control::OnPointer(e);
}

// A press on the bare panel is taken too, so an ObjectStack does not offer it to the objects
// below.
int PopupPanel::OnRightPress(const PointerEvent& e) {
  if (OfferChildren(e)) return 1;
  return HitTest(e.at) ? 1 : 0;
}

int PopupPanel::OnRightRelease(const PointerEvent& e) { return OfferChildren(e); }
int PopupPanel::OnLeftDoubleClick(const PointerEvent& e) { return OfferChildren(e); }

int PopupPanel::OnLeftPress(const PointerEvent& e) {
  if (OfferChildren(e)) return 1;
  if (!HitTest(e.at) || !AcceptsMouse()) return 0;
  base::Rect strip = dragStrip_.Offset(bounds.left, bounds.top);
  base::Point w = e.at;
  if (parent) parent->ParentPointToWindow(&w);
  base::Rect windowBounds;
  GetWindowBounds(&windowBounds);
  if (strip.Contains(e.at)) {
    dragging_ = true;
    // The grab point relative to the panel's corner: a press at (130, 58) on a panel at (100, 50)
    // gives (30, 8).
    dragOffset_ = {w.x - windowBounds.left, w.y - windowBounds.top};
    TakeCapture();
  }
  return 1;
}

void PopupPanel::MoveDuringDrag(base::Point pointer) {
  base::Rect oldWindow;
  GetWindowBounds(&oldWindow);
  // Measured from the panel's present place, so skipped moves leave no error: offset (30, 8),
  // panel at (100, 50) and pointer at (150, 60) give a shift of (20, 2).
  const int dx = pointer.x - dragOffset_.x - oldWindow.left;
  const int dy = pointer.y - dragOffset_.y - oldWindow.top;
  if (dx == 0 && dy == 0) return;
  bounds = bounds.Offset(dx, dy);
  base::Rect newWindow = oldWindow.Offset(dx, dy);
  base::Rect screen = Screen().ScreenRect();
  base::Rect a = oldWindow.Intersect(screen), b = newWindow.Intersect(screen);
  // Overlapping places are recomposed once as their union; after a far jump two separate
  // rectangles avoid redrawing the space between.
  if (!a.Intersect(b).empty()) {
    RecomposeVisible(a.Union(b));
  } else {
    RecomposeVisible(a);
    RecomposeVisible(b);
  }
}

// A drag does not move the panel while another control holds the capture.
bool PopupPanel::DragAllowed() const {
  const CaptureService& cap = CaptureService::Instance();
  return dragging_ && (!cap.Held() || HasCapture());
}

void PopupPanel::DragTo(base::Point p) {
  if (parent) parent->ParentPointToWindow(&p);
  MoveDuringDrag(p);
}

int PopupPanel::OnLeftRelease(const PointerEvent& e) {
  // The final position is applied before the capture is dropped, and the children do not see this
  // release.
  if (DragAllowed()) {
    DragTo(e.at);
    dragging_ = false;
    DropCapture();
    return 1;
  }
  DropCapture();
  if (OfferChildren(e)) return 1;
  return AcceptsMouse() ? HitTest(e.at) : 0;
}

int PopupPanel::OnPointerMove(const PointerEvent& e) {
  if (DragAllowed()) {
    DragTo(e.at);
    Pointer().SetPointer(kMovePointer);
    return 1;
  }
  int taken = 0;
  const PointerEvent local = e.Within(bounds);
  // Unlike a press, a move goes to every child even after one has taken it, so the others also
  // learn where the pointer is.
  for (Control* c : children_)
    if (c && c->OnPointer(local)) taken = 1;
  if (!AcceptsMouse()) return taken;
  if (taken) return 1;
  if (!HitTest(e.at)) return 0;
  Pointer().SetPointer(dragStrip_.Offset(bounds.left, bounds.top).Contains(e.at) ? kMovePointer
                                                                                 : kNormalPointer);
  return 1;
}

void PopupPanel::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!enabled || !visible || busy_) return;
  if (background_) DrawSkin(target, origin.x, origin.y, background_.get(), clip, false, opacity_);
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control* c = *it;
    if (c) c->Paint(target, base::Point{origin.x + c->bounds.left, origin.y + c->bounds.top}, clip);
  }
}

// Takes ownership of the new controls and deletes the old ones, so no control may be in both
// lists. Null entries keep their slot; a null array just empties the panel, as in the destructor.
void PopupPanel::SetChildren(Control* const* children, int count) {
  busy_ = true;
  for (Control* c : children_) delete c;
  children_.clear();
  for (int i = 0; i < count && children; ++i) {
    children_.push_back(children[i]);
    if (children[i]) children[i]->parent = this;
  }
  busy_ = false;
}

// The array belongs to the panel and holds until the next SetChildren; entries may be null.
Control* const* PopupPanel::GetChildren(int* count) const {
  *count = static_cast<int>(children_.size());
  return children_.data();
}

}  // namespace ui
