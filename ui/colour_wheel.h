// The colour wheel: a ring of hues around a square of lightness (growing
// upwards) and saturation (growing to the right) for the ring's hue. A press
// on the ring picks the hue, a press in the square the lightness and
// saturation; dragging follows the pointer. The dialog hears of every change
// through the functions it supplies.
#pragma once

#include <functional>

#include "adjust/colour_space.h"
#include "imaging/raster.h"
#include "ui/control.h"

namespace ui {

constexpr int kRingThickness = 10;
constexpr int kWheelDragSound = 108;
constexpr int kColourPickPointer = 107;

class ColourWheel : public virtual Control {
 public:
  using ColourChanged = std::function<void(uint32_t colour)>;
  using CurrentColour = std::function<uint32_t()>;
  using AfterChange = std::function<void(ColourWheel* wheel)>;

  // The outer radius is half the width; the colour starts as current().
  ColourWheel(const base::Rect& bounds, ColourChanged changed, CurrentColour current);
  void SetAfterChange(AfterChange after) { after_ = std::move(after); }
  // Shows a colour set elsewhere (no change is reported).
  void SetColour(uint32_t colour);

  int hue() const { return hue_; }
  int lightness() const { return lightness_; }
  int saturation() const { return saturation_; }
  uint32_t Colour() const { return adjust::HlsToRgb(hue_, lightness_, saturation_); }
  int radius() const { return radius_; }
  // The square in the wheel's own coordinates.
  base::Rect SquareRect() const;
  base::Point Centre() const { return {bounds.width() / 2, bounds.height() / 2}; }
  base::Point HueMarker() const { return hueMarker_; }
  base::Point SquareMarker() const { return squareMarker_; }

  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  int OnRightPress(const PointerEvent& event) override;
  int OnRightRelease(const PointerEvent& event) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  base::Point Local(base::Point p) const;  // relative to the top-left
  bool OnRing(base::Point local) const;
  void BuildRing();
  void BuildSquare();
  void PlaceMarkers();
  void TakeSquarePoint(base::Point local);
  void Changed();

  ColourChanged changed_;
  CurrentColour current_;
  AfterChange after_;
  imaging::RasterPtr ring_;
  imaging::RasterPtr square_;
  int radius_;
  int side_;
  int hue_ = 0;
  int lightness_ = 0;
  int saturation_ = 0;
  base::Point hueMarker_;
  base::Point squareMarker_;
  bool pressed_ = false;
  bool draggingSquare_ = false;
  bool rightPressed_ = false;
};

}  // namespace ui
