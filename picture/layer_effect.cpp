/*
 * Converts effect parameters to and from fixed little-endian records, copies and clears the effect
 * sets of owners, and keeps one table of current settings for the live kinds. The kind decides
 * whether the shadow, glow or reserved part of a LayerEffect is used, so it must be passed along
 * with the data. The table starts from DefaultEffect, is edited through the reference
 * CurrentEffectSettings returns, and reaches a set only through ApplyCurrentEffectSettings.
 */
#include "picture/layer_effect.h"

#include "imaging/effect_mask.h"

#include <cstring>

#include "base/little_endian.h"

namespace picture {

namespace {

LayerEffect Shadow(uint16_t blur, uint16_t size, uint16_t distance) {
  // Zeroed first, so the mode, unused and padding fields not set below are 0 and are stored as
  // such.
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

// Indexed by the value of EffectKind, so the entries must stay in the order of the enum.
LayerEffect g_current[kLiveEffectKinds] = {DefaultEffect(EffectKind::InnerShadow),
                                           DefaultEffect(EffectKind::OuterShadow),
                                           DefaultEffect(EffectKind::InnerGlow),
                                           DefaultEffect(EffectKind::OuterGlow)};

}  // namespace

size_t EffectRecordSize(EffectKind kind) {
  if (kind == EffectKind::Reserved) return 32;
  // These sizes must equal the bytes StoreEffectRecord writes: 17 + 3 = 20 for a shadow and 13 + 3
  // = 16 for a glow. A new struct field would change the size but not the offsets there.
  return IsShadow(kind) ? sizeof(ShadowEffect) : sizeof(GlowEffect);
}

// The buffer must hold EffectRecordSize(kind) bytes. Fields are written one by one, which fixes
// the byte order on any machine. Unused and padding bytes are written too, so loading a record and
// storing it again gives the same bytes.
void StoreEffectRecord(EffectKind kind, const LayerEffect& e, uint8_t* out) {
  if (kind == EffectKind::Reserved) {
    std::memcpy(out, e.reserved, 32);
  } else if (IsShadow(kind)) {
    const ShadowEffect& s = e.shadow;
    base::SetLe16(out + 0, s.blur);
    base::SetLe16(out + 2, s.size);
    base::SetLe16(out + 4, s.angle);
    base::SetLe16(out + 6, s.opacity);
    base::SetLe16(out + 8, s.distance);
    base::SetLe16(out + 10, s.unused);
    base::SetLe32(out + 12, s.colour);
    out[16] = s.mode;
    std::memcpy(out + 17, s.padding, 3);
  } else {
    const GlowEffect& g = e.glow;
    base::SetLe16(out + 0, g.blur);
    base::SetLe16(out + 2, g.size);
    base::SetLe16(out + 4, g.opacity);
    base::SetLe16(out + 6, g.unused);
    base::SetLe32(out + 8, g.colour);
    out[12] = g.mode;
    std::memcpy(out + 13, g.padding, 3);
  }
}

// Reads EffectRecordSize(kind) bytes without a length check, so the caller must make sure they are
// there. The offsets mirror StoreEffectRecord and must change together with it.
void LoadEffectRecord(EffectKind kind, const uint8_t* in, LayerEffect* e) {
  *e = LayerEffect{};
  if (kind == EffectKind::Reserved) {
    std::memcpy(e->reserved, in, 32);
  } else if (IsShadow(kind)) {
    ShadowEffect& s = e->shadow;
    s.blur = base::GetLe16(in + 0);
    s.size = base::GetLe16(in + 2);
    s.angle = base::GetLe16(in + 4);
    s.opacity = base::GetLe16(in + 6);
    s.distance = base::GetLe16(in + 8);
    s.unused = base::GetLe16(in + 10);
    s.colour = base::GetLe32(in + 12);
    s.mode = in[16];
    std::memcpy(s.padding, in + 17, 3);
  } else {
    GlowEffect& g = e->glow;
    g.blur = base::GetLe16(in + 0);
    g.size = base::GetLe16(in + 2);
    g.opacity = base::GetLe16(in + 4);
    g.unused = base::GetLe16(in + 6);
    g.colour = base::GetLe32(in + 8);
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
// Opacity comes after the angle in a shadow but directly after the size in a glow, so a wrong kind
// would return another field.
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
    // Bit i belongs to slot i. Parameters and places are copied for every slot, but masks only for
    // set bits, each as a separate copy; a clear bit drops the mask the target had.
    const bool on = (s.flags & (1u << i)) != 0;
    ds.mask.reset(on && ss.mask ? imaging::BackupAlphaBitmap(ss.mask.get()) : nullptr);
    ds.mask2.reset(on && ss.mask2 ? imaging::BackupAlphaBitmap(ss.mask2.get()) : nullptr);
  }
}

// Flags, parameters and places stay, so PrepareMasks can make the masks again.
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

// Changes parameters only; flags, places and masks stay as they were until the masks are prepared
// and rendered again.
void ApplyCurrentEffectSettings(EffectSet* set) {
  for (int i = 0; i < kLiveEffectKinds; ++i) set->slots[i].params = g_current[i];
  set->slots[int(EffectKind::Reserved)].params = LayerEffect{};
}

}  // namespace picture
