#include "picture/effects.h"

#include "picture/compose.h"
#include "picture/effect_render.h"
#include "picture/mask_filters.h"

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
  const int64_t pw = int64_t(w) + 2 * u, ph = int64_t(h) + 2 * u;
  if (!RasterSizeAllowed(pw, ph)) return p;  // refused: an empty rectangle, no mask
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
  if (k == EffectKind::InnerShadow) ShadowOffset(e.shadow.angle, e.shadow.distance, &p.dx, &p.dy);
  return p;
}

}  // namespace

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
    if (s.mask && (s.mask->width != s.place.width || s.mask->height != s.place.height))
      s.mask.reset();
    if (!s.mask) s.mask.reset(NewEffectMask(s.place.width, s.place.height, EffectColour(k, s.params)));
  }
}

void ReleaseGroupMasks(Picture* p) {
  if (!p) return;
  for (int i = 0; i < kLiveEffectKinds; ++i) p->groupEffects.slots[i].mask.reset();
}

CanvasRect RenderEffects(const EffectOwner& o, CanvasRect* rect) {
  if (!o.set || !o.raster || (rect && rect->empty())) return {};
  CanvasRect base;
  if (rect) base = rect->Moved(-o.x, -o.y);
  // A whole render reads the alpha of a 32-bit owner once for all kinds.
  const AlphaView direct = AlphaOf(o.raster);
  Plane<uint8_t> copy;
  AlphaView shared = direct;
  if (!rect && o.raster->bitsPerPixel == 32 && direct.first) {
    copy = Plane<uint8_t>(direct.width, direct.height);
    for (int y = 0; y < direct.height; ++y) ExtractAlpha(direct.at(0, y), direct.step, direct.width, copy.row(y));
    shared = {copy.row(0), ptrdiff_t(copy.width), 1, copy.width, copy.height};
  }
  const bool inner32 = o.raster->bitsPerPixel == 32;
  CanvasRect done;
  for (EffectKind k : kRenderOrder) {
    EffectSlot& s = o.set->slot(k);
    if (!o.set->on(k) || !s.mask || !RadiiAllowed(k, s.params)) continue;
    const MaskParams mp = ParamsOf(k, s.params);
    const CanvasRect* r = rect ? &base : nullptr;
    CanvasRect area;
    switch (k) {
      case EffectKind::InnerGlow:
        if (inner32) area = RenderInnerGlowMask(s.mask.get(), shared, mp, r);
        break;
      case EffectKind::InnerShadow:
        if (inner32) area = RenderInnerShadowMask(s.mask.get(), shared, mp, r);
        break;
      default: area = RenderOuterMask(s.mask.get(), shared, mp, r); break;
    }
    if (area.empty()) continue;
    done = done.Union(area.Moved(s.place.left + o.x, s.place.top + o.y));
  }
  if (rect) *rect = rect->Union(done);
  return done;
}

CanvasRect RenderGroupEffects(Picture* p, CanvasRect* rect) { return RenderEffects(GroupOwner(p), rect); }
CanvasRect RenderLayerEffects(Layer* l, CanvasRect* rect) { return RenderEffects(LayerOwner(l), rect); }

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
  const CanvasRect oldBounds = GroupBounds(p);
  g_switches[int(kind)] = on;
  g_host->ShowSwitch(kind, on);
  if (!p) return false;
  const uint8_t bit = EffectBitOf(kind);
  const uint8_t before = p->groupEffects.flags;
  p->groupEffects.flags = on ? uint8_t(before | bit) : uint8_t(before & ~bit);
  if (p->groupEffects.flags == before) return false;
  PrepareMasks(GroupOwner(p));
  CanvasRect area = oldBounds.Union(GroupBounds(p));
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
  for (int i = 0; i < kLiveEffectKinds; ++i) Switch(EffectKind(i), g_switches[i]);
}
