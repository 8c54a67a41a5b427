// Small drawing helpers of the generated control images: filled boxes with
// one-pixel edges, and a 3 x 3 outline inverted against the pixels below.
#pragma once

#include <cstdint>

#include "imaging/raster.h"
#include "base/geometry.h"

namespace ui {

constexpr uint32_t kWhiteWord = 0xFFFFFFFFu;
constexpr uint32_t kBlackWord = 0xFF000000u;

// One-pixel lines along the inside of rect: topLeft on the top and left
// edges, bottomRight on the right and bottom ones (pixel words, replacing).
void DrawEdges(imaging::Raster* image, const base::Rect& rect, uint32_t topLeft,
               uint32_t bottomRight);
// An opaque w x h RGBA box in a colour word with edges as DrawEdges.
imaging::Raster* MakeEdgedBox(int w, int h, uint32_t colour, uint32_t topLeft,
                              uint32_t bottomRight);
// Inverts the colour of target pixels on the outline of rect, inside clip.
void InvertOutline(imaging::Raster* target, const base::Rect& rect, const base::Rect& clip);

}  // namespace ui
