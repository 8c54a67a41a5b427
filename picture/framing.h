// Framing: applying a frame image, inserting and fitting the photo, turning
// and sizing photo and frame from the framing panel, dragging the photo, and
// the hit tests on frame and photo. The frame is the layer at position 0,
// the photo the layer at position 1; the framed group follows the frame.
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
void SetFramingView(FramingView* view);  // null restores the silent one
FramingView& FramingPanel();

// The main window's client size: the canvas size of a picture a frame is
// applied to. 1024 x 768 until the shell sets it.
void SetClientSize(int width, int height);
int ClientWidth();
int ClientHeight();

// Applies a frame image (taken over) read from framePath: crops it, replaces
// the frame layer, fits it into the canvas, renders the group. False (and
// nothing changes) without an image.
bool ApplyFrameImage(Picture* picture, imaging::RasterPtr image, const std::string& framePath);
// Puts a photo into the picture below the frame, covering the frame's
// rectangle, centred on the canvas. The raster is taken over.
bool InsertPhotoInto(Picture* picture, imaging::RasterPtr photo);
// InsertPhotoInto(CurrentPicture(), raster).
bool InsertPhoto(imaging::RasterPtr photo);
// Scales the photo's source to cover the frame's rectangle.
void FitPhoto(Picture* picture);
// The displayed size FitPhoto gives a photo source of the given size in this
// picture: covering the frame layer's rectangle; the photo's own size when
// the picture has no frame.
base::Size FittedPhotoSize(const Picture* picture, base::Size photo);

// Turning and sizing from the panel: a press calls Begin, each move Change,
// the release End (which starts the full-quality rebuild).
void Begin(FrameTarget target, int mode);
void Change(FrameTarget target, int value);
void End(FrameTarget target);

// Dragging the current layer by the mouse, and the release.
void MoveLayer(int dx, int dy);
void EndMove();

// Hit tests in canvas coordinates on the current picture.
bool OnFramedPicture(int x, int y);
bool OnFrame(int x, int y);
bool OnPhoto(int x, int y);

// The point (x, y) turned clockwise by degrees about (cx, cy), truncated.
void TurnPoint(int* x, int* y, int cx, int cy, int degrees);

}  // namespace picture
