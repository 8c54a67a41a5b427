// Full-quality rebuilds of the photo and the frame after a knob or slider is
// released. Each target has at most one worker; it resamples and rotates the
// layer's source off the main thread into a result of its own, then posts
// the finished notice. The result is installed into the picture on the main
// thread (CompleteRebuilds), so the worker never writes the shared picture.
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "picture/framing.h"
#include "picture/picture.h"

namespace picture {

constexpr int kRebuildFinishedMessage = 2025;

// How a worker tells the main window that it is done (message 2025,
// wParam = top * 65536 + left, lParam = bottom * 65536 + right). Without a
// poster nothing is posted; Complete still installs the result.
class RebuildPoster {
 public:
  virtual ~RebuildPoster() = default;
  virtual void PostRebuildFinished(uint32_t wParam, uint32_t lParam) = 0;
};

void PackRect(const base::Rect& r, uint32_t* wParam, uint32_t* lParam);
base::Rect UnpackRect(uint32_t wParam, uint32_t lParam);

// Name of a target's stop flag: "PICTHREAD" for the photo, "FRAMETHREAD".
const char* RebuildStopName(FrameTarget target);

// The rebuild workers of one framing session: at most one per target.
// Destroying them stops and joins both.
class RebuildWorkers : public LayerJob {
 public:
  RebuildWorkers();
  ~RebuildWorkers();
  RebuildWorkers(const RebuildWorkers&) = delete;
  RebuildWorkers& operator=(const RebuildWorkers&) = delete;

  void SetPoster(RebuildPoster* poster) { poster_ = poster; }
  // Starts the worker for the target layer of the picture at its stored
  // size and angle. The frame's result is centred on (centreX, centreY).
  void Start(Picture* picture, FrameTarget target, int centreX, int centreY);
  // Sets the stop flag, waits for the worker, forgets it and any result it
  // left, and resets the flag.
  void Stop(FrameTarget target);
  void StopAll();
  // Waits for a running worker to end (for tests and batch use).
  void Wait(FrameTarget target);
  // Installs finished results that belong to the picture: displayed
  // replaced and cropped, group composed, masks prepared and rendered.
  // Returns the changed canvas rectangle (old and new group bounds), empty
  // when nothing.
  base::Rect Complete(Picture* picture);
  bool Running(FrameTarget target);
  // A worker running on the layer is stopped (the layer is being released).
  void StopWorkOn(Layer* layer) override;

  struct Worker;  // one target's thread, stop flag and result

 private:
  Worker& of(FrameTarget target) { return *workers_[int(target)]; }
  RebuildPoster* poster_ = nullptr;
  std::unique_ptr<Worker> workers_[2];
};

}  // namespace picture
