#include "ui/slider.h"

#include <algorithm>
#include <cstdio>

#include "imaging/fill.h"
#include "ui/box_drawing.h"
#include "ui/text_render.h"

namespace ui {

namespace {

constexpr int kNumberHeight = 15;
constexpr int kMadeTrackThickness = 3;
constexpr uint32_t kTrackGrey = 0xFF808080u;

int32_t StepOf(int32_t minimum, int32_t maximum) {
  const int64_t span = static_cast<int64_t>(maximum) - minimum;
  return span < 11 ? 1 : static_cast<int32_t>(span / 10);
}

}  // namespace

Slider::Slider(SliderKind kind, int32_t id, const base::Rect& r, const SkinImage* thumb,
               const SkinImage* track, int32_t value, int32_t minimum, int32_t maximum,
               const std::string& hint, bool showNumber)
    : Control(r),
      kind_(kind),
      value_(value),
      minimum_(minimum),
      maximum_(std::max(maximum, minimum + 1)),
      thumb_(thumb),
      track_(track),
      showNumber_(showNumber),
      fontSize_(kind == SliderKind::kHorizontal ? kSliderFontSize : kVerticalSliderFontSize),
      hint_(LimitText(hint, kSliderHintLimit)) {
  commandId = id;
  step_ = StepOf(minimum_, maximum_);
  value_ = std::clamp(value_, minimum_, maximum_);
  if (!track_) MakeTrack();
  RenderNumber();
}

Slider::Slider(int32_t id, const base::Rect& r, uint32_t thumbColour, uint32_t trackColour,
               int32_t value, int32_t minimum, int32_t maximum, const std::string& hint,
               bool showNumber)
    : Slider(SliderKind::kScrollBar, id, r, nullptr, nullptr, value, minimum, maximum, hint,
             showNumber) {
  MakeScrollBarImages(thumbColour, trackColour);
}

Slider::~Slider() { hover_.Stop(); }

int Slider::TrackLength() const {
  const int extent = vertical() ? bounds.height() : bounds.width();
  return showNumber_ ? extent - kSliderNumberLength : extent;
}

int Slider::ThumbLength() const {
  if (!thumb_) return 0;
  return vertical() ? thumb_->height : thumb_->width;
}

int Slider::ThumbStart() const {
  const int64_t free = TrackLength() - ThumbLength();
  return Start() + 1 +
         static_cast<int>(free * (static_cast<int64_t>(value_) - minimum_) /
                          (static_cast<int64_t>(maximum_) - minimum_));
}

base::Rect Slider::ThumbRect() const {
  const int s = ThumbStart(), len = ThumbLength();
  if (vertical()) return {bounds.left, s, bounds.right, s + len};
  return {s, bounds.top, s + len, bounds.bottom};
}

base::Rect Slider::TrackArea() const {
  base::Rect r = bounds;
  (vertical() ? r.bottom : r.right) = Start() + TrackLength();
  return r;
}

void Slider::MakeTrack() {
  const int length = TrackLength();
  if (length <= 0) return;
  const int w = vertical() ? kMadeTrackThickness : length;
  const int h = vertical() ? length : kMadeTrackThickness;
  ownedTrack_.reset(imaging::NewRGBAPic(w, h));
  if (!ownedTrack_) return;
  const int inset = ThumbLength() / 2, run = length - 2 * inset;
  const uint32_t lines[kMadeTrackThickness] = {kTrackGrey, kBlackWord, kWhiteWord};
  for (int i = 0; i < kMadeTrackThickness && run > 0; ++i) {
    if (vertical())
      imaging::alphaBlockSet(ownedTrack_.get(), i, inset, 1, run, lines[i], 1);
    else
      imaging::alphaBlockSet(ownedTrack_.get(), inset, i, run, 1, lines[i], 1);
  }
  track_ = ownedTrack_.get();
}

void Slider::MakeScrollBarImages(uint32_t thumbColour, uint32_t trackColour) {
  ownedTrack_.reset(MakeEdgedBox(bounds.width(), TrackLength(), trackColour, kBlackWord,
                                 kWhiteWord));
  ownedThumb_.reset(MakeEdgedBox(bounds.width() - 4, bounds.width() - 4, thumbColour, kBlackWord,
                                 kWhiteWord));
  track_ = ownedTrack_.get();
  thumb_ = ownedThumb_.get();
}

void Slider::RenderNumber() {
  if (!showNumber_) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value_);
  number_.reset(RenderText(text, kSliderNumberLength, kNumberHeight, ToolkitFont(fontSize_),
                           0xFFFFFF, text::kTextWordWrap));
}

void Slider::SetValue(int32_t value) {
  value_ = std::clamp(value, minimum_, maximum_);
  RenderNumber();
  Redraw();
}

void Slider::SetRange(int32_t minimum, int32_t maximum) {
  minimum_ = minimum;
  maximum_ = std::max(maximum, minimum + 1);
  step_ = StepOf(minimum_, maximum_);
  SetValue(value_);
}

void Slider::Report(int code) {
  lastReported_ = value_;
  Notify(MakeEvent(code, commandId), value_);
}

void Slider::Redraw() {
  if (!vertical()) {
    Control::Redraw();
    return;
  }
  base::Rect window;
  GetWindowBounds(&window);
  const int half = ThumbLength() / 2;
  window.top -= half;
  window.bottom += half;
  RecomposeVisible(window);
}

int Slider::OnLeftPress(const PointerEvent& e) {
  const base::Point p = e.at;
  if (!enabled || !AcceptsMouse() || !TrackArea().Contains(p)) return 0;
  const base::Rect thumb = ThumbRect();
  if (thumb.Contains(p)) {
    dragging_ = true;
    dragStart_ = Along(p);
    dragStartValue_ = value_;
    exact_ = value_;
    hover_.Stop();
    Report(kEventDragStarted);
  } else {
    const int64_t moved = static_cast<int64_t>(value_) + (Along(p) < Along({thumb.left, thumb.top})
                                                             ? -step_
                                                             : step_);
    value_ = static_cast<int32_t>(std::clamp<int64_t>(moved, minimum_, maximum_));
    RenderNumber();
    Report(kEventValueSet);
  }
  Redraw();
  TakeCapture();
  return 1;
}

int Slider::OnPointerMove(const PointerEvent& e) {
  const base::Point p = e.at;
  if (!dragging_) {
    if (!AcceptsMouse()) return 0;
    const bool inside = enabled && HitTest(p);
    if (inside) Pointer().SetPointer(kNormalPointer);
    return hover_.Move(inside, hint_) ? 1 : 0;
  }
  const int free = std::max(1, TrackLength() - ThumbLength());
  exact_ = dragStartValue_ + static_cast<double>(Along(p) - dragStart_) *
                                 (static_cast<double>(maximum_) - minimum_) / free;
  exact_ = std::clamp(exact_, static_cast<double>(minimum_), static_cast<double>(maximum_));
  value_ = static_cast<int32_t>(exact_);
  if (value_ != lastReported_) {
    RenderNumber();
    Redraw();
    Report(kEventValueChanging);
    Pointer().SetPointer(kNormalPointer);
  }
  return 1;
}

int Slider::OnLeftRelease(const PointerEvent& e) {
  if (!enabled || !AcceptsMouse()) return 0;
  DropCapture();
  if (!dragging_) return HitTest(e.at) ? 1 : 0;
  const uint64_t now = NowMs();
  const bool quick = released_ && now - lastDragRelease_ < kDoubleReleaseMs;
  dragging_ = false;
  released_ = true;
  lastDragRelease_ = now;
  if (quick) {
    OnLeftDoubleClick(e);
  } else {
    RenderNumber();
    Report(kEventDragEnded);
  }
  return 1;
}

int Slider::OnLeftDoubleClick(const PointerEvent& e) {
  return enabled && ThumbRect().Contains(e.at) ? 1 : 0;
}

int Slider::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void Slider::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  if (!visible) return;
  const bool grey = !enabled;
  if (track_) {
    const int x = vertical() ? origin.x + (bounds.width() - track_->width) / 2 : origin.x;
    const int y = vertical() ? origin.y : origin.y + (bounds.height() - track_->height) / 2;
    DrawSkin(target, x, y, track_, clip, grey);
  }
  if (thumb_) {
    const int along = ThumbStart() - Start();
    const int across = kind_ == SliderKind::kScrollBar ? 2 : 0;
    DrawSkin(target, origin.x + (vertical() ? across : along),
             origin.y + (vertical() ? along : across), thumb_, clip, grey);
  }
  if (number_) {
    const int length = TrackLength();
    if (vertical())
      DrawSkin(target, origin.x + (bounds.width() - kSliderNumberLength) / 2, origin.y + length,
               number_.get(), clip, grey);
    else
      DrawSkin(target, origin.x + length, origin.y + (bounds.height() - kNumberHeight) / 2,
               number_.get(), clip, grey);
  }
}

}  // namespace ui
