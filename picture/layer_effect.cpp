#include "picture/layer_effect.h"

#include <cstring>

namespace picture {

namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

LayerEffect Shadow(uint16_t blur, uint16_t size, uint16_t distance) {
  LayerEffect e{};
  e.shadow.blur = blur;
  e.shadow.size = size;
  e.shadow.angle = 135;
  e.shadow.opacity = 128;
  e.shadow.distance = distance;
  e.shadow.colour = 0;
  return e;
}

LayerEffect Glow(uint16_t blur, uint16_t size) {
  LayerEffect e{};
  e.glow.blur = blur;
  e.glow.size = size;
  e.glow.opacity = 255;
  e.glow.colour = 0xFFFFFF;
  return e;
}

LayerEffect g_current[kLiveEffectKinds] = {DefaultEffect(EffectKind::InnerShadow),
                                           DefaultEffect(EffectKind::OuterShadow),
                                           DefaultEffect(EffectKind::InnerGlow),
                                           DefaultEffect(EffectKind::OuterGlow)};

}  // namespace

size_t EffectRecordSize(EffectKind kind) {
  if (kind == EffectKind::Reserved) return 32;
  return IsShadow(kind) ? sizeof(ShadowEffect) : sizeof(GlowEffect);
}

void StoreEffectRecord(EffectKind kind, const LayerEffect& e, uint8_t* out) {
  if (kind == EffectKind::Reserved) {
    std::memcpy(out, e.reserved, 32);
  } else if (IsShadow(kind)) {
    const ShadowEffect& s = e.shadow;
    Put16(out + 0, s.blur);
    Put16(out + 2, s.size);
    Put16(out + 4, s.angle);
    Put16(out + 6, s.opacity);
    Put16(out + 8, s.distance);
    Put16(out + 10, s.unused);
    Put32(out + 12, s.colour);
    out[16] = s.mode;
    std::memcpy(out + 17, s.padding, 3);
  } else {
    const GlowEffect& g = e.glow;
    Put16(out + 0, g.blur);
    Put16(out + 2, g.size);
    Put16(out + 4, g.opacity);
    Put16(out + 6, g.unused);
    Put32(out + 8, g.colour);
    out[12] = g.mode;
    std::memcpy(out + 13, g.padding, 3);
  }
}

void LoadEffectRecord(EffectKind kind, const uint8_t* in, LayerEffect* e) {
  *e = LayerEffect{};
  if (kind == EffectKind::Reserved) {
    std::memcpy(e->reserved, in, 32);
  } else if (IsShadow(kind)) {
    ShadowEffect& s = e->shadow;
    s.blur = Get16(in + 0);
    s.size = Get16(in + 2);
    s.angle = Get16(in + 4);
    s.opacity = Get16(in + 6);
    s.distance = Get16(in + 8);
    s.unused = Get16(in + 10);
    s.colour = Get32(in + 12);
    s.mode = in[16];
    std::memcpy(s.padding, in + 17, 3);
  } else {
    GlowEffect& g = e->glow;
    g.blur = Get16(in + 0);
    g.size = Get16(in + 2);
    g.opacity = Get16(in + 4);
    g.unused = Get16(in + 6);
    g.colour = Get32(in + 8);
    g.mode = in[12];
    std::memcpy(g.padding, in + 13, 3);
  }
}

uint16_t EffectBlur(EffectKind kind, const LayerEffect& e) {
  return IsShadow(kind) ? e.shadow.blur : e.glow.blur;
}
uint16_t EffectSize(EffectKind kind, const LayerEffect& e) {
  return IsShadow(kind) ? e.shadow.size : e.glow.size;
}
uint16_t EffectOpacity(EffectKind kind, const LayerEffect& e) {
  return IsShadow(kind) ? e.shadow.opacity : e.glow.opacity;
}
uint32_t EffectColour(EffectKind kind, const LayerEffect& e) {
  return IsShadow(kind) ? e.shadow.colour : e.glow.colour;
}
uint8_t EffectMode(EffectKind kind, const LayerEffect& e) {
  return IsShadow(kind) ? e.shadow.mode : e.glow.mode;
}

void CopyEffectSet(EffectSet* d, const EffectSet& s) {
  d->flags = s.flags;
  for (int i = 0; i < kEffectSlots; ++i) {
    EffectSlot& ds = d->slots[i];
    const EffectSlot& ss = s.slots[i];
    ds.params = ss.params;
    ds.place = ss.place;
    ds.place2 = ss.place2;
    const bool on = (s.flags & (1u << i)) != 0;
    ds.mask.reset(on && ss.mask ? imaging::BackupAlphaBitmap(ss.mask.get()) : nullptr);
    ds.mask2.reset(on && ss.mask2 ? imaging::BackupAlphaBitmap(ss.mask2.get()) : nullptr);
  }
}

void ReleaseEffectMasks(EffectSet* set) {
  for (EffectSlot& s : set->slots) {
    s.mask.reset();
    s.mask2.reset();
  }
}

LayerEffect DefaultEffect(EffectKind kind) {
  switch (kind) {
    case EffectKind::OuterShadow: return Shadow(4, 0, 10);
    case EffectKind::InnerShadow: return Shadow(4, 4, 4);
    case EffectKind::OuterGlow: return Glow(6, 0);
    case EffectKind::InnerGlow: return Glow(4, 2);
    case EffectKind::Reserved: break;
  }
  return LayerEffect{};
}

LayerEffect& CurrentEffectSettings(EffectKind kind) {
  static LayerEffect none{};
  if (kind == EffectKind::Reserved) {
    none = LayerEffect{};
    return none;
  }
  return g_current[int(kind)];
}

void ResetCurrentEffectSettings() {
  for (int i = 0; i < kLiveEffectKinds; ++i) g_current[i] = DefaultEffect(EffectKind(i));
}

void ApplyCurrentEffectSettings(EffectSet* set) {
  for (int i = 0; i < kLiveEffectKinds; ++i) set->slots[i].params = g_current[i];
  set->slots[int(EffectKind::Reserved)].params = LayerEffect{};
}

}  // namespace picture
