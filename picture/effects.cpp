/*
 * Keeps effect masks in step with the group or layer that owns them and switches the group's
 * effects on and off. An EffectOwner ties an effect set to a raster and its canvas position, so
 * both share one path: PlaceEffects sets the mask rectangles, PrepareMasks allocates to fit and
 * RenderEffects fills the pixels. Rendering skips slots without a mask, so preparation comes
 * first. Switch states are global and reach the current picture through Switch.
 */
#include "picture/effects.h"

#include <cstdint>

#include "imaging/effect_mask.h"
#include "picture/compose.h"
#include "picture/effect_render.h"
#include "picture/mask_filters.h"

namespace picture {

// Indexed by the value of EffectKind, as g_switches is, so this order has to follow the enum.
const char* const kEffectSwitchKeys[kLiveEffectKinds] = {"innershadowon", "outshadowon",
                                                         "innerglowon", "outglowon"};

namespace {

EffectSwitchHost g_silentHost;
EffectSwitchHost* g_host = &g_silentHost;
bool g_switches[kLiveEffectKinds] = {};

const EffectKind kRenderOrder[] = {EffectKind::InnerGlow, EffectKind::InnerShadow,
                                   EffectKind::OuterShadow, EffectKind::OuterGlow};

bool RadiiAllowed(EffectKind k, const LayerEffect& e) {
  return EffectSize(k, e) <= kMaxEffectRadius && EffectBlur(k, e) <= kMaxEffectRadius;
}

EffectPlacement Place(EffectKind k, const LayerEffect& e, int w, int h) {
  EffectPlacement p;
  const bool outer = k == EffectKind::OuterShadow || k == EffectKind::OuterGlow;
  const int u = outer ? EffectSize(k, e) + EffectBlur(k, e) : 0;
  int dx = 0, dy = 0;
  if (k == EffectKind::OuterShadow) ShadowOffset(e.shadow.angle, e.shadow.distance, &dx, &dy);
  // A 200 by 100 owner with size 5 and blur 3 has u = 8: an outer glow gets 216 by 116 at (-8,
  // -8), and a shadow offset by (-7, 7) the same size at (-15, -1). Inner kinds cover the owner
  // exactly.
  const int64_t pw = int64_t(w) + 2 * u, ph = int64_t(h) + 2 * u;
  auto fits16 = [](int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; };
  // Refused (an empty rectangle, so no mask): radii or offsets too large.
  if (!RadiiAllowed(k, e) || !imaging::RasterSizeAllowed(pw, ph) || !fits16(dx - u) ||
      !fits16(dy - u) || !fits16(dx - u + pw) || !fits16(dy - u + ph))
    return p;
  p.left = int16_t(dx - u);
  p.top = int16_t(dy - u);
  p.width = int16_t(pw);
  p.height = int16_t(ph);
  return p;
}

MaskParams ParamsOf(EffectKind k, const LayerEffect& e) {
  MaskParams p;
  p.size = EffectSize(k, e);
  p.blur = k == EffectKind::InnerShadow ? 0 : EffectBlur(k, e);
  p.opacity = EffectOpacity(k, e);
  p.colour = EffectColour(k, e);
  // Only the inner shadow carries its offset into the renderer; the outer shadow's is already in
  // its placement and does not affect the mask's pixels.
  if (k == EffectKind::InnerShadow) ShadowOffset(e.shadow.angle, e.shadow.distance, &p.dx, &p.dy);
  return p;
}

}  // namespace

// The owner holds a bare pointer to the raster, so build a fresh one after the raster is replaced.
EffectOwner GroupOwner(Picture* p) {
  if (!p) return {};
  return {&p->groupEffects, p->groupRaster.get(), p->groupX, p->groupY};
}

EffectOwner LayerOwner(Layer* l) {
  if (!l) return {};
  return {&l->effects, l->displayed.get(), l->x, l->y};
}

void PlaceEffects(const EffectOwner& o) {
  if (!o.set || !o.raster) return;
  for (int i = 0; i < kLiveEffectKinds; ++i) {
    const EffectKind k = EffectKind(i);
    if (!o.set->on(k)) continue;
    EffectSlot& s = o.set->slot(k);
    s.place = Place(k, s.params, o.raster->width, o.raster->height);
  }
}

void PrepareMasks(const EffectOwner& o) {
  if (!o.set || !o.raster) return;
  PlaceEffects(o);
  for (int i = 0; i < kLiveEffectKinds; ++i) {
    const EffectKind k = EffectKind(i);
    EffectSlot& s = o.set->slot(k);
    if (!o.set->on(k) || !RadiiAllowed(k, s.params) || s.place.width <= 0) {
      s.mask.reset();
      continue;
    }
    // A mask of the right size is kept with its old pixels until RenderEffects rewrites them. If
    // allocation gives null, rendering and drawing skip the slot.
    if (s.mask && (s.mask->width != s.place.width || s.mask->height != s.place.height))
      s.mask.reset();
    if (!s.mask)
      s.mask.reset(
          imaging::NewEffectMask(s.place.width, s.place.height, EffectColour(k, s.params)));
  }
}

// Flags and placements stay, so GroupBounds is unchanged and PrepareMasks can bring the masks
// back.
void ReleaseGroupMasks(Picture* p) {
  if (!p) return;
  for (int i = 0; i < kLiveEffectKinds; ++i) p->groupEffects.slots[i].mask.reset();
}

namespace {

// The owner's alpha; a whole render of a 32-bit owner copies it once so the
// four kinds read one compact plane.
AlphaView OwnerAlpha(const imaging::Raster* r, bool whole, Plane<uint8_t>* copy) {
  const AlphaView direct = AlphaOf(r);
  if (!whole || r->bitsPerPixel != 32 || !direct.first) return direct;
  *copy = Plane<uint8_t>(direct.width, direct.height);
  for (int y = 0; y < direct.height; ++y)
    ExtractAlpha(direct.at(0, y), direct.step, direct.width, copy->row(y));
  // The view points into *copy, which must therefore outlive it; RenderEffects keeps both in one
  // scope.
  return {copy->row(0), ptrdiff_t(copy->width), 1, copy->width, copy->height};
}

// One kind's mask rendered; the rewritten area in mask coordinates. The
// inner kinds read only 32-bit owners.
base::Rect RenderKind(EffectKind k, EffectSlot& s, const AlphaView& alpha, bool owner32,
                      const base::Rect* rect) {
  const MaskParams mp = ParamsOf(k, s.params);
  switch (k) {
    case EffectKind::InnerGlow: return owner32 ? RenderInnerGlowMask(s.mask.get(), alpha, mp, rect) : base::Rect{};
    case EffectKind::InnerShadow: return owner32 ? RenderInnerShadowMask(s.mask.get(), alpha, mp, rect) : base::Rect{};
    default: return RenderOuterMask(s.mask.get(), alpha, mp, rect);
  }
}

}  // namespace

base::Rect RenderEffects(const EffectOwner& o, base::Rect* rect) {
  if (!o.set || !o.raster || (rect && rect->empty())) return {};
  const base::Rect local = rect ? rect->Offset(-o.x, -o.y) : base::Rect{};
  Plane<uint8_t> copy;
  const AlphaView alpha = OwnerAlpha(o.raster, rect == nullptr, &copy);
  base::Rect done;
  for (EffectKind k : kRenderOrder) {
    EffectSlot& s = o.set->slot(k);
    if (!o.set->on(k) || !s.mask || !RadiiAllowed(k, s.params)) continue;
    const base::Rect area = RenderKind(k, s, alpha, o.raster->bitsPerPixel == 32, rect ? &local : nullptr);
    // Owner at x 50, rect 60 to 70, outer mask with u = 8 placed at -8: local is 10 to 20, the
    // rewritten area is 10 to 36 in the mask, and that is 52 to 78 on the canvas.
    if (!area.empty()) done = done.Union(area.Offset(s.place.left + o.x, s.place.top + o.y));
  }
  if (rect) *rect = rect->Union(done);
  return done;
}

base::Rect RenderGroupEffects(Picture* p, base::Rect* rect) { return RenderEffects(GroupOwner(p), rect); }
base::Rect RenderLayerEffects(Layer* l, base::Rect* rect) { return RenderEffects(LayerOwner(l), rect); }

// Allocates no masks: PrepareMasks must have run for each layer whose effects are to show.
void RenderAllLayerEffects(Picture* p) {
  if (!p) return;
  for (Layer* l = p->top; l; l = l->below) RenderLayerEffects(l, nullptr);
}

void SetEffectSwitchHost(EffectSwitchHost* host) { g_host = host ? host : &g_silentHost; }

bool SwitchState(EffectKind kind) {
  return int(kind) < kLiveEffectKinds && g_switches[int(kind)];
}

bool Switch(EffectKind kind, bool on) {
  if (int(kind) < 0 || int(kind) >= kLiveEffectKinds) return false;
  Picture* p = CurrentPicture();
  // Taken before the flag changes: switching a shadow off can shrink the bounds, and the canvas it
  // covered still has to be cleared and refreshed.
  const base::Rect oldBounds = GroupBounds(p);
  g_switches[int(kind)] = on;
  g_host->ShowSwitch(kind, on);
  if (!p) return false;
  const uint8_t bit = EffectBitOf(kind);
  const uint8_t before = p->groupEffects.flags;
  p->groupEffects.flags = on ? uint8_t(before | bit) : uint8_t(before & ~bit);
  if (p->groupEffects.flags == before) return false;
  PrepareMasks(GroupOwner(p));
  // PrepareMasks has just placed a newly enabled effect, so its rectangle counts here.
  base::Rect area = oldBounds.Union(GroupBounds(p));
  RenderGroupEffects(p, &area);
  ComposeCanvas(p, &area);
  PictureEvents().RefreshCanvas(*p, area);
  return true;
}

void LoadEffectSwitches() {
  for (int i = 0; i < kLiveEffectKinds; ++i) g_switches[i] = g_host->LoadSwitch(kEffectSwitchKeys[i], false);
}

void StoreEffectSwitches() {
  for (int i = 0; i < kLiveEffectKinds; ++i) g_host->StoreSwitch(kEffectSwitchKeys[i], g_switches[i]);
}

void ApplyEffectSwitches() {
  // Kinds whose flag already matches only update the host; each other one is rendered and composed
  // on its own.
  for (int i = 0; i < kLiveEffectKinds; ++i) Switch(EffectKind(i), g_switches[i]);
}

}  // namespace picture
