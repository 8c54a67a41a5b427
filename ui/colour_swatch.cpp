/*
 * Draws a bevelled colour box and tracks a press on it, and supplies the clipped FillRect that
 * other controls paint with. pressed_ links a press to its release, so the beep needs both on the
 * box.
 */
#include "ui/colour_swatch.h"

#include "imaging/fill.h"

namespace ui {

void FillRect(imaging::Raster* target, const base::Rect& rect, uint32_t colour,
              const base::Rect& clip) {
  if (!target) return;
  // Cutting to the raster's own size keeps the block write inside its pixels even when clip is
  // larger.
  base::Rect r = rect.Intersect(clip).Intersect({0, 0, target->width, target->height});
  if (r.empty()) return;
  imaging::BlockSet(target, r.left, r.top, r.width(), r.height(), PixelWord(colour));
}

ColourSwatch::ColourSwatch(int32_t id, const base::Rect& r, uint32_t colour) : Control(r), colour_(colour) {
  commandId = id;
}

int ColourSwatch::OnLeftPress(const PointerEvent& e) {
  if (!AcceptsMouse() || !enabled || !HitTest(e.at)) return 0;
  pressed_ = true;
  return 1;
}

int ColourSwatch::OnLeftRelease(const PointerEvent& e) {
  if (!AcceptsMouse()) return 0;
  // Capture is dropped before enabled is looked at, so a swatch disabled in mid-press still lets
  // go. A release over the box without a press is taken silently.
  DropCapture();
  const bool click = enabled && HitTest(e.at);
  if (click && pressed_) Sound().Beep();
  pressed_ = false;
  return click ? 1 : 0;
}

int ColourSwatch::OnPointerMove(const PointerEvent&) {
  return pressed_ && AcceptsMouse() && enabled ? 1 : 0;
}

void ColourSwatch::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  base::Rect box{origin.x, origin.y, origin.x + bounds.width(), origin.y + bounds.height()};
  if (box.empty()) return;
  FillRect(target, box, colour_, clip);
  constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;
  FillRect(target, {box.left, box.top, box.right, box.top + 1}, kWhite, clip);
  FillRect(target, {box.left, box.top, box.left + 1, box.bottom}, kWhite, clip);
  // The dark edges come last and so own the shared top-right and bottom-left corner pixels.
  FillRect(target, {box.right - 1, box.top, box.right, box.bottom}, kBlack, clip);
  FillRect(target, {box.left, box.bottom - 1, box.right, box.bottom}, kBlack, clip);
}

}  // namespace ui
