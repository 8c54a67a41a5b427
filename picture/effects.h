// Shadows and glows of the framed group and of layers: mask placement,
// allocation, rendering, and the four on/off switches.
#pragma once

#include "base/geometry.h"
#include "picture/picture.h"

namespace picture {

// Radii (size, blur) above this are refused: no mask is made or rendered.
constexpr int kMaxEffectRadius = 128;

// The effects of one owner: the framed group (raster = groupRaster at
// groupX, groupY) or a layer (raster = displayed at x, y).
struct EffectOwner {
  EffectSet* set = nullptr;
  const imaging::Raster* raster = nullptr;
  int x = 0;
  int y = 0;
};
EffectOwner GroupOwner(Picture* picture);
EffectOwner LayerOwner(Layer* layer);

// Mask rectangles of the set bits from the owner size and parameters.
void PlaceEffects(const EffectOwner& owner);
// PlaceEffects, then for each live kind: set bit without a mask (or with a
// mask of another size) gets a zero-filled mask of its rectangle carrying
// the colour; clear bit releases the mask. Nothing without a raster.
void PrepareMasks(const EffectOwner& owner);
void ReleaseGroupMasks(Picture* picture);

// Renders the masks of the set bits (inner glow, inner shadow, outer shadow,
// outer glow) wholly, or for a rectangle in canvas coordinates, which is
// then widened by every area rewritten. Returns the union of those areas.
base::Rect RenderEffects(const EffectOwner& owner, base::Rect* rect);
base::Rect RenderGroupEffects(Picture* picture, base::Rect* rect);
base::Rect RenderLayerEffects(Layer* layer, base::Rect* rect);
void RenderAllLayerEffects(Picture* picture);

// ---- Switches ----------------------------------------------------------------
// Settings keys of the four switches, indexed by EffectKind.
extern const char* const kEffectSwitchKeys[kLiveEffectKinds];

// Where switch values are kept and shown. By default nothing is stored (the
// settings store installs its own) and nothing is shown (the framing panel
// installs its own).
class EffectSwitchHost {
 public:
  virtual ~EffectSwitchHost() = default;
  virtual bool LoadSwitch(const char* /*key*/, bool fallback) { return fallback; }
  virtual void StoreSwitch(const char* /*key*/, bool /*on*/) {}
  virtual void ShowSwitch(EffectKind, bool /*on*/) {}
};
void SetEffectSwitchHost(EffectSwitchHost* host);  // null restores the silent one

bool SwitchState(EffectKind kind);
// Remembers the value, sets or clears the kind's bit of the current
// picture's group, shows it; when the bit changed, prepares and renders the
// group masks over the old and new group bounds, recomposes the canvas
// there and asks for a screen refresh. True when the bit changed.
bool Switch(EffectKind kind, bool on);
// The four switches read from the host (default off), written to the host,
// and applied to the current picture with Switch.
void LoadEffectSwitches();
void StoreEffectSwitches();
void ApplyEffectSwitches();

}  // namespace picture
