// Per-pixel colour adjustments from a source into a destination RGBA raster
// of the same size. Pixels with alpha 0 are skipped (their destination bytes
// stay as they were); every other pixel gets new B, G, R and the source's
// alpha. Each returns false, writing nothing, when the rasters are missing,
// not 32-bit or of different sizes.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// Each channel + amount (-100..100), clamped to 0..255.
bool AdjustBrightness(const imaging::Raster* source, imaging::Raster* destination, int amount);
// Per-channel amounts added to R, G and B, clamped to 0..255.
bool AdjustRgb(const imaging::Raster* source, imaging::Raster* destination, int red, int green,
               int blue);
// Widens (amount > 0) or narrows each channel's own range by amount at both
// ends. Declines (false, nothing written) when a range would invert, when no
// pixel has a channel strictly between 0 and 255, or when a channel is flat.
bool AdjustContrast(const imaging::Raster* source, imaging::Raster* destination, int amount);
// Hue shift in degrees (-180..180), lightness and saturation shifts
// (-1000..1000) applied through RgbToHls / HlsToRgb.
bool AdjustHls(const imaging::Raster* source, imaging::Raster* destination, int hueShift,
               int lightnessShift, int saturationShift);
// The brightness / contrast pair: contrast first (a declining contrast leaves
// a plain copy), then brightness. With both 0 the destination is not written
// unless alwaysWrite, which also applies brightness 0 (the preview's rule).
bool AdjustBrightnessContrast(const imaging::Raster* source, imaging::Raster* destination,
                              int brightness, int contrast, bool alwaysWrite = false);

}  // namespace adjust
