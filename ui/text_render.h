// Text as the controls use it: rendered once into an alpha image in one
// colour and then drawn like a skin, measured for layout, or mixed straight
// into a 24-bit raster.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "imaging/text/text_alpha.h"

namespace ui {

// Font sizes the toolkit uses.
constexpr int kSliderFontSize = 12;
constexpr int kVerticalSliderFontSize = 10;
constexpr int kMessageFontSize = 14;
constexpr int kTitleFontSize = 18;

// The toolkit's face at a size and weight.
text::FontDescription ToolkitFont(int size, int weight = 400);

// A width x height RGBA image of the text in colour; anti-aliased when font
// smoothing is on. Null for an impossible size.
imaging::Raster* RenderText(const std::string& text, int width, int height,
                            const text::FontDescription& font, uint32_t colour, int flags);

// Width and height of the text's extent.
text::TextExtent MeasureTextExtent(const std::string& text, const text::FontDescription& font);
// Width of the widest line; lines end at carriage returns.
int MultiLineWidth(const std::string& text, const text::FontDescription& font);
// Width of the text after the last carriage return (0 when it ends with one).
int LastLineWidth(const std::string& text, const text::FontDescription& font);
// lineHeight x (1 + number of carriage returns).
int MultiLineHeight(const std::string& text, int lineHeight);

// Mixes the text into a 24-bit target at (x, y), only inside clip: where the
// text's grey rendering g (255 background, 0 ink) is 255 the target stays,
// 0 sets the colour, between them target x g + colour x (255 - g), / 256.
void DrawTextIntoRaster(imaging::Raster* target, int x, int y, const std::string& text,
                        const text::FontDescription& font, uint32_t colour, const base::Rect& clip);

// The text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string LimitText(const std::string& text, size_t maxBytes);

}  // namespace ui
