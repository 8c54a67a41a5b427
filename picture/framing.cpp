#include "picture/framing.h"

#include <cmath>
#include <cstdio>

#include "imaging/parallel.h"
#include "picture/compose.h"
#include "picture/compose_bands.h"
#include "picture/effects.h"
#include "picture/layer_rebuild.h"
#include "picture/rebuild_worker.h"

namespace picture {

namespace {

FramingView silentView;
FramingView* view = &silentView;
int clientWidth = 1024;
int clientHeight = 768;

// What Begin remembers for Change and End.
struct DragState {
  int mode = 0;
  int centreX = 0;
  int centreY = 0;
  int angleAtBegin = 0;
  int sizeAtBegin = 0;
};
DragState drags[2];

Layer* targetLayer(Picture* p, FrameTarget t) { return LayerAt(p, t == FrameTarget::Frame ? 0 : 1); }

base::Rect wholeCanvas(const Picture* p) { return {0, 0, p->width, p->height}; }

// Recomposes the canvas over rect and asks for the screen to follow.
void refreshCanvas(Picture* p, base::Rect rect) {
  ComposeCanvasInBands(p, &rect);
  PictureEvents().RefreshCanvas(*p, rect);
}

// The group's masks made again for its current size and rendered whole.
void renewGroupEffects(Picture* p) {
  ReleaseGroupMasks(p);
  PrepareMasks(GroupOwner(p));
  RenderGroupEffects(p, nullptr);
}

imaging::Raster* newKind(bool alpha2, int w, int h) {
  return alpha2 ? imaging::NewRGBAAPic(w, h) : imaging::NewRGBAPic(w, h);
}

void placeCentred(Layer* l, int cx, int cy) {
  if (!l->displayed) return;
  l->x = int16_t(cx - l->displayed->width / 2);
  l->y = int16_t(cy - l->displayed->height / 2);
}

void showSize(FrameTarget t, const Layer* l) {
  if (!l->displayed) return;
  if (t == FrameTarget::Frame) view->ShowFrameSize(l->displayed->width, l->displayed->height);
  else view->ShowPhotoSize(l->displayed->width, l->displayed->height);
}

}  // namespace

void SetFramingView(FramingView* v) { view = v ? v : &silentView; }
FramingView& FramingPanel() { return *view; }

void SetClientSize(int w, int h) {
  if (w > 0 && h > 0) {
    clientWidth = w;
    clientHeight = h;
  }
}
int ClientWidth() { return clientWidth; }
int ClientHeight() { return clientHeight; }

void TurnPoint(int* x, int* y, int cx, int cy, int degrees) {
  double s, c;
  AngleSinCos(degrees, &s, &c);
  const double dx = *x - cx, dy = *y - cy;
  *x = cx + int(std::trunc(dx * c - dy * s));
  *y = cy + int(std::trunc(dx * s + dy * c));
}

bool ApplyFrameImage(Picture* p, imaging::RasterPtr image, const std::string& framePath) {
  if (!p || !image) return false;
  if (imaging::RasterPtr trimmed{TrimToOpaque(image.get())}) image = std::move(trimmed);
  StopAllRebuilds();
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

  const int cw = clientWidth, ch = clientHeight;
  p->width = cw;
  p->height = ch;
  p->composite.reset(imaging::NewRGBAPic(cw, ch));
  ComputeThumbnailSizes(p);

  int fw = image->width, fh = image->height;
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
  const SizeMeasure measure = LayerSizeMeasure(image->width, image->height);
  frame->source = std::move(image);
  frame->angle = 0;
  frame->x = int16_t((cw - fw) / 2);
  frame->y = int16_t((ch - fh) / 2);

  p->groupRaster.reset(imaging::NewRGBAPic(fw, fh));
  p->groupX = frame->x;
  p->groupY = frame->y;
  p->groupOpacity = 255;

  ComposeGroup(p, nullptr);
  renewGroupEffects(p);
  refreshCanvas(p, wholeCanvas(p));
  BuildLayerThumbnail(frame, p->thumbWidth, p->thumbHeight, p->width, p->height);
  PictureEvents().LayerListChanged(*p);

  if (Layer* photo = LayerAt(p, 1)) SetCurrentLayer(p, photo);
  frame->size = uint16_t(measure.byWidth ? fw : fh);
  view->SetSizeSlider(FrameTarget::Frame, measure.minimum, measure.maximum, frame->size);
  view->ShowFrameSize(fw, fh);
  view->SetKnob(FrameTarget::Frame, 0);
  view->FrameApplied(framePath);
  return true;
}

base::Size FittedPhotoSize(const Picture* p, base::Size photo) {
  const Layer* frame = p ? LayerAt(p, 0) : nullptr;
  if (!frame || !frame->displayed || photo.width < 1 || photo.height < 1) return photo;
  const int fw = frame->displayed->width, fh = frame->displayed->height;
  if (photo.width < int64_t(fw) * photo.height / fh)
    return {fw, int(int64_t(fw) * photo.height / photo.width)};
  return {int(int64_t(fh) * photo.width / photo.height), fh};
}

void FitPhoto(Picture* p) {
  Layer* photo = LayerAt(p, 1);
  if (!photo || !photo->source) return;
  const imaging::Raster* s = photo->source.get();
  const int pw = s->width, ph = s->height;
  const base::Size fitted = FittedPhotoSize(p, {pw, ph});
  const int w = fitted.width, h = fitted.height;
  photo->displayed.reset(imaging::NewRGBAPic(w, h));
  if (photo->displayed) imaging::BlockStretch(photo->displayed.get(), 0, 0, w, h, s, 0, 0, pw, ph);
  const SizeMeasure measure = LayerSizeMeasure(pw, ph);
  photo->size = uint16_t(measure.byWidth ? w : h);
  view->SetSizeSlider(FrameTarget::Photo, measure.minimum, measure.maximum, photo->size);
}

bool InsertPhotoInto(Picture* p, imaging::RasterPtr raster) {
  if (!p || !raster) return false;
  StopRebuild(FrameTarget::Photo);
  p->hasFile = 0;
  if (p->layerCount > 1) {
    Layer* old = LayerAt(p, 1);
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
    imaging::BlockCopy(photo->source.get(), 0, y0, raster->width, y1 - y0, raster.get(), 0, y0,
                       255);
  });
  raster.reset();  // the copy is all that is needed from here on
  photo->angle = 0;
  view->SetKnob(FrameTarget::Photo, 0);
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

bool InsertPhoto(imaging::RasterPtr raster) {
  return InsertPhotoInto(CurrentPicture(), std::move(raster));
}

void Begin(FrameTarget t, int mode) {
  StopRebuild(t);
  Picture* p = CurrentPicture();
  Layer* l = targetLayer(p, t);
  if (!l || !l->displayed || !l->source) return;
  TrimToOpaque(l);
  l->scaledCache.reset();
  const bool alpha2 = t == FrameTarget::Frame;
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
  DragState& d = drags[int(t)];
  d.mode = mode;
  d.centreX = l->x + l->displayed->width / 2;
  d.centreY = l->y + l->displayed->height / 2;
  d.angleAtBegin = l->angle;
  d.sizeAtBegin = l->size;
  SetEffectsLive(false);
  refreshCanvas(p, GroupBounds(p));
}

void Change(FrameTarget t, int value) {
  Picture* p = CurrentPicture();
  Layer* l = targetLayer(p, t);
  DragState& d = drags[int(t)];
  if (!l || !l->scaledCache || !l->source) return;
  const bool alpha2 = t == FrameTarget::Frame;
  const base::Rect before = GroupBounds(p).Union(LayerBounds(l));
  int cx = d.centreX, cy = d.centreY;
  if (d.mode == kRotationMode) {
    if (value == l->angle) return;
    double s, c;
    AngleSinCos(value, &s, &c);
    imaging::RasterPtr turned(imaging::DIBRapidRotate(l->scaledCache.get(), s, c));
    if (!turned) return;
    l->displayed = std::move(turned);
    if (t == FrameTarget::Photo) TurnPoint(&cx, &cy, p->width / 2, p->height / 2, value - d.angleAtBegin);
    l->angle = uint16_t(value);
  } else {
    if (value == l->size || value <= 0) return;
    const imaging::Raster* cache = l->scaledCache.get();
    int w, h;
    if (t == FrameTarget::Photo) {
      const TargetSize ts = TargetSizes(l->source->width, l->source->height, value, l->angle);
      w = ts.rotatedWidth;
      h = ts.rotatedHeight;
    } else {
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
  if (t == FrameTarget::Frame) {
    p->groupRaster.reset(imaging::NewRGBAPic(l->displayed->width, l->displayed->height));
    p->groupX = l->x;
    p->groupY = l->y;
    ReleaseGroupMasks(p);
    PrepareMasks(GroupOwner(p));
  }
  ComposeGroupInBands(p, nullptr);
  refreshCanvas(p, before.Union(GroupBounds(p)).Union(LayerBounds(l)));
}

void End(FrameTarget t) {
  Picture* p = CurrentPicture();
  Layer* l = targetLayer(p, t);
  if (!l) return;
  l->scaledCache.reset();
  SetEffectsLive(true);
  const DragState& d = drags[int(t)];
  StartRebuild(p, t, d.centreX, d.centreY);
}

void MoveLayer(int dx, int dy) {
  Picture* p = CurrentPicture();
  if ((dx == 0 && dy == 0) || !p || !p->current) return;
  p->modified = 1;
  const base::Rect before = GroupBounds(p);
  Layer* l = p->current;
  l->x = int16_t(l->x + dx);
  l->y = int16_t(l->y + dy);
  if (l == p->top) {  // the group follows the frame
    p->groupX = l->x;
    p->groupY = l->y;
  }
  const base::Rect area = before.Union(GroupBounds(p));
  ComposeGroup(p, &area);
  refreshCanvas(p, area);
}

void EndMove() {
  Picture* p = CurrentPicture();
  if (!p) return;
  SetEffectsLive(true);
  base::Rect area = GroupBounds(p);
  ComposeGroup(p, &area);
  RenderGroupEffects(p, &area);
  refreshCanvas(p, area);
}

static uint8_t alphaAt(const imaging::Raster* r, int x, int y, int plane) {
  if (!r || x < 0 || y < 0 || x >= r->width || y >= r->height || r->bitsPerPixel < 32) return 0;
  return r->pixel(x, y)[3 + plane];
}

bool OnFramedPicture(int x, int y) {
  Picture* p = CurrentPicture();
  Layer* f = LayerAt(p, 0);
  if (!f || !f->displayed) return false;
  const base::Rect r = LayerBounds(f);
  if (x < r.left || y < r.top || x >= r.right || y >= r.bottom) return false;
  return alphaAt(p->composite.get(), x, y, 0) > 100;
}

bool OnFrame(int x, int y) {
  Layer* f = LayerAt(CurrentPicture(), 0);
  if (!f || !f->displayed) return false;
  const imaging::Raster* d = f->displayed.get();
  const int lx = x - f->x, ly = y - f->y;
  if (alphaAt(d, lx, ly, 0) <= 100) return false;
  return d->bitsPerPixel < 40 || alphaAt(d, lx, ly, 1) > 100;
}

bool OnPhoto(int x, int y) {
  if (!HasPhoto()) return true;
  Layer* l = PhotoLayer();
  return alphaAt(l->displayed.get(), x - l->x, y - l->y, 0) > 100;
}

}  // namespace picture
