// Sliders: a thumb on a track that sets a whole number between a minimum and
// a maximum, horizontal, vertical, or as the self-drawn vertical scroll bar.
// A drag reports 103, then 102 for every new value, then 104; a click on the
// track beside the thumb moves one step and reports 100.
#pragma once

#include <string>

#include "imaging/raster.h"
#include "ui/control.h"
#include "ui/hint.h"
#include "ui/skin.h"

namespace ui {

enum class SliderKind { kHorizontal, kVertical, kScrollBar };

constexpr int kSliderNumberLength = 30;
constexpr int kDoubleReleaseMs = 300;
constexpr size_t kSliderHintLimit = 511;

class Slider : public virtual Control {
 public:
  // Horizontal or vertical, on a lent thumb and a lent track (none: the
  // slider makes its own three-line track). The maximum must exceed the minimum.
  Slider(SliderKind kind, int32_t commandId, const base::Rect& bounds, const SkinImage* thumb,
         const SkinImage* track, int32_t value, int32_t minimum, int32_t maximum,
         const std::string& hint, bool showNumber);
  // The vertical scroll bar: thumb and track boxes in the two colours.
  Slider(int32_t commandId, const base::Rect& bounds, uint32_t thumbColour, uint32_t trackColour,
         int32_t value, int32_t minimum, int32_t maximum, const std::string& hint,
         bool showNumber);
  ~Slider() override;

  // Stores the value (clamped) and redraws.
  void SetValue(int32_t value);
  // New limits (the scroll bar's range); the value is clamped into them.
  void SetRange(int32_t minimum, int32_t maximum);
  int32_t GetValue() const override { return value_; }
  int32_t minimum() const { return minimum_; }
  int32_t maximum() const { return maximum_; }
  int32_t step() const { return step_; }
  // A click on the track moves by step (a page for scroll bars).
  void SetStep(int32_t step) { step_ = step > 0 ? step : 1; }
  bool dragging() const { return dragging_; }
  // The thumb's rectangle in the parent's coordinates.
  base::Rect ThumbRect() const;
  // The track area presses must land in (the bounds less the number).
  base::Rect TrackArea() const;

  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnLeftDoubleClick(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;
  void Redraw() override;

 private:
  bool vertical() const { return kind_ != SliderKind::kHorizontal; }
  int Along(base::Point p) const { return vertical() ? p.y : p.x; }
  int Start() const { return vertical() ? bounds.top : bounds.left; }
  int TrackLength() const;
  int ThumbLength() const;
  int ThumbStart() const;
  void MakeTrack();
  void MakeScrollBarImages(uint32_t thumbColour, uint32_t trackColour);
  void RenderNumber();
  void Report(int code);

  SliderKind kind_;
  int32_t value_;
  int32_t minimum_;
  int32_t maximum_;
  int32_t step_ = 1;
  const SkinImage* thumb_ = nullptr;
  const SkinImage* track_ = nullptr;
  imaging::RasterPtr ownedThumb_;
  imaging::RasterPtr ownedTrack_;
  bool showNumber_;
  imaging::RasterPtr number_;
  int fontSize_;
  std::string hint_;
  HoverHint hover_;
  bool dragging_ = false;
  int dragStart_ = 0;
  int32_t dragStartValue_ = 0;
  double exact_ = 0;
  int32_t lastReported_ = 0;
  uint64_t lastDragRelease_ = 0;
  bool released_ = false;
};

}  // namespace ui
