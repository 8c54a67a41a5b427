#include "ui/angle_dial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "imaging/fill.h"
#include "imaging/lines.h"
#include "ui/colour_swatch.h"
#include "ui/screen_angle.h"
#include "ui/skin.h"
#include "ui/text_render.h"

namespace ui {

namespace {

constexpr int kNumberWidth = 30;
constexpr int kNumberHeight = 12;
constexpr int kNumberFlags = text::kTextWordWrap | text::kTextRight;
constexpr uint32_t kBlack = 0;

}  // namespace

AngleDial::AngleDial(int32_t id, const base::Rect& r, int angle, uint32_t line, uint32_t disc)
    : Control(r),
      centre_{r.width() / 2, r.height() / 2},
      radius_(std::min(r.width(), r.height()) / 2),
      lineColour_(line),
      discColour_(disc) {
  commandId = id;
  if (imaging::RasterSizeAllowed(r.width(), r.height()))
    disc_.reset(imaging::NewRGBAPic(r.width(), r.height()));
  if (disc_) {
    const uint32_t word = PixelWord(discColour_);
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) {
        const int dx = x - centre_.x, dy = y - centre_.y;
        if (dx * dx + dy * dy <= radius_ * radius_)
          imaging::alphaBlockSet(disc_.get(), x, y, 1, 1, word, 1);
      }
  }
  Update(angle);
}

int AngleDial::AngleOfPoint(base::Point p) const {
  const int screen = PointerAngle({bounds.left + centre_.x, bounds.top + centre_.y}, p);
  return (540 - screen) % 360;
}

void AngleDial::Update(int angle) {
  angle_ = ((angle % 360) + 360) % 360;
  // Dial angle a lies at the screen angle 180 - a.
  lineEnd_ = PointAtAngle(centre_, 540 - angle_, radius_);
  char text[8];
  std::snprintf(text, sizeof text, "%d", (angle_ + 180) % 360);
  number_.reset(RenderText(text, kNumberWidth, kNumberHeight, ToolkitFont(12), 0xFFFFFF,
                           kNumberFlags));
}

void AngleDial::SetAngle(int angle) {
  Update(angle);
  Redraw();
}

bool AngleDial::HitTest(base::Point p) const {
  if (!bounds.Contains(p)) return false;
  const int dx = p.x - bounds.left - centre_.x, dy = p.y - bounds.top - centre_.y;
  return dx * dx + dy * dy <= radius_ * radius_;
}

int AngleDial::OnLeftPress(const PointerEvent& e) {
  const base::Point p = e.at;
  if (!AcceptsMouse() || !enabled || !HitTest(p)) return 0;
  TakeCapture();
  pressed_ = true;
  SetAngle(AngleOfPoint(p));
  Notify(MakeEvent(kEventDialPressed, commandId), angle_);
  return 1;
}

int AngleDial::OnPointerMove(const PointerEvent& e) {
  if (!pressed_) return 0;
  SetAngle(AngleOfPoint(e.at));
  Notify(MakeEvent(kEventDialDragged, commandId), angle_);
  return 1;
}

int AngleDial::OnLeftRelease(const PointerEvent& e) {
  if (!pressed_) return 0;
  pressed_ = false;
  DropCapture();
  Pointer().SetPointer(kNormalPointer);
  SetAngle(AngleOfPoint(e.at));
  Notify(MakeEvent(kEventDialReleased, commandId), angle_);
  return 1;
}

int AngleDial::OnRightPress(const PointerEvent& e) {
  return AcceptsMouse() && HitTest(e.at) ? 1 : 0;
}
int AngleDial::OnRightRelease(const PointerEvent& e) {
  return AngleDial::OnRightPress(e);
}

int AngleDial::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void AngleDial::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!visible || !target) return;
  DrawSkin(target, origin.x, origin.y, disc_.get(), clip, !enabled);
  const uint32_t line = PixelWord(enabled ? lineColour_ : kBlack);
  imaging::ZeroAlphaLine(target, origin.x + centre_.x, origin.y + centre_.y, origin.x + lineEnd_.x,
                         origin.y + lineEnd_.y, line, clip.left, clip.top, clip.width(),
                         clip.height());
  DrawSkin(target, origin.x + bounds.width() - kNumberWidth,
           origin.y + bounds.height() - kNumberHeight, number_.get(), clip);
}

}  // namespace ui
