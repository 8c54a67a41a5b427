// Shadow and glow parameter records, their coverage-mask slots, the effect
// set of a layer or of the framed group, and the four process-wide current
// settings that new pictures and layers copy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/geometry.h"
#include "imaging/effect_mask.h"
#include "imaging/raster.h"

namespace picture {

// Effect flag bits of an EffectSet.
enum EffectBit : uint8_t {
  InnerShadowOn = 1,
  OuterShadowOn = 2,
  InnerGlowOn = 4,
  OuterGlowOn = 8,
  ReservedEffectOn = 16,
};

// Slot index of each effect inside an EffectSet; bit = 1 << index.
enum class EffectKind : int {
  InnerShadow = 0,
  OuterShadow = 1,
  InnerGlow = 2,
  OuterGlow = 3,
  Reserved = 4,
};
constexpr int kEffectSlots = 5;
constexpr int kLiveEffectKinds = 4;  // all but the reserved one
constexpr uint8_t EffectBitOf(EffectKind k) { return uint8_t(1u << int(k)); }
constexpr bool IsShadow(EffectKind k) {
  return k == EffectKind::InnerShadow || k == EffectKind::OuterShadow;
}

// Shadow form, 20 bytes, the file layout byte for byte (little-endian).
struct ShadowEffect {
  uint16_t blur;      // radius in pixels (outer shadow only)
  uint16_t size;      // radius in pixels
  uint16_t angle;     // degrees
  uint16_t opacity;   // 0..255
  uint16_t distance;  // pixels
  uint16_t unused;
  uint32_t colour;    // 0x00BBGGRR
  uint8_t mode;       // drawing mode handed to BlockalphaBlt
  uint8_t padding[3];
};
static_assert(sizeof(ShadowEffect) == 20);
static_assert(offsetof(ShadowEffect, colour) == 12 && offsetof(ShadowEffect, mode) == 16);

// Glow form, 16 bytes.
struct GlowEffect {
  uint16_t blur;
  uint16_t size;
  uint16_t opacity;
  uint16_t unused;
  uint32_t colour;
  uint8_t mode;
  uint8_t padding[3];
};
static_assert(sizeof(GlowEffect) == 16);
static_assert(offsetof(GlowEffect, colour) == 8 && offsetof(GlowEffect, mode) == 12);

// One slot's parameters: the shadow form for the two shadows, the glow form
// for the two glows, 32 uninterpreted bytes for the reserved slot.
union LayerEffect {
  ShadowEffect shadow;
  GlowEffect glow;
  uint8_t reserved[32];
};
static_assert(sizeof(LayerEffect) == 32);

// Size of a kind's record in files: 20, 16 or 32 bytes.
size_t EffectRecordSize(EffectKind kind);
// The record as stored (little-endian), EffectRecordSize(kind) bytes.
void StoreEffectRecord(EffectKind kind, const LayerEffect& e, uint8_t* out);
void LoadEffectRecord(EffectKind kind, const uint8_t* in, LayerEffect* e);
// Fields common to both forms, whatever the kind.
uint16_t EffectBlur(EffectKind kind, const LayerEffect& e);
uint16_t EffectSize(EffectKind kind, const LayerEffect& e);
uint16_t EffectOpacity(EffectKind kind, const LayerEffect& e);
uint32_t EffectColour(EffectKind kind, const LayerEffect& e);
uint8_t EffectMode(EffectKind kind, const LayerEffect& e);

// Mask placement relative to the owner's position (layer x, y or group x, y).
struct EffectPlacement {
  int16_t left = 0;
  int16_t top = 0;
  int16_t width = 0;
  int16_t height = 0;
  base::Rect rect() const { return base::Rect::Sized(left, top, width, height); }
};

struct EffectSlot {
  LayerEffect params{};
  imaging::EffectMaskPtr mask;  // null until rendered; exists only while the bit is set
  EffectPlacement place;
  // The reserved slot alone has a second mask and rectangle; drawn when both
  // masks exist, never created by the program.
  imaging::EffectMaskPtr mask2;
  EffectPlacement place2;
};

// Flags plus five slots, indexed by EffectKind.
struct EffectSet {
  uint8_t flags = 0;
  EffectSlot slots[kEffectSlots];

  EffectSlot& slot(EffectKind k) { return slots[int(k)]; }
  const EffectSlot& slot(EffectKind k) const { return slots[int(k)]; }
  bool on(EffectKind k) const { return (flags & EffectBitOf(k)) != 0; }
};

// Copies parameters, placements and flags; masks are deep-copied only for
// set bits (others are left null).
void CopyEffectSet(EffectSet* d, const EffectSet& s);
// Releases every mask of the set (flags and parameters stay).
void ReleaseEffectMasks(EffectSet* set);

// The built-in defaults of a live kind (the reserved kind is all zero).
LayerEffect DefaultEffect(EffectKind kind);
// The four process-wide current settings, one per live kind; set to the
// defaults at start-up, overwritten when an effect dialog is confirmed.
LayerEffect& CurrentEffectSettings(EffectKind kind);
void ResetCurrentEffectSettings();
// Parameters of the four live slots set from the current settings; the
// reserved slot's record is zeroed.
void ApplyCurrentEffectSettings(EffectSet* set);

}  // namespace picture
