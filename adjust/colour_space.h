// Integer conversions between RGB colour words and hue / lightness /
// saturation: hue in degrees 0..359, lightness and saturation 0..1000.
// Colour words have red in bits 0-7, green 8-15, blue 16-23.
#pragma once

#include <cstdint>

namespace adjust {

struct Hls {
  int hue;
  int lightness;
  int saturation;
};

Hls RgbToHls(uint32_t colour);
// Accepts any hue in -360..720 (wrapped by HueRamp); L and S in 0..1000.
uint32_t HlsToRgb(int hue, int lightness, int saturation);
// Channel level on the 0..1000000 scale for the hue angle a.
int HueRamp(int m1, int m2, int angle);

// Grey level HlsToRgb gives for lightness L at saturation 0.
inline int GreyOfLightness(int lightness) { return (lightness * 51000 + 100000) / 200000; }

}  // namespace adjust
