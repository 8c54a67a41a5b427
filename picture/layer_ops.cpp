// Layer stack operations: opacity, blend mode, new, delete, duplicate,
// merge, select, grow.
#include "picture/layer_ops.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "imaging/blit.h"
#include "imaging/pixel_read.h"
#include "picture/compose.h"
#include "picture/effects.h"

namespace picture {

namespace {

void Thumb(Picture* p, Layer* l) {
  BuildLayerThumbnail(l, p->thumbWidth, p->thumbHeight, p->width, p->height);
}

void Changed(Picture* p) {
  p->modified = 1;
  PictureEvents().LayerListChanged(*p);
}

// Grown side: 0 when v >= 0, else the next multiple of 100 beyond |v|.
int GrowBefore(int v) { return v >= 0 ? 0 : -((-v) / 100 * 100 + 100); }
// Grown far side: size when v lies below it, else size plus the next multiple of 100 beyond the
// excess. For size 300, v 299 gives 300, v 300 gives 400 and v 450 gives 500.
int GrowAfter(int v, int size) { return v < size ? size : size + (v - size) / 100 * 100 + 100; }

// A raster of w x h of old's kind holding old at (dx, dy); null on failure.
imaging::Raster* Enlarged(const imaging::Raster* old, int w, int h, int dx, int dy) {
  // Without an old raster the result is a 32-bit one with nothing copied in.
  imaging::Raster* r = imaging::NewRaster(w, h, old ? old->bitsPerPixel : 32);
  if (r && old) imaging::BlockBlockCopy(r, dx, dy, old->width, old->height, old, 0, 0);
  return r;
}

// Re-places the layer's effects and carries each mask's coverage over to a
// mask of its new rectangle, at the same canvas pixels.
void CarryMasks(Layer* l, int oldX, int oldY) {
  EffectPlacement old[kEffectSlots];
  // PlaceEffects overwrites the placements, so the old ones are saved first; they are needed to
  // find each old mask's pixels.
  for (int k = 0; k < kEffectSlots; ++k) old[k] = l->effects.slots[k].place;
  PlaceEffects(LayerOwner(l));
  for (int k = 0; k < kEffectSlots; ++k) {
    EffectSlot& s = l->effects.slots[k];
    if (!s.mask) continue;
    // Placements are relative to the layer's position, which may have moved. Each rectangle is
    // offset by the position it belonged to, so both are in canvas coordinates and can be
    // intersected.
    const base::Rect from = old[k].rect().Offset(oldX, oldY);
    const base::Rect to = s.place.rect().Offset(l->x, l->y);
    imaging::EffectMaskPtr m(imaging::NewEffectMask(to.width(), to.height(), s.mask->colour));
    if (!m) continue;
    const base::Rect both = from.Intersect(to);
    for (int y = both.top; y < both.bottom; ++y)
      std::memcpy(m->row(y - to.top) + (both.left - to.left),
                  s.mask->row(y - from.top) + (both.left - from.left), size_t(both.width()));
    s.mask = std::move(m);
  }
}

}  // namespace

bool SetLayerOpacity(Picture* p, int value) {
  Layer* l = p ? p->current : nullptr;
  // An unchanged value counts as no change, so the picture is not marked modified. Unlike the
  // blend mode, a new opacity raises no layer-list event.
  if (!l || value < 0 || value > 255 || l->opacity == value) return false;
  l->opacity = uint8_t(value);
  p->modified = 1;
  return true;
}

bool SetLayerBlendMode(Picture* p, int mode) {
  Layer* l = p ? p->current : nullptr;
  if (!l || mode < 0 || mode >= kBlendModeCount || l->blendMode == mode) return false;
  l->blendMode = uint8_t(mode);
  Changed(p);
  return true;
}

Layer* NewLayer(Picture* p) {
  if (!p) return nullptr;
  // The count is taken before the insertion, so a picture with two layers gets "Layer 2".
  const std::string name = "Layer " + std::to_string(CountLayers(p));
  Layer* l = NewLayerRecord(kImageLayer, name.c_str());
  if (!l) return nullptr;
  InsertLayer(p, nullptr, l);
  SetCurrentLayer(p, l);
  Thumb(p, l);
  Changed(p);
  return l;
}

bool DeleteLayer(Picture* p) {
  Layer* l = p ? p->current : nullptr;
  if (!l) return false;
  // The neighbours are read while the layer is still linked, because one of them becomes current
  // afterwards.
  Layer* below = l->below;
  Layer* above = l->above;
  if (!UnlinkLayer(p, l)) return false;
  // Cleared before the release so that p->current does not point at a destroyed layer when
  // SetCurrentLayer runs.
  p->current = nullptr;
  ReleaseLayer(l);
  SetCurrentLayer(p, below ? below : above);
  Changed(p);
  return true;
}

Layer* DuplicateLayer(Picture* p) {
  Layer* l = p ? p->current : nullptr;
  if (!l) return nullptr;
  Layer* copy = CopyLayer(l);
  if (!copy) return nullptr;
  SetLayerName(copy, (std::string(l->name) + " copy").c_str());
  InsertLayer(p, l, copy);
  // The copied layer stays current, but the insertion can change its position, so the index is
  // looked up again.
  p->currentIndex = LayerPosition(p, l);
  Thumb(p, copy);
  Changed(p);
  return copy;
}

base::Rect LayerBoundsWithEffects(const Layer* l) {
  base::Rect r = LayerBounds(l);
  if (!l || !l->displayed) return r;
  for (int k = 0; k < kEffectSlots; ++k)
    if (l->effects.flags & (1u << k)) r = r.Union(l->effects.slots[k].place.rect().Offset(l->x, l->y));
  return r;
}

Layer* MergeDown(Picture* p) {
  Layer* c = p ? p->current : nullptr;
  Layer* n = c ? c->below : nullptr;
  if (!n) return nullptr;
  // The union is in canvas coordinates, as GrowLayer expects for a layer without a raster; it also
  // places the new layer at r.left, r.top, the origin both drawings below subtract.
  const base::Rect r = LayerBoundsWithEffects(c).Union(LayerBoundsWithEffects(n));
  Layer* m = NewLayerRecord(n->kind, "");
  if (!m) return nullptr;
  if (!r.empty()) {
    GrowLayer(p, m, r);
    if (!m->displayed) {
      ReleaseLayer(m);
      return nullptr;
    }
    imaging::Raster* d = m->displayed.get();
    // The lower layer is drawn without its effects, since these are carried over as parameters and
    // rendered again at the end. The upper layer's effects are drawn into the pixels.
    if (const imaging::Raster* nd = n->displayed.get())
      imaging::BlockBlt(d, n->x - r.left, n->y - r.top, nd->width, nd->height, nd, 0, 0, n->opacity,
                        n->blendMode);
    DrawLayerWithEffects(d, c, r.left, r.top);
  }
  SetLayerName(m, n->name);
  m->blendMode = n->blendMode;
  m->layerFlags = n->layerFlags;
  CopyEffectSet(&m->effects, n->effects);
  // The copied masks fit the lower layer's old shape. PrepareMasks and RenderLayerEffects make new
  // ones from the merged pixels.
  ReleaseEffectMasks(&m->effects);
  // The lower layer's opacity was already applied when it was drawn, so keeping it here would
  // apply it twice.
  m->opacity = 255;
  // Inserted before the other two are unlinked: n must still be in the stack to mark the place,
  // and the stack never runs empty, even when it held just these two.
  InsertLayer(p, n, m);
  UnlinkLayer(p, c);
  UnlinkLayer(p, n);
  p->current = nullptr;
  ReleaseLayer(c);
  ReleaseLayer(n);
  // The merged pixels become the new source, so the angle below starts again from zero.
  if (m->displayed) m->source.reset(imaging::BackupDIB(m->displayed.get()));
  m->scaledCache.reset();
  m->angle = 0;
  SetCurrentLayer(p, m);
  Thumb(p, m);
  PrepareMasks(LayerOwner(m));
  RenderLayerEffects(m, nullptr);
  Changed(p);
  return m;
}

bool SelectLayer(Picture* p, int position) {
  Layer* l = LayerAt(p, position);
  if (!l || !SetCurrentLayer(p, l)) return false;
  PictureEvents().LayerListChanged(*p);
  return true;
}

// A raster of 300 x 200 asked to hold {-30, 20, 350, 180} grows by 100 on the left and to 400 on
// the right, giving 501 x 201, and the layer's x drops by 100. A zero shift is also returned when
// the rectangle already fits, when growth is only to the right or below, and on failure.
base::Point GrowLayer(Picture* p, Layer* l, const base::Rect& rc) {
  if (!l) return {};
  const int oldX = l->x, oldY = l->y;
  const bool isCurrent = p && p->current == l;
  base::Point shift{};
  if (imaging::Raster* d = l->displayed.get()) {
    const int w = d->width, h = d->height;
    if (rc.left >= 0 && rc.top >= 0 && rc.right <= w && rc.bottom <= h) return {};
    const int left = GrowBefore(rc.left), top = GrowBefore(rc.top);
    const int nw = GrowAfter(rc.right, w) - left + 1, nh = GrowAfter(rc.bottom, h) - top + 1;
    if (!imaging::RasterSizeAllowed(nw, nh)) return {};
    // The new raster is complete before the layer is touched, so a failed allocation leaves the
    // layer as it was.
    imaging::RasterPtr grown(Enlarged(d, nw, nh, -left, -top));
    if (!grown) return {};
    // The backup grows by the same offsets, so its pixels stay aligned with those of the displayed
    // raster.
    if (isCurrent && p->currentBackup)
      p->currentBackup.reset(Enlarged(p->currentBackup.get(), nw, nh, -left, -top));
    l->displayed = std::move(grown);
    l->x = int16_t(l->x + left);
    l->y = int16_t(l->y + top);
    shift = {left, top};
  } else {
    const int nw = rc.right - rc.left + 1, nh = rc.bottom - rc.top + 1;
    if (!imaging::RasterSizeAllowed(nw, nh)) return {};
    l->displayed.reset(imaging::NewRGBAPic(nw, nh));
    if (!l->displayed) return {};
    l->x = int16_t(rc.left);
    l->y = int16_t(rc.top);
    if (isCurrent) p->currentBackup.reset(imaging::NewRGBAPic(nw, nh));
  }
  l->source.reset(imaging::BackupDIB(l->displayed.get()));
  // Must follow the change of x and y, since the new mask rectangles are taken from the layer's
  // present position.
  CarryMasks(l, oldX, oldY);
  return shift;
}

uint32_t CompositePixel(const Picture* p, int x, int y) {
  if (!p || !p->composite || x < 0 || y < 0 || x >= p->width || y >= p->height) return 0;
  const imaging::Raster* c = p->composite.get();
  // The composite's own size is checked besides the picture's, as it is the one that bounds the
  // pixel read.
  if (x >= c->width || y >= c->height) return 0;
  return imaging::GetMyPixel(c, x, y);
}

}  // namespace picture
