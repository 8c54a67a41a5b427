/*
 * Shows a lent picture in a fixed rectangle and turns the left button into a pan gesture. A press
 * takes the capture and sets pressed_, which makes moves and the release count even outside the
 * pad until the release clears it. Nothing here moves the picture: the steps go out through
 * Notify, and SetImage swaps the pointer and redraws.
 */
#include "ui/preview_pad.h"

#include "imaging/fill.h"
#include "ui/skin.h"

namespace ui {

imaging::Raster* MakeCheckerboard(int w, int h, int square) {
  // A square of 0 would divide by zero in the loops below, and they would not advance.
  if (!imaging::RasterSizeAllowed(w, h) || square <= 0) return nullptr;
  imaging::Raster* board = imaging::NewRGBPic(w, h);
  if (!board) return nullptr;
  imaging::BlockSet(board, 0, 0, w, h, 0xFFFFFF);
  // Grey starts one square in on even rows and at 0 on odd ones: with w 24 and square 8, row 0 is
  // grey at 8, row 1 at 0 and 16.
  for (int y = 0; y < h; y += square)
    for (int x = (y / square) % 2 ? 0 : square; x < w; x += 2 * square)
      imaging::BlockSet(board, x, y, square, square, 0xC0C0C0);
  return board;
}

PreviewPad::PreviewPad(int32_t id, const base::Rect& r, const imaging::Raster* image)
    : Control(r),
      backdrop_(MakeCheckerboard(r.width(), r.height(), kCheckerSquare)),
      image_(image) {
  commandId = id;
}

void PreviewPad::SetImage(const imaging::Raster* image) {
  image_ = image;
  Redraw();
}

int PreviewPad::OnLeftPress(const PointerEvent& e) {
  if (!AcceptsMouse() || !enabled || !HitTest(e.at)) return 0;
  TakeCapture();
  pressed_ = true;
  Notify(MakeEvent(kEventPadPressed, commandId), e.PackedPosition());
  return 1;
}

int PreviewPad::OnLeftRelease(const PointerEvent& e) {
  // A drag may end anywhere, so the hit test matters only when no press is pending.
  if (!pressed_ && !HitTest(e.at)) return 0;
  DropCapture();
  Pointer().SetPointer(kNormalPointer);
  pressed_ = false;
  Notify(MakeEvent(kEventPadReleased, commandId), e.PackedPosition());
  return 1;
}

int PreviewPad::OnPointerMove(const PointerEvent& e) {
  if (!pressed_ && !(AcceptsMouse() && HitTest(e.at))) return 0;
  Pointer().SetPointer(kMovePointer);
  if (pressed_) Notify(MakeEvent(kEventPadDragged, commandId), e.PackedPosition());
  return 1;
}

int PreviewPad::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void PreviewPad::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!enabled || !visible || !image_) return;
  // Keeps a picture larger than the pad inside the pad's own area.
  const base::Rect own = clip.Intersect({origin.x, origin.y, origin.x + bounds.width(),
                                    origin.y + bounds.height()});
  if (image_->hasAlpha()) DrawSkin(target, origin.x, origin.y, backdrop_.get(), own);
  DrawSkin(target, origin.x, origin.y, image_, own);
}

}  // namespace ui
