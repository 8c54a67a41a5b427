// A box that shows one colour with a light top-left and dark bottom-right
// edge; a click on it only beeps.
#pragma once

#include <cstdint>

#include "ui/control.h"

namespace ui {

class ColourSwatch : public virtual Control {
 public:
  // colour: a colour word (red in bits 0-7).
  ColourSwatch(int32_t commandId, const base::Rect& bounds, uint32_t colour);
  // Stores the colour; the caller redraws.
  void SetColour(uint32_t colour) { colour_ = colour; }
  uint32_t colour() const { return colour_; }
  int32_t GetValue() const override { return static_cast<int32_t>(colour_); }

  int OnLeftPress(const PointerEvent& event) override;
  // A click beeps.
  int OnLeftRelease(const PointerEvent& event) override;
  // Taken while pressed.
  int OnPointerMove(const PointerEvent& event) override;
  int Notify(ControlEvent, int32_t) override { return 0; }
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  bool pressed_ = false;
  uint32_t colour_;
};

// The 32-bit opaque pixel word (alpha, red, green, blue from the top) of a
// colour word.
inline uint32_t PixelWord(uint32_t colour) {
  return 0xFF000000u | ((colour & 255) << 16) | (colour & 0xFF00) | ((colour >> 16) & 255);
}

// Fills rect clipped to clip and the target with an opaque colour word.
void FillRect(imaging::Raster* target, const base::Rect& rect, uint32_t colour,
              const base::Rect& clip);

}  // namespace ui
