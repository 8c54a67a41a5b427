/*
 * Carries out the framing operations on a picture's frame and photo and keeps group raster, effect
 * masks, canvas and panel in step with them. Where several are redone, the group is composed
 * first, the masks are rendered from it and the canvas comes last. A panel drag runs Begin,
 * Change, End: Begin stores a cached raster and the starting centre, Change derives a quick
 * preview from them, and End drops the cache and starts the background rebuild. Rebuilds are
 * stopped before the layers they work on are replaced.
 */
#include "picture/framing_session.h"

#include <cstdio>

#include "imaging/blit.h"
#include "imaging/parallel.h"
#include "imaging/rotate.h"
#include "imaging/stretch.h"
#include "picture/compose.h"
#include "picture/compose_bands.h"
#include "picture/effects.h"
#include "picture/layer_rebuild.h"
#include "picture/rebuild_worker.h"

namespace picture {

namespace {

// Layer positions run opposite to the enum values (Photo 0, Frame 1), so int(t) may index drags_
// but not the layers.
Layer* targetLayer(Picture* p, FrameTarget t) {
  return LayerAt(p, t == FrameTarget::Frame ? 0 : 1);
}

base::Rect wholeCanvas(const Picture* p) { return {0, 0, p->width, p->height}; }

// Recomposes the canvas over rect and asks for the screen to follow.
void refreshCanvas(Picture* p, base::Rect rect) {
  ComposeCanvasInBands(p, &rect);
  PictureEvents().RefreshCanvas(*p, rect);
}

// The group's masks made again for its current size and rendered whole.
void renewGroupEffects(Picture* p) {
  // Released first because PrepareMasks keeps a mask that already has the right size; this way the
  // rendering starts from zero-filled ones.
  ReleaseGroupMasks(p);
  PrepareMasks(GroupOwner(p));
  RenderGroupEffects(p, nullptr);
}

imaging::Raster* newKind(bool alpha2, int w, int h) {
  return alpha2 ? imaging::NewRGBAAPic(w, h) : imaging::NewRGBAPic(w, h);
}

// Halves are rounded down just as in Begin, so an unchanged size gives the same place: centre 512
// and width 301 give x = 362, and 362 + 150 is 512 again.
void placeCentred(Layer* l, int cx, int cy) {
  if (!l->displayed) return;
  l->x = int16_t(cx - l->displayed->width / 2);
  l->y = int16_t(cy - l->displayed->height / 2);
}

}  // namespace

void FramingSession::showSize(FrameTarget t, const Layer* l) {
  if (!l->displayed) return;
  if (t == FrameTarget::Frame)
    view_->ShowFrameSize(l->displayed->width, l->displayed->height);
  else
    view_->ShowPhotoSize(l->displayed->width, l->displayed->height);
}

// The view is not owned, so it must outlive its use here or be replaced with null first.
void FramingSession::SetView(FramingView* v) { view_ = v ? v : &silentView_; }

void FramingSession::SetClientSize(int w, int h) {
  // A size of zero or less keeps the previous one, as PlaceFrameImage divides by the client
  // height.
  if (w > 0 && h > 0) {
    clientWidth_ = w;
    clientHeight_ = h;
  }
}

bool FramingSession::ApplyFrameImage(Picture* p, imaging::RasterPtr image,
                                     const std::string& framePath) {
  if (!PlaceFrameImage(p, std::move(image), framePath)) return false;
  ComposeGroup(p, nullptr);
  renewGroupEffects(p);
  refreshCanvas(p, wholeCanvas(p));
  return true;
}

bool FramingSession::PlaceFrameImage(Picture* p, imaging::RasterPtr image,
                                     const std::string& framePath) {
  if (!p || !image) return false;
  // A null result keeps the image as it came.
  if (imaging::RasterPtr trimmed{TrimToOpaque(image.get())}) image = std::move(trimmed);
  // Workers must be stopped before the old frame is released below, since a rebuild works on the
  // picture's layers.
  rebuilds_.StopAll();
  p->hasFile = 0;
  if (p->layerCount > 1) {
    Layer* old = p->top;
    UnlinkLayer(p, old);
    ReleaseLayer(old);
    PictureEvents().LayerListChanged(*p);
  }
  Layer* frame = NewLayerRecord(kImageLayer, "Frame");
  InsertLayer(p, p->top, frame);
  SetCurrentLayer(p, frame);

  const int cw = clientWidth_, ch = clientHeight_;
  p->width = cw;
  p->height = ch;
  p->composite.reset(imaging::NewRGBAPic(cw, ch));
  ComputeThumbnailSizes(p);

  int fw = image->width, fh = image->height;
  // Only shrinks; a smaller image keeps its size. With a 1024 x 768 canvas and a 2000 x 1000
  // image, 1024 * 1000 / 768 = 1333 is less than 2000, so the width decides and the result is 1024
  // x 512.
  if (fw > cw || fh > ch) {
    if (int64_t(cw) * fh / ch < fw) {
      fh = int(int64_t(cw) * fh / fw);
      fw = cw;
    } else {
      fw = int(int64_t(ch) * fw / fh);
      fh = ch;
    }
  }
  frame->displayed.reset(imaging::NewRGBAAPic(fw, fh));
  if (frame->displayed)
    imaging::BlockStretch(frame->displayed.get(), 0, 0, fw, fh, image.get(), 0, 0, image->width,
                          image->height);
  // Taken before the image is moved into the layer on the next line; image is null after that.
  const SizeMeasure measure = LayerSizeMeasure(image->width, image->height);
  frame->source = std::move(image);
  frame->angle = 0;
  frame->x = int16_t((cw - fw) / 2);
  frame->y = int16_t((ch - fh) / 2);

  // The group raster has exactly the frame's size and place; Change and MoveLayer keep this true
  // when the frame is sized, turned or moved.
  p->groupRaster.reset(imaging::NewRGBAPic(fw, fh));
  p->groupX = frame->x;
  p->groupY = frame->y;
  p->groupOpacity = 255;

  BuildLayerThumbnail(frame, p->thumbWidth, p->thumbHeight, p->width, p->height);
  PictureEvents().LayerListChanged(*p);

  // The photo, not the new frame, becomes the current layer, which is the one MoveLayer drags.
  if (Layer* photo = LayerAt(p, 1)) SetCurrentLayer(p, photo);
  // The stored size is a single side, width or height as the measure says, on the same scale as
  // the slider.
  frame->size = uint16_t(measure.byWidth ? fw : fh);
  view_->SetSizeSlider(FrameTarget::Frame, measure.minimum, measure.maximum, frame->size);
  view_->ShowFrameSize(fw, fh);
  view_->SetKnob(FrameTarget::Frame, 0);
  view_->FrameApplied(framePath);
  return true;
}

// Always scales from the untouched source, so repeated fitting loses no quality. Angle and
// position are left alone: InsertPhotoInto resets the angle before the call and centres the result
// after it.
void FramingSession::FitPhoto(Picture* p) {
  Layer* photo = LayerAt(p, 1);
  if (!photo || !photo->source) return;
  const imaging::Raster* s = photo->source.get();
  const int pw = s->width, ph = s->height;
  const base::Size fitted = FittedPhotoSize(p, {pw, ph}, fit_);
  const int w = fitted.width, h = fitted.height;
  photo->displayed.reset(imaging::NewRGBAPic(w, h));
  if (photo->displayed) imaging::BlockStretch(photo->displayed.get(), 0, 0, w, h, s, 0, 0, pw, ph);
  const SizeMeasure measure = LayerSizeMeasure(pw, ph);
  photo->size = uint16_t(measure.byWidth ? w : h);
  view_->SetSizeSlider(FrameTarget::Photo, measure.minimum, measure.maximum, photo->size);
}

bool FramingSession::InsertPhotoInto(Picture* p, imaging::RasterPtr raster) {
  if (!p || !raster) return false;
  rebuilds_.Stop(FrameTarget::Photo);
  p->hasFile = 0;
  p->modified = 1;  // closing asks before the photo is lost
  if (p->layerCount > 1) {
    Layer* old = LayerAt(p, 1);
    // The old photo's bounds are needed for the repaint after the layer is gone, so they are read
    // before it is released.
    const base::Rect was = LayerBounds(old);
    UnlinkLayer(p, old);
    ReleaseLayer(old);
    refreshCanvas(p, was);
  }
  char name[32];
  std::snprintf(name, sizeof name, "Layer %d", p->layerCount);
  Layer* photo = NewLayerRecord(kImageLayer, name);
  InsertLayer(p, nullptr, photo);
  SetCurrentLayer(p, photo);
  photo->source.reset(imaging::NewRGBAPic(raster->width, raster->height));
  if (!photo->source) return false;
  // Copied in row bands on idle cores: a large photo is tens of megabytes.
  par::ForBands(raster->height, 256, [&](int y0, int y1) {
    // Each band writes only its own rows of the copy and merely reads the raster, so the bands
    // need no lock.
    imaging::BlockCopy(photo->source.get(), 0, y0, raster->width, y1 - y0, raster.get(), 0, y0,
                       255);
  });
  raster.reset();  // the copy is all that is needed from here on
  photo->angle = 0;
  view_->SetKnob(FrameTarget::Photo, 0);
  FitPhoto(p);
  if (photo->displayed) {
    photo->x = int16_t((p->width - photo->displayed->width) / 2);
    photo->y = int16_t((p->height - photo->displayed->height) / 2);
  }
  ComposeGroupInBands(p, nullptr);
  // The group's alpha changed where the opening was: its effects follow.
  renewGroupEffects(p);
  refreshCanvas(p, wholeCanvas(p));
  BuildLayerThumbnail(photo, p->thumbWidth, p->thumbHeight, p->width, p->height);
  PictureEvents().LayerListChanged(*p);
  showSize(FrameTarget::Photo, photo);
  return true;
}

bool FramingSession::InsertPhoto(imaging::RasterPtr raster) {
  return InsertPhotoInto(CurrentPicture(), std::move(raster));
}

void FramingSession::Begin(Picture* p, FrameTarget t, int mode) {
  rebuilds_.Stop(t);
  Layer* l = targetLayer(p, t);
  if (!l || !l->displayed || !l->source) return;
  TrimToOpaque(l);
  l->scaledCache.reset();
  const bool alpha2 = t == FrameTarget::Frame;
  // Rotation caches the source at its current size and angle 0, so each step turns an unturned
  // raster. Sizing caches the displayed raster with the turn it already has.
  if (mode == kRotationMode) {
    const imaging::Raster* s = l->source.get();
    const TargetSize ts = TargetSizes(s->width, s->height, l->size, 0);
    l->scaledCache.reset(newKind(alpha2, ts.width, ts.height));
    if (l->scaledCache)
      imaging::BlockRapidStretch(l->scaledCache.get(), 0, 0, ts.width, ts.height, s, 0, 0, s->width,
                                 s->height);
  } else {
    l->scaledCache.reset(imaging::BackupDIB(l->displayed.get()));
  }
  DragState& d = drags_[int(t)];
  d.mode = mode;
  // Taken after the trim above, so this is the centre of the trimmed raster. Change places each
  // new raster around it.
  d.centreX = l->x + l->displayed->width / 2;
  d.centreY = l->y + l->displayed->height / 2;
  d.angleAtBegin = l->angle;
  // A stored size of 0 counts as the smallest size, so sizing never divides by it.
  d.sizeAtBegin = l->size > 0 ? l->size : LayerSizeMeasure(l->source->width, l->source->height).minimum;
  SetEffectsLive(false);
  refreshCanvas(p, GroupBounds(p));
}

void FramingSession::Change(Picture* p, FrameTarget t, int value) {
  Layer* l = targetLayer(p, t);
  DragState& d = drags_[int(t)];
  // Without a cache from Begin there is nothing to work from and the call does nothing.
  if (!l || !l->scaledCache || !l->source) return;
  p->modified = 1;
  const bool alpha2 = t == FrameTarget::Frame;
  // The area covered before the change, read while the old raster is still in place. The layer is
  // included because a photo can reach beyond the group.
  const base::Rect before = GroupBounds(p).Union(LayerBounds(l));
  int cx = d.centreX, cy = d.centreY;
  if (d.mode == kRotationMode) {
    if (value == l->angle) return;
    double s, c;
    AngleSinCos(value, &s, &c);
    imaging::RasterPtr turned(imaging::DIBRapidRotate(l->scaledCache.get(), s, c));
    if (!turned) return;
    l->displayed = std::move(turned);
    // The photo's centre travels around the canvas centre by the angle turned since Begin. It
    // starts from the stored centre each time, so truncation does not add up. On a 1024 x 768
    // canvas a centre at (612, 384) turned by 90 goes to (512, 484); a centred photo stays put.
    if (t == FrameTarget::Photo)
      TurnPoint(&cx, &cy, p->width / 2, p->height / 2, value - d.angleAtBegin);
    l->angle = uint16_t(value);
  } else {
    if (value == l->size || value <= 0) return;
    const imaging::Raster* cache = l->scaledCache.get();
    int w, h;
    if (t == FrameTarget::Photo) {
      // The cache is already turned, so it is stretched to the size the turned photo takes up at
      // the new value.
      const TargetSize ts = TargetSizes(l->source->width, l->source->height, value, l->angle);
      w = ts.rotatedWidth;
      h = ts.rotatedHeight;
    } else {
      // Scaled against the size at Begin, not the last step: an 800 x 600 cache begun at size 800
      // gives 400 x 300 for value 400.
      w = int(int64_t(cache->width) * value / d.sizeAtBegin);
      h = int(int64_t(cache->height) * value / d.sizeAtBegin);
    }
    imaging::RasterPtr sized(newKind(alpha2, w, h));
    if (!sized) return;
    imaging::BlockRapidStretch(sized.get(), 0, 0, w, h, cache, 0, 0, cache->width, cache->height);
    l->displayed = std::move(sized);
    l->size = uint16_t(value);
    showSize(t, l);
  }
  placeCentred(l, cx, cy);
  // A resized frame needs a new group raster and masks to match. The masks stay blank here, since
  // a drag step does not render effects.
  if (t == FrameTarget::Frame) {
    p->groupRaster.reset(imaging::NewRGBAPic(l->displayed->width, l->displayed->height));
    p->groupX = l->x;
    p->groupY = l->y;
    ReleaseGroupMasks(p);
    PrepareMasks(GroupOwner(p));
  }
  ComposeGroupInBands(p, nullptr);
  // Old and new areas together, so no trace of the previous position is left on the screen.
  refreshCanvas(p, before.Union(GroupBounds(p)).Union(LayerBounds(l)));
}

void FramingSession::End(Picture* p, FrameTarget t) {
  Layer* l = targetLayer(p, t);
  if (!l) return;
  l->scaledCache.reset();
  SetEffectsLive(true);
  const DragState& d = drags_[int(t)];
  // The rebuild gets the centre stored by Begin, so the drag record must still be that of this
  // drag.
  rebuilds_.Start(p, t, d.centreX, d.centreY);
}

void FramingSession::MoveLayer(Picture* p, int dx, int dy) {
  if ((dx == 0 && dy == 0) || !p || !p->current) return;
  p->modified = 1;
  const base::Rect before = GroupBounds(p);
  Layer* l = p->current;
  l->x = int16_t(l->x + dx);
  l->y = int16_t(l->y + dy);
  // Only the frame takes the group along; moving the photo shifts it behind a group that stays
  // where it is.
  if (l == p->top) {  // the group follows the frame
    p->groupX = l->x;
    p->groupY = l->y;
  }
  const base::Rect area = before.Union(GroupBounds(p));
  ComposeGroup(p, &area);
  refreshCanvas(p, area);
}

void FramingSession::EndMove(Picture* p) {
  if (!p) return;
  SetEffectsLive(true);
  // MoveLayer leaves the masks alone, so they catch up here. RenderGroupEffects widens area by
  // what it rewrites, which is why the canvas refresh must come after it.
  base::Rect area = GroupBounds(p);
  ComposeGroup(p, &area);
  RenderGroupEffects(p, &area);
  refreshCanvas(p, area);
}

}  // namespace picture
