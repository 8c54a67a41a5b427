// Compositing: the framed-group raster, the canvas composite, the framed
// photo, flattening onto a colour, and a layer drawn with its own effects.
// Every routine touches only the rectangle it is given.
#pragma once

#include "base/geometry.h"
#include "picture/picture.h"

namespace picture {

// Fill of a group without a photo: opaque, red 255, green 192, blue 0.
constexpr uint32_t kNoPhotoFill = 0xFFFFC000;
constexpr const char* kHintImageName = "res/tools/clickme.img";

// Supplies the hint image shown on a group without a photo (a skin image).
// By default there is none and the group shows the fill only.
class HintImageSource {
 public:
  virtual ~HintImageSource() = default;
  virtual const imaging::Raster* HintImage() { return nullptr; }
};
void SetHintImageSource(HintImageSource* source);  // null restores the empty one

// Whether the group's shadows and glows are drawn (off while dragging).
void SetEffectsLive(bool on);
bool EffectsLive();

// Union of the top layer's rectangle with the rectangles of the group's set
// effects, moved by (groupX, groupY); empty without a top layer.
base::Rect GroupBounds(const Picture* picture);

void ComposeGroup(Picture* picture, const base::Rect* rect);
// The given rectangle is widened in place by the group bounds.
void ComposeCanvas(Picture* picture, base::Rect* rect);
// A new RGBA raster holding the group and its effects, sized to the group
// bounds; null without a group raster.
imaging::Raster* FramedPhoto(const Picture* picture);
// A new 24-bit raster filled with colour (0x00BBGGRR), raster drawn over it.
imaging::Raster* FlattenOnColour(const imaging::Raster* raster, uint32_t colour);
// Layer and its own effect masks drawn into destination, shifted by
// (-originX, -originY); effectsLive is not consulted.
void DrawLayerWithEffects(imaging::Raster* destination, const Layer* layer, int originX,
                          int originY);

}  // namespace picture
