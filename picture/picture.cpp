/*
 * Keeps a picture's layers as a doubly linked stack and tracks which picture and which layer are
 * current. Layer records start out unlinked from NewLayerRecord or CopyLayer, enter the stack
 * through InsertLayer, and are then deleted with the picture unless UnlinkLayer takes them out
 * first. Insert a layer before passing it to SetCurrentLayer, since currentIndex is found by
 * walking the stack. The current picture and the observer are shared plain pointers that do not
 * own what they point to.
 */
#include "picture/picture.h"

#include <cstring>

namespace picture {

const char kBlendModeNames[kBlendModeCount][20] = {
    "Normal", "Hue", "Satue", "Luminance", "Screen", "Darken", "Lighten", "Difference"};

namespace {

PictureObserver g_silentObserver;
// Never null, so PictureEvents can dereference it without a check.
PictureObserver* g_observer = &g_silentObserver;
Picture* g_current = nullptr;

// Length of the longest prefix of s, at most max bytes, that ends on a
// UTF-8 character boundary.
size_t Utf8Prefix(const char* s, size_t max) {
  size_t n = std::strlen(s);
  if (n <= max) return n;
  // s[n] is the first byte dropped. While it is a continuation byte the cut would split a
  // character, so n steps back to that character's lead byte. With max 39 and a three-byte
  // character at bytes 38 to 40, n ends at 38.
  n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

void SetPictureObserver(PictureObserver* observer) {
  g_observer = observer ? observer : &g_silentObserver;
}
PictureObserver& PictureEvents() { return *g_observer; }

Picture* CurrentPicture() { return g_current; }
void SetCurrentPicture(Picture* picture) { g_current = picture; }
Layer* FrameLayer() { return LayerAt(g_current, 0); }
Layer* PhotoLayer() { return LayerAt(g_current, 1); }
bool HasPhoto() {
  const Layer* photo = PhotoLayer();
  return photo && photo->displayed;
}
Layer* CurrentLayer() { return g_current ? g_current->current : nullptr; }
imaging::Raster* CurrentDisplayed() {
  Layer* l = CurrentLayer();
  return l ? l->displayed.get() : nullptr;
}
imaging::Raster* CurrentSource() {
  Layer* l = CurrentLayer();
  return l ? l->source.get() : nullptr;
}

Layer::~Layer() {
  // Runs before the raster members are destroyed, so the job must be finished with them when this
  // call returns.
  if (job) job->StopWorkOn(this);
}

Picture::~Picture() {
  ReleasePicture(this);
  // Keeps CurrentPicture from returning a deleted picture.
  if (g_current == this) g_current = nullptr;
}

Picture* NewPicture() {
  Picture* p = new Picture;
  ApplyCurrentEffectSettings(&p->groupEffects);
  return p;
}

Picture* NewEmptyPicture() {
  Picture* p = NewPicture();
  Layer* layer = NewLayerRecord(kImageLayer, "Picture");
  // Must precede SetCurrentLayer, which would otherwise record position -1 instead of 0.
  InsertLayer(p, nullptr, layer);
  SetCurrentLayer(p, layer);
  SetCurrentPicture(p);
  return p;
}

void ReleasePicture(Picture* picture) {
  if (!picture) return;
  picture->composite.reset();
  picture->groupRaster.reset();
  picture->currentBackup.reset();
  picture->textImage.reset();
  ReleaseEffectMasks(&picture->groupEffects);
  for (Layer* l = picture->top; l;) {
    // Read the link first; the record is gone after ReleaseLayer.
    Layer* next = l->below;
    ReleaseLayer(l);
    l = next;
  }
  picture->top = picture->bottom = picture->current = nullptr;
  picture->currentIndex = -1;
  picture->layerCount = 0;
}

void SetLayerName(Layer* layer, const char* name) {
  if (!name) name = "";
  const size_t n = Utf8Prefix(name, kLayerNameBytes - 1);
  // Clearing the whole buffer supplies the terminating zero and leaves no bytes of a longer old
  // name behind it.
  std::memset(layer->name, 0, sizeof layer->name);
  std::memcpy(layer->name, name, n);
}

Layer* NewLayerRecord(uint8_t kind, const char* name) {
  Layer* layer = new Layer;
  SetLayerName(layer, name);
  layer->kind = kind;
  ApplyCurrentEffectSettings(&layer->effects);
  return layer;
}

Layer* CopyLayer(const Layer* s) {
  if (!s) return nullptr;
  // Links, scaledCache and job keep their null defaults, so the copy belongs to no stack and has
  // no work running.
  Layer* d = new Layer;
  std::memcpy(d->name, s->name, sizeof d->name);
  d->opacity = s->opacity;
  d->kind = s->kind;
  d->blendMode = s->blendMode;
  d->x = s->x;
  d->y = s->y;
  d->layerFlags = s->layerFlags;
  d->spare = s->spare;
  d->angle = s->angle;
  d->size = s->size;
  CopyEffectSet(&d->effects, s->effects);
  bool ok = true;
  auto copy = [&ok](imaging::RasterPtr* dst, const imaging::RasterPtr& src) {
    // A raster the source lacks is not a failure; only a failed backup clears ok.
    if (!src) return;
    dst->reset(imaging::BackupDIB(src.get()));
    if (!*dst) ok = false;
  };
  copy(&d->thumbnail, s->thumbnail);
  copy(&d->displayed, s->displayed);
  copy(&d->source, s->source);
  for (int i = 0; i < kEffectSlots; ++i) {
    const EffectSlot& ss = s->effects.slots[i];
    const EffectSlot& ds = d->effects.slots[i];
    // A missing mask counts as a failed copy only if bit i of the flags is set, because masks of
    // cleared bits are not copied.
    if ((ss.mask && !ds.mask && (s->effects.flags & (1u << i))) ||
        (ss.mask2 && !ds.mask2 && (s->effects.flags & (1u << i))))
      ok = false;
  }
  if (!ok) {
    delete d;
    return nullptr;
  }
  return d;
}

void ReleaseLayer(Layer* layer) { delete layer; }

bool InsertLayer(Picture* picture, Layer* before, Layer* layer) {
  if (!picture || !layer) return false;
  // before must already be in this picture's stack; that is not checked here.
  if (before) {
    layer->below = before;
    layer->above = before->above;
    if (before->above) before->above->below = layer;
    before->above = layer;
    if (picture->top == before) picture->top = layer;
  } else {
    layer->above = picture->bottom;
    layer->below = nullptr;
    if (picture->bottom) picture->bottom->below = layer;
    picture->bottom = layer;
    if (!picture->top) picture->top = layer;
  }
  ++picture->layerCount;
  // Inserting above the current layer shifts it down: with the second of two layers current, a new
  // top moves currentIndex from 1 to 2.
  if (picture->current) picture->currentIndex = LayerPosition(picture, picture->current);
  return true;
}

bool UnlinkLayer(Picture* picture, Layer* layer) {
  // top equals bottom for a single layer and also for an empty stack, where both are null.
  if (!picture || !layer || picture->top == picture->bottom) return false;
  // Checked before any link changes, since a layer of another picture would corrupt both stacks.
  if (LayerPosition(picture, layer) < 0) return false;
  if (layer->above) layer->above->below = layer->below;
  else picture->top = layer->below;
  if (layer->below) layer->below->above = layer->above;
  else picture->bottom = layer->above;
  layer->above = layer->below = nullptr;
  --picture->layerCount;
  if (picture->current == layer) {
    // Keep the invariant that a picture with layers has a current one.
    picture->current = picture->top;
  }
  picture->currentIndex = LayerPosition(picture, picture->current);
  return true;
}

Layer* LayerAt(const Picture* picture, int n) {
  if (!picture || n < 0) return nullptr;
  Layer* l = picture->top;
  while (l && n-- > 0) l = l->below;
  // Null when n runs past the bottom.
  return l;
}

int LayerPosition(const Picture* picture, const Layer* layer) {
  if (!picture || !layer) return -1;
  int n = 0;
  for (const Layer* l = picture->top; l; l = l->below, ++n)
    if (l == layer) return n;
  return -1;
}

int CountLayers(const Picture* picture) {
  int n = 0;
  if (picture)
    for (const Layer* l = picture->top; l; l = l->below) ++n;
  return n;
}

bool SetCurrentLayer(Picture* picture, Layer* layer) {
  if (!picture || !layer) return false;
  picture->current = layer;
  picture->currentIndex = LayerPosition(picture, layer);
  // Frees the previous backup; a layer without a displayed raster leaves it null.
  picture->currentBackup.reset(layer->displayed ? imaging::BackupDIB(layer->displayed.get())
                                                : nullptr);
  if (picture->textImage) PictureEvents().RedrawPendingText(*picture);
  return true;
}

base::Rect LayerBounds(const Layer* layer) {
  if (!layer || !layer->displayed) return {};
  return base::Rect::Sized(layer->x, layer->y, layer->displayed->width, layer->displayed->height);
}

}  // namespace picture
