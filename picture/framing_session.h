// A framing session: the operations that apply a frame, insert and fit the
// photo, turn and size photo and frame from the framing panel and drag the
// current layer, with what they keep between calls (the panel they report
// to, the canvas size of new framed pictures, the drag records and the
// background rebuild workers). The program keeps one for its window; each
// batch worker keeps its own, so no session is shared between threads.
#pragma once

#include <string>

#include "picture/framing.h"
#include "picture/picture.h"
#include "picture/rebuild_worker.h"

namespace picture {

class FramingSession {
 public:
  FramingSession() = default;
  FramingSession(const FramingSession&) = delete;
  FramingSession& operator=(const FramingSession&) = delete;

  void SetView(FramingView* view);  // null restores the silent one
  FramingView& View() { return *view_; }
  RebuildWorkers& Rebuilds() { return rebuilds_; }

  // The main window's client size: the canvas size of a picture a frame is
  // applied to. 1024 x 768 until it is set.
  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // How photos inserted from now on are fitted; Cover until it is set.
  void SetPhotoFit(PhotoFit fit) { fit_ = fit; }

  // Applies a frame image (taken over) read from framePath: crops it,
  // replaces the frame layer, fits it into the canvas, renders the group.
  // False (and nothing changes) without an image.
  bool ApplyFrameImage(Picture* picture, imaging::RasterPtr image, const std::string& framePath);
  // ApplyFrameImage without rendering the group, its effects and the canvas:
  // for a photo inserted next (InsertPhotoInto renders them all).
  bool PlaceFrameImage(Picture* picture, imaging::RasterPtr image, const std::string& framePath);
  // Puts a photo into the picture below the frame, covering the frame's
  // rectangle, centred on the canvas. The raster is taken over.
  bool InsertPhotoInto(Picture* picture, imaging::RasterPtr photo);
  // InsertPhotoInto(CurrentPicture(), raster).
  bool InsertPhoto(imaging::RasterPtr photo);
  // Scales the photo's source to cover the frame's rectangle.
  void FitPhoto(Picture* picture);

  // Turning and sizing from the panel: a press calls Begin, each move
  // Change, the release End (which starts the full-quality rebuild).
  void Begin(Picture* picture, FrameTarget target, int mode);
  void Change(Picture* picture, FrameTarget target, int value);
  void End(Picture* picture, FrameTarget target);

  // Dragging the current layer by the mouse, and the release.
  void MoveLayer(Picture* picture, int dx, int dy);
  void EndMove(Picture* picture);

 private:
  // What Begin remembers for Change and End.
  struct DragState {
    int mode = 0;
    int centreX = 0;
    int centreY = 0;
    int angleAtBegin = 0;
    int sizeAtBegin = 0;
  };
  void showSize(FrameTarget target, const Layer* layer);

  FramingView silentView_;
  FramingView* view_ = &silentView_;
  int clientWidth_ = 1024;
  int clientHeight_ = 768;
  PhotoFit fit_ = PhotoFit::Cover;
  DragState drags_[2];
  RebuildWorkers rebuilds_;
};

}  // namespace picture
