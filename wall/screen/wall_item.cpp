/*
 * Draws one photo on the wall and turns pointer events into drags, menu requests and edit
 * requests. Presses and double clicks count only where HitTest finds enough alpha. A press takes
 * the capture and sets a flag, and that flag alone carries the gesture to its release. Menus and
 * editing are passed to owner_, which may be null.
 */
#include "wall/screen/wall_item.h"

#include "imaging/blit.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "ui/services.h"

namespace wall {

constexpr uint32_t kHitAlpha = 100;

WallItem::WallItem(base::Point at, const std::string& imagePath, const std::string& name,
                   WallItemOwner* owner)
    : Control(base::Rect{at.x, at.y, at.x, at.y}),
      image_(imaging::NU_GetBITMAPFile(imagePath.c_str())),
      imagePath_(imagePath),
      name_(name),
      owner_(owner) {
  if (image_) bounds = {at.x, at.y, at.x + image_->width, at.y + image_->height};
}

bool WallItem::HitTest(base::Point p) const {
  if (!image_ || !Control::HitTest(p)) return false;
  const int x = p.x - bounds.left, y = p.y - bounds.top;
  // The top byte is the alpha: 100 misses, 101 hits.
  return (imaging::GetMyPixel(image_.get(), x, y) >> 24) > kHitAlpha;
}

int WallItem::OnLeftPress(const ui::PointerEvent& e) {
  if (!HitTest(e.at)) return 0;
  // An item at (100, 80) pressed at (130, 90) keeps the offset (30, 10), so a move to (150, 95)
  // puts it at (120, 85).
  dragOffset_ = {e.at.x - bounds.left, e.at.y - bounds.top};
  dragging_ = true;
  TakeCapture();
  return 1;
}

int WallItem::OnPointerMove(const ui::PointerEvent& e) {
  if (!dragging_) {
    if (!HitTest(e.at)) return 0;
    ui::Pointer().SetPointer(ui::kMovePointer);
    return 1;
  }
  const base::Rect old = bounds;
  const int x = e.at.x - dragOffset_.x, y = e.at.y - dragOffset_.y;
  bounds = {x, y, x + old.width(), y + old.height()};
  // Places that do not overlap are redrawn apart, since their union would also cover the wall
  // between them.
  if (old.Intersect(bounds).empty()) {
    ui::RecomposeVisible(old);
    ui::RecomposeVisible(bounds);
  } else {
    ui::RecomposeVisible(old.Union(bounds));
  }
  ui::Pointer().SetPointer(ui::kMovePointer);
  return 1;
}

int WallItem::OnLeftRelease(const ui::PointerEvent&) {
  if (!dragging_) return 0;
  DropCapture();
  dragging_ = false;
  return 1;
}

int WallItem::OnRightPress(const ui::PointerEvent& e) {
  if (!HitTest(e.at)) return 0;
  rightPressed_ = true;
  TakeCapture();
  return 1;
}

int WallItem::OnRightRelease(const ui::PointerEvent& e) {
  if (!rightPressed_) return 0;
  DropCapture();
  rightPressed_ = false;
  if (owner_) owner_->ItemMenu(this, e.at);
  return 1;
}

int WallItem::OnLeftDoubleClick(const ui::PointerEvent& e) {
  if (!HitTest(e.at)) return 0;
  if (owner_) owner_->EditItem(this);
  return 1;
}

void WallItem::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!image_) return;
  base::Rect r = base::Rect{origin.x, origin.y, origin.x + image_->width, origin.y + image_->height}
                     .Intersect(clip);
  if (r.empty()) return;
  // Clipping shifts the source as well: with origin x 100 and a clip starting at 130, copying
  // begins at image column 30.
  imaging::BlockCopy(target, r.left, r.top, r.width(), r.height(), image_.get(), r.left - origin.x,
                     r.top - origin.y, 255);
}

}  // namespace wall
