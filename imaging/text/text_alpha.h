// Text to alpha: strings rendered with Pango and cairo into 8-bit coverage,
// then handed out as an RGBA raster in one colour or as an effect mask.
//
// Text is UTF-8. The face "Arial" resolves through fontconfig to a
// metric-compatible sans (Liberation Sans); characters the face lacks
// (Chinese) fall back to a CJK face (WenQuanYi Micro Hei). A size is the
// em height in pixels. Lines end at carriage returns or line feeds.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/effect_mask.h"
#include "imaging/raster.h"

namespace text {

struct FontDescription {
  std::string face = "Arial";
  int size = 12;      // em height in pixels
  int weight = 400;   // 400 regular, 700 and above bold
  bool italic = false;
};

// Layout flags (sums allowed): 36 = single line, vertically centred; 37 =
// the same, centred.
enum TextFlags : int {
  kTextLeft = 0,
  kTextCentre = 1,
  kTextRight = 2,
  kTextVCentre = 4,
  kTextWordWrap = 16,
  kTextSingleLine = 32,
};

// 8-bit coverage of width x height (top row first, no padding), 0 none, 255
// full. antiAlias false gives only 0 and 255. False for an impossible size.
bool RenderTextCoverage(const std::string& text, int width, int height, const FontDescription& font,
                        int flags, bool antiAlias, uint8_t* coverage);

// A width x height RGBA raster: the colour word (red in bits 0-7) in every
// pixel, alpha = text coverage. Null for an impossible size.
imaging::Raster* TextToALPHA(const std::string& text, int width, int height,
                             const FontDescription& font, uint32_t colour, int flags);
imaging::Raster* TextToALPHAAntiA(const std::string& text, int width, int height,
                                  const FontDescription& font, uint32_t colour, int flags);
// The system-font form used by the text tool: word-wrapped, anti-aliased,
// sized to the measured extent of the text.
imaging::Raster* TextToALPHA2(const std::string& text, const FontDescription& font,
                              uint32_t colour);
// An effect mask of the text's measured extent in the colour, anti-aliased.
imaging::EffectMask* Nu_TextToALPHA(const std::string& text, const FontDescription& font,
                                    uint32_t colour);

struct TextExtent {
  int width = 0;
  int height = 0;
};
// Extent of the text laid out without wrapping: widest line, all lines.
TextExtent MeasureText(const std::string& text, const FontDescription& font);
// Height of one line of the font in pixels.
int LineHeight(const FontDescription& font);
// Extent when wrapped to width (word wrap, as with kTextWordWrap).
TextExtent MeasureWrappedText(const std::string& text, int width, const FontDescription& font);

}  // namespace text
