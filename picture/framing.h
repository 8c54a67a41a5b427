// Framing's vocabulary: the two targets (photo and frame), the panel's two
// modes, the panel as framing sees it, and the hit tests on frame and photo.
// The frame is the layer at position 0, the photo the layer at position 1;
// the framed group follows the frame. The operations are those of a
// FramingSession (picture/framing_session.h).
#pragma once

#include <string>

#include "base/geometry.h"
#include "picture/picture.h"

namespace picture {

enum class FrameTarget { Photo = 0, Frame = 1 };
enum FramingMode { kRotationMode = 1, kSizeMode = 2 };

// The framing panel and the window as framing sees them; silent by default.
class FramingView {
 public:
  virtual ~FramingView() = default;
  virtual void SetSizeSlider(FrameTarget, int /*minimum*/, int /*maximum*/, int /*value*/) {}
  virtual void SetKnob(FrameTarget, int /*angle*/) {}
  virtual void ShowFrameSize(int /*width*/, int /*height*/) {}
  virtual void ShowPhotoSize(int /*width*/, int /*height*/) {}
  // A frame file was applied: it becomes the previous frame.
  virtual void FrameApplied(const std::string& /*path*/) {}
};

// How a photo is fitted to the frame: covering the frame layer's rectangle
// (cropped by the frame), or contained in it whole.
enum class PhotoFit { Cover, Contain };

// The displayed size FitPhoto gives a photo source of the given size in this
// picture: fitted to the frame layer's rectangle; the photo's own size when
// the picture has no frame.
base::Size FittedPhotoSize(const Picture* picture, base::Size photo, PhotoFit fit = PhotoFit::Cover);

// Hit tests in canvas coordinates on the current picture.
bool OnFramedPicture(int x, int y);
bool OnFrame(int x, int y);
bool OnPhoto(int x, int y);

// The point (x, y) turned clockwise by degrees about (cx, cy), truncated.
void TurnPoint(int* x, int* y, int cx, int cy, int degrees);

}  // namespace picture
