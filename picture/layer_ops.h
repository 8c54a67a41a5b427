// Editing operations on the layer stack (new, delete, duplicate, merge,
// select, opacity, blend mode, grow) and on the whole picture (scale, flips,
// turns). The caller recomposes and refreshes unless noted; layer-list
// changes are reported through PictureEvents().
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "picture/picture.h"

namespace picture {

// Stores the current layer's opacity; true (and the picture marked modified)
// when it changed.
bool SetLayerOpacity(Picture* picture, int value);
// Blend mode 0..7 of the current layer; true when it changed.
bool SetLayerBlendMode(Picture* picture, int mode);
// "Layer %d" (layers before the insertion) appended at the bottom, made
// current, with its thumbnail. Null without a picture or memory.
Layer* NewLayer(Picture* picture);
// Unlinks and releases the current layer; the one below (or above) becomes
// current. False, nothing changed, when it is the only layer.
bool DeleteLayer(Picture* picture);
// Copy of the current layer named "<name> copy" (39 bytes at most) inserted
// directly above it; the copied layer stays current. Null on failure.
Layer* DuplicateLayer(Picture* picture);
// The current layer drawn with its effects over the layer directly below
// into one new layer that replaces both and becomes current. Null (nothing
// changes) when there is no layer below.
Layer* MergeDown(Picture* picture);
bool SelectLayer(Picture* picture, int position);

// Layer bounds united with the rectangles of its set effects, in canvas
// coordinates.
base::Rect LayerBoundsWithEffects(const Layer* layer);
// Grows the layer's raster in steps of 100 pixels so that rect (layer
// coordinates; canvas coordinates for a layer without raster) lies inside.
// Pixels stay where they are on the canvas. Returns the shift (left, top)
// of the raster origin in layer coordinates.
base::Point GrowLayer(Picture* picture, Layer* layer, const base::Rect& rect);

// Whole-picture transforms of the displayed rasters (sources keep their
// orientation and size). False when nothing changed or memory ran out
// (the picture is then left as it was).
bool ScaleCanvas(Picture* picture, int width, int height);
bool FlipVertical(Picture* picture);
bool FlipHorizontal(Picture* picture);
bool Rotate180(Picture* picture);
bool Rotate90(Picture* picture);  // clockwise
// The composite's pixel word at (x, y); 0 outside the canvas.
uint32_t CompositePixel(const Picture* picture, int x, int y);

}  // namespace picture
