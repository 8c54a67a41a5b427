/*
 * Converts colour words to hue, lightness and saturation and back in integer arithmetic. The way
 * back derives a low and a high channel level from lightness and saturation, then reads one ramp
 * at three angles 120 degrees apart for red, green and blue.
 */
#include "adjust/colour_space.h"

#include <algorithm>

namespace adjust {

// Half the divisor is added with the sign of diff, so negative hues round to nearest too: -60 / 7
// gives -9.
static int RoundedHue(int diff, int d) {
  const int h = d / 2;
  return diff > 0 ? (diff * 60 + h) / d : (diff * 60 - h) / d;
}

Hls RgbToHls(uint32_t colour) {
  const int r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255;
  const int max = std::max({r, g, b}), min = std::min({r, g, b});
  Hls out{0, ((max + min) * 100 + 25) / 51, 0};
  if (max == min) return out;
  const int d = max - min;
  // max and min differ here, so neither divisor can be 0.
  out.saturation = out.lightness < 500 ? d * 1000 / (max + min) : d * 1000 / (510 - max - min);
  if (r == max)
    out.hue = RoundedHue(g - b, d);
  else if (g == max)
    out.hue = RoundedHue(b - r, d) + 120;
  else
    out.hue = RoundedHue(r - g, d) + 240;
  if (out.hue < 0) out.hue += 360;
  return out;
}

int HueRamp(int m1, int m2, int a) {
  if (a < 0) a += 360;
  if (a > 360) a -= 360;
  if (a < 60) return m1 + (m2 - m1) * a / 60;
  if (a < 180) return m2;
  if (a < 240) return m1 + (m2 - m1) * (240 - a) / 60;
  return m1;
}

static int To8Bits(int v) { return (v * 51 + 100000) / 200000; }

uint32_t HlsToRgb(int hue, int lightness, int saturation) {
  if (saturation == 0) {
    const uint32_t g = GreyOfLightness(lightness);
    return g | g << 8 | g << 16;
  }
  // Levels run 0..1000000: lightness 500 at saturation 1000 gives m2 = 1000000 and m1 = 0, which
  // To8Bits turns into 255 and 0.
  const int m2 = lightness > 500 ? (1000 - saturation) * lightness + saturation * 1000
                                 : lightness * (saturation + 1000);
  const int m1 = 2000 * lightness - m2;
  const uint32_t r = To8Bits(HueRamp(m1, m2, hue + 120));
  const uint32_t g = To8Bits(HueRamp(m1, m2, hue));
  const uint32_t b = To8Bits(HueRamp(m1, m2, hue - 120));
  return r | g << 8 | b << 16;
}

}  // namespace adjust
