// The preview pad: shows a picture (over a grey-and-white checkerboard where
// it is transparent) and reports the pointer for panning: 200 on a press,
// 202 while dragging, 201 on the release, with the packed position.
#pragma once

#include "imaging/raster.h"
#include "ui/control.h"

namespace ui {

constexpr int kCheckerSquare = 8;

class PreviewPad : public virtual Control {
 public:
  // The image is lent by the dialog.
  PreviewPad(int32_t commandId, const base::Rect& bounds, const imaging::Raster* image);
  void SetImage(const imaging::Raster* image);
  const imaging::Raster* image() const { return image_; }
  bool pressed() const { return pressed_; }

  int OnLeftPress(const PointerEvent& event) override;
  int OnLeftRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  imaging::RasterPtr backdrop_;
  const imaging::Raster* image_;
  bool pressed_ = false;
};

// A w x h 24-bit checkerboard of white and (192, 192, 192) squares.
imaging::Raster* MakeCheckerboard(int w, int h, int square);

}  // namespace ui
