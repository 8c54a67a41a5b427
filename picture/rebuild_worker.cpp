/*
 * Runs the slow resampling of a layer's source on one thread per target and brings the raster back
 * to the main thread. Start records the layer, angle, size and centre in the target's Worker and
 * launches run, which leaves its raster under the lock and then posts a notice. Complete collects
 * that raster, joins the thread and lets install put it into the picture. Stop can be called at
 * any stage and returns the slot to idle, which is why Start begins with it.
 */
#include "picture/rebuild_worker.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

#include "picture/compose.h"
#include "picture/compose_bands.h"
#include "picture/effects.h"
#include "picture/layer_rebuild.h"

namespace picture {

// One target's worker, its stop flag and what it hands back.
struct RebuildWorkers::Worker {
  // A std::thread destroyed while still joinable ends the program, so the thread is told to stop
  // and joined first.
  ~Worker() {
    stop.store(true);
    if (thread.joinable()) thread.join();
  }
  imaging::CancelFlag stop{false};
  std::thread thread;
  std::mutex lock;           // guards the fields below between the threads
  imaging::RasterPtr result;  // finished raster, not yet installed
  bool finished = false;
  // Parameters, written before the thread starts.
  Picture* picture = nullptr;
  Layer* layer = nullptr;
  int angle = 0;
  int size = 0;
  int centreX = 0;
  int centreY = 0;
  base::Rect boundsBefore;
};

namespace {

using Worker = RebuildWorkers::Worker;

const char* const kStopNames[2] = {"PICTHREAD", "FRAMETHREAD"};

// Reads the worker's parameters without the lock: they are set before the thread starts and change
// only after it has been joined. A cancelled or failed run leaves finished false and posts
// nothing.
void run(Worker* w, RebuildPoster* poster, const imaging::Raster* source, TargetSize target,
         bool frame, base::Rect hint) {
  imaging::RasterPtr r;
  try {
    r.reset(RebuildFromSource(source, target, w->angle, frame, &w->stop));
  } catch (const std::bad_alloc&) {
    return;  // no full-quality raster: the rough one stays
  }
  if (!r || w->stop.load()) return;
  {
    std::lock_guard<std::mutex> g(w->lock);
    w->result = std::move(r);
    w->finished = true;
  }
  // Posted after the lock is released and the result stored, so whoever handles the notice finds
  // the raster ready.
  if (poster) {
    uint32_t wp, lp;
    PackRect(hint, &wp, &lp);
    poster->PostRebuildFinished(wp, lp);
  }
}

void join(Worker& w) {
  if (w.thread.joinable()) w.thread.join();
}

// The joined worker lets go of its layer.
void forget(Worker& w) {
  if (w.layer && w.layer->job) w.layer->job = nullptr;
  w.layer = nullptr;
  w.picture = nullptr;
}

// The finished raster put into the picture (main thread only).
base::Rect install(Worker& w, imaging::RasterPtr result) {
  Picture* p = w.picture;
  Layer* l = w.layer;
  l->displayed = std::move(result);
  l->angle = uint16_t(w.angle);
  l->size = uint16_t(w.size);
  const bool frame = l == p->top;
  if (frame) {
    // The centre applies to the raster before trimming, so the position is set ahead of
    // TrimToOpaque: centre 200 and width 301 give x 50.
    l->x = int16_t(w.centreX - l->displayed->width / 2);
    l->y = int16_t(w.centreY - l->displayed->height / 2);
  }
  TrimToOpaque(l);
  if (frame) {
    // The group raster takes the frame's size and place after trimming, and must exist before the
    // group is composed into it.
    p->groupRaster.reset(imaging::NewRGBAPic(l->displayed->width, l->displayed->height));
    p->groupX = l->x;
    p->groupY = l->y;
    ComposeGroupInBands(p, nullptr);
    ReleaseGroupMasks(p);
    PrepareMasks(GroupOwner(p));
  } else {
    ComposeGroupInBands(p, nullptr);
  }
  base::Rect bounds = GroupBounds(p);
  RenderGroupEffects(p, &bounds);
  // The old bounds are included so that the area the group no longer covers is redrawn too.
  return bounds.Union(w.boundsBefore);
}

}  // namespace

// Each edge keeps its low 16 bits, so edges from -32768 to 32767 survive the trip: left -5 is
// packed as 65531, and UnpackRect's cast to int16_t turns it back into -5.
void PackRect(const base::Rect& r, uint32_t* wParam, uint32_t* lParam) {
  *wParam = (uint32_t(uint16_t(r.top)) << 16) | uint16_t(r.left);
  *lParam = (uint32_t(uint16_t(r.bottom)) << 16) | uint16_t(r.right);
}

base::Rect UnpackRect(uint32_t wParam, uint32_t lParam) {
  return {int16_t(wParam & 0xFFFF), int16_t(wParam >> 16), int16_t(lParam & 0xFFFF),
          int16_t(lParam >> 16)};
}

const char* RebuildStopName(FrameTarget t) { return kStopNames[int(t)]; }

RebuildWorkers::RebuildWorkers()
    : workers_{std::make_unique<Worker>(), std::make_unique<Worker>()} {}
RebuildWorkers::~RebuildWorkers() { StopAll(); }

void RebuildWorkers::Start(Picture* p, FrameTarget t, int centreX, int centreY) {
  // The slot has to be idle before its fields are rewritten, and assigning to a std::thread that
  // is still joinable would end the program.
  Stop(t);
  Layer* l = LayerAt(p, t == FrameTarget::Frame ? 0 : 1);
  if (!p || !l || !l->source) return;
  l->scaledCache.reset();
  SetEffectsLive(true);
  Worker& w = of(t);
  w.picture = p;
  w.layer = l;
  l->job = this;
  w.angle = l->angle;
  w.size = l->size;
  w.centreX = centreX;
  w.centreY = centreY;
  w.boundsBefore = GroupBounds(p);
  const imaging::Raster* s = l->source.get();
  const TargetSize target = TargetSizes(s->width, s->height, w.size, w.angle);
  // The rectangle posted: the group as it is, and where the frame will be.
  base::Rect hint = w.boundsBefore;
  if (t == FrameTarget::Frame)
    hint = hint.Union(base::Rect::Sized(centreX - target.rotatedWidth / 2,
                                        centreY - target.rotatedHeight / 2, target.rotatedWidth,
                                        target.rotatedHeight));
  // Comes last, as the thread reads the fields set above. It also holds a bare pointer to the
  // layer's source, which must therefore outlive the run.
  w.thread = std::thread(run, &w, poster_, s, target, t == FrameTarget::Frame, hint);
}

void RebuildWorkers::Stop(FrameTarget t) {
  Worker& w = of(t);
  // The flag goes up before the join to cut the run short, and comes down only at the end, so that
  // the next run doesn't start out cancelled.
  w.stop.store(true);
  join(w);
  forget(w);
  std::lock_guard<std::mutex> g(w.lock);
  w.result.reset();
  w.finished = false;
  w.stop.store(false);
}

void RebuildWorkers::StopWorkOn(Layer* layer) {
  for (FrameTarget t : {FrameTarget::Photo, FrameTarget::Frame})
    if (of(t).layer == layer) Stop(t);
}

void RebuildWorkers::StopAll() {
  Stop(FrameTarget::Photo);
  Stop(FrameTarget::Frame);
}

// Leaves the result in place, so Complete can still install it afterwards.
void RebuildWorkers::Wait(FrameTarget t) { join(of(t)); }

bool RebuildWorkers::Running(FrameTarget t) {
  Worker& w = of(t);
  if (!w.thread.joinable()) return false;
  std::lock_guard<std::mutex> g(w.lock);
  return !w.finished;
}

base::Rect RebuildWorkers::Complete(Picture* p) {
  base::Rect changed;
  for (auto& slot : workers_) {
    Worker& w = *slot;
    imaging::RasterPtr result;
    {
      std::lock_guard<std::mutex> g(w.lock);
      // A result for another picture stays in its slot until Complete is called for that picture.
      if (!w.finished || w.picture != p) continue;
      result = std::move(w.result);
      w.finished = false;
    }
    join(w);  // the worker has only its notice left to post
    if (result && LayerPosition(p, w.layer) >= 0) changed = changed.Union(install(w, std::move(result)));
    forget(w);
  }
  return changed;
}

}  // namespace picture
