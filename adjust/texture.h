// The canvas texture effect: the layer is blended in place with the tiled
// texture "paper/canvas.brh" of the resource folder.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// Reads the texture with the raster library's bitmap reader and applies it.
// False, leaving the layer unchanged, when the texture is missing or
// unreadable or the layer is not a 24- or 32-bit raster.
bool CanvasTextureFilter(imaging::Raster* layer);
// Each of R, G, B becomes (200 x picture + 56 x texture) >> 8 with the
// texture tiled from the top-left corner; alpha unchanged. Progress per row.
bool ApplyCanvasTexture(imaging::Raster* layer, const imaging::Raster* texture);

}  // namespace adjust
