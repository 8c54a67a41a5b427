/*
 * Blends layers and effect masks into the group raster, the canvas composite or a raster handed to
 * or returned to the caller. ComposeGroup rebuilds the group raster from the layers, and
 * ComposeCanvas only copies that raster between its effect masks, so after a layer change the
 * group has to be composed first. Masks are drawn as they stand in their slots and must be
 * rendered beforehand. The hint source and the live-effects flag are global state shared by these
 * routines.
 */
#include "picture/compose.h"

#include "imaging/blit.h"
#include "imaging/effect_mask.h"
#include "imaging/fill.h"

namespace picture {

namespace {

HintImageSource g_noHint;
// Never null, since a null argument to SetHintImageSource puts g_noHint back; ComposeGroup calls
// through it untested. The source is borrowed, not owned.
HintImageSource* g_hint = &g_noHint;
// A plain bool that ComposeCanvas also reads on band threads, so change it only while no compose
// is running.
bool g_effectsLive = true;

// The order masks are drawn in, around the group raster itself.
const EffectKind kUnderGroup[] = {EffectKind::OuterShadow, EffectKind::OuterGlow};
const EffectKind kOverGroup[] = {EffectKind::InnerShadow, EffectKind::InnerGlow};

// Part of source raster s placed at (x, y) inside clip, as a destination
// rectangle; empty when they do not meet.
base::Rect Placed(int x, int y, int w, int h, const base::Rect& clip) {
  return base::Rect::Sized(x, y, w, h).Intersect(clip);
}

void DrawMask(imaging::Raster* d, const imaging::EffectMask* m, int x, int y,
              const base::Rect& clip, int opacity, int mode) {
  if (!m) return;
  const base::Rect a = Placed(x, y, m->width, m->height, clip);
  if (a.empty()) return;
  // The source offset a.left - x keeps a clipped mask in position: at x = -5 with width 20 and a
  // clip from 0, mask columns 5 to 19 land on 0 to 14.
  imaging::BlockalphaBlt(d, a.left, a.top, a.width(), a.height(), m, a.left - x, a.top - y, opacity,
                         mode);
}

void DrawLayer(imaging::Raster* d, const Layer* l, int x, int y, const base::Rect& clip) {
  const imaging::Raster* s = l->displayed.get();
  const base::Rect a = Placed(x, y, s->width, s->height, clip);
  if (a.empty()) return;
  imaging::BlockBlt(d, a.left, a.top, a.width(), a.height(), s, a.left - x, a.top - y, l->opacity,
                    l->blendMode);
}

// Masks of the set kinds drawn at (ox, oy) + slot rectangle.
void DrawMasks(imaging::Raster* d, const EffectSet& set, const EffectKind* kinds, int n, int ox,
               int oy, const base::Rect& clip, int opacity) {
  for (int i = 0; i < n; ++i) {
    const EffectSlot& s = set.slot(kinds[i]);
    if (!set.on(kinds[i]) || !s.mask) continue;
    DrawMask(d, s.mask.get(), ox + s.place.left, oy + s.place.top, clip, opacity,
             EffectMode(kinds[i], s.params));
  }
}

// mask2 lies beneath mask, and the pair is drawn only when both exist. Unlike DrawMasks, this does
// not look at the set's flag for the kind.
void DrawReserved(imaging::Raster* d, const EffectSet& set, int ox, int oy, const base::Rect& clip,
                  int opacity) {
  const EffectSlot& s = set.slot(EffectKind::Reserved);
  if (!s.mask || !s.mask2) return;
  DrawMask(d, s.mask2.get(), ox + s.place2.left, oy + s.place2.top, clip, opacity, 0);
  DrawMask(d, s.mask.get(), ox + s.place.left, oy + s.place.top, clip, opacity, 0);
}

// The group with its effects drawn into d, the group raster g at (gx, gy).
void DrawGroupWithEffects(imaging::Raster* d, const Picture* p, const imaging::Raster* g, int gx,
                          int gy, const base::Rect& clip) {
  const bool live = g_effectsLive;
  const EffectSet& set = p->groupEffects;
  const int ox = gx, oy = gy;
  if (live) DrawMasks(d, set, kUnderGroup, 2, ox, oy, clip, p->groupOpacity);
  const base::Rect a = Placed(gx, gy, g->width, g->height, clip);
  if (!a.empty())
    imaging::BlockCopy(d, a.left, a.top, a.width(), a.height(), g, a.left - gx, a.top - gy, 255);
  if (live) {
    DrawMasks(d, set, kOverGroup, 2, ox, oy, clip, p->groupOpacity);
    DrawReserved(d, set, ox, oy, clip, p->groupOpacity);
  }
}

}  // namespace

void SetHintImageSource(HintImageSource* source) { g_hint = source ? source : &g_noHint; }
void SetEffectsLive(bool on) { g_effectsLive = on; }
bool EffectsLive() { return g_effectsLive; }

// Counts a switched-on effect by its placement, even without a mask or with EffectsLive off, so a
// drag does not shrink the area ComposeCanvas reports.
base::Rect GroupBounds(const Picture* p) {
  if (!p || !p->top) return {};
  base::Rect b = LayerBounds(p->top);
  const EffectSet& set = p->groupEffects;
  for (int i = 0; i < kEffectSlots; ++i) {
    const EffectKind k = EffectKind(i);
    if (!set.on(k)) continue;
    b = b.Union(set.slot(k).place.rect().Offset(p->groupX, p->groupY));
    if (k == EffectKind::Reserved) b = b.Union(set.slot(k).place2.rect().Offset(p->groupX, p->groupY));
  }
  return b;
}

void ComposeGroup(Picture* p, const base::Rect* rect) {
  if (!p || !p->groupRaster) return;
  imaging::Raster* g = p->groupRaster.get();
  const base::Rect G = base::Rect::Sized(p->groupX, p->groupY, g->width, g->height);
  base::Rect r = rect ? G.Intersect(*rect) : G;
  if (r.empty()) return;
  r = r.Offset(-p->groupX, -p->groupY);
  imaging::BlockSet(g, r.left, r.top, r.width(), r.height(), 0);
  const Layer* photo = LayerAt(p, 1);
  if (!photo || !photo->displayed) {
    imaging::alphaBlockSet(g, r.left, r.top, r.width(), r.height(), kNoPhotoFill, 0);
    // The hint is centred and may be larger than the group: width 300 on a group of 200 gives hx =
    // -50, and Placed trims it to hint columns 50 to 249.
    if (const imaging::Raster* hint = g_hint->HintImage()) {
      const int hx = (g->width - hint->width) / 2, hy = (g->height - hint->height) / 2;
      const base::Rect a = Placed(hx, hy, hint->width, hint->height, r);
      if (!a.empty())
        imaging::BlockCopy(g, a.left, a.top, a.width(), a.height(), hint, a.left - hx, a.top - hy,
                           255);
    }
  }
  // Bottom to top, so upper layers cover lower ones; the clip r keeps pixels outside the cleared
  // part from being blended twice.
  for (const Layer* l = p->bottom; l; l = l->above) {
    if (!l->visible() || !l->displayed) continue;
    DrawLayer(g, l, l->x - p->groupX, l->y - p->groupY, r);
  }
}

void ComposeCanvas(Picture* p, base::Rect* rect) {
  if (!p || !p->groupRaster) return;
  base::Rect c{0, 0, p->width, p->height};
  if (rect) c = c.Intersect(*rect);
  if (c.empty()) return;
  imaging::Raster* d = p->composite.get();
  if (d) imaging::BlockSet(d, c.left, c.top, c.width(), c.height(), 0);
  const base::Rect bounds = GroupBounds(p);
  // Grown after c was taken from it, so the caller learns the whole group area while drawing stays
  // within what was cleared. This happens even without a composite.
  if (rect) *rect = rect->Union(bounds);
  const base::Rect draw = bounds.Intersect(c);
  if (!d || draw.empty()) return;
  DrawGroupWithEffects(d, p, p->groupRaster.get(), p->groupX, p->groupY, draw);
}

// The caller owns the result. Layers are gathered in t and placed in out at the distance between
// the two bounds: a top layer at 50 with a shadow reaching to 35 puts t at column 15.
imaging::Raster* FramedPhoto(const Picture* p) {
  if (!p || !p->groupRaster || !p->top) return nullptr;
  const base::Rect b = LayerBounds(p->top);
  const base::Rect e = GroupBounds(p);
  if (b.empty() || e.empty()) return nullptr;
  imaging::RasterPtr t(imaging::NewRGBAPic(b.width(), b.height()));
  imaging::RasterPtr out(imaging::NewRGBAPic(e.width(), e.height()));
  if (!t || !out) return nullptr;
  const base::Rect tClip{0, 0, b.width(), b.height()};
  for (const Layer* l = p->bottom; l; l = l->above) {
    if (!l->visible() || !l->displayed) continue;
    DrawLayer(t.get(), l, l->x - p->groupX, l->y - p->groupY, tClip);
  }
  DrawGroupWithEffects(out.get(), p, t.get(), b.left - e.left, b.top - e.top,
                       {0, 0, e.width(), e.height()});
  return out.release();
}

imaging::Raster* FlattenOnColour(const imaging::Raster* s, uint32_t colour) {
  if (!s) return nullptr;
  imaging::Raster* d = imaging::NewRGBPic(s->width, s->height);
  if (!d) return nullptr;
  // Red is the low byte of colour but sits in bits 16 to 23 of the fill, so 0x00112233 becomes
  // 0xFF332211.
  const uint32_t r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255;
  imaging::BlockSet(d, 0, 0, d->width, d->height, 0xFF000000u | r << 16 | g << 8 | b);
  imaging::BlockCopy(d, 0, 0, s->width, s->height, s, 0, 0, 255);
  return d;
}

// visible() is not tested, so a hidden layer is drawn too. The layer's opacity also fades its
// masks.
void DrawLayerWithEffects(imaging::Raster* d, const Layer* l, int originX, int originY) {
  if (!d || !l || !l->displayed) return;
  const int x = l->x - originX, y = l->y - originY;
  const base::Rect clip{0, 0, d->width, d->height};
  DrawMasks(d, l->effects, kUnderGroup, 2, x, y, clip, l->opacity);
  DrawLayer(d, l, x, y, clip);
  DrawMasks(d, l->effects, kOverGroup, 2, x, y, clip, l->opacity);
  DrawReserved(d, l->effects, x, y, clip, l->opacity);
}

}  // namespace picture
