/*
 * Renders text to an alpha image, measures it, or blends it straight into a 24-bit raster. The
 * smoothing setting is read on each rendering call, so a change affects later text but not images
 * already made. The line functions split at carriage returns and skip one line feed directly after
 * them.
 */
#include "ui/text_render.h"

#include <vector>

#include "ui/services.h"

namespace ui {

text::FontDescription ToolkitFont(int size, int weight) {
  text::FontDescription font;
  font.face = "Arial";
  font.size = size;
  font.weight = weight;
  return font;
}

imaging::Raster* RenderText(const std::string& text, int width, int height,
                            const text::FontDescription& font, uint32_t colour, int flags) {
  if (Settings().FontSmoothing())
    return text::TextToALPHAAntiA(text, width, height, font, colour, flags);
  return text::TextToALPHA(text, width, height, font, colour, flags);
}

text::TextExtent MeasureTextExtent(const std::string& text, const text::FontDescription& font) {
  return text::MeasureText(text, font);
}

int MultiLineWidth(const std::string& text, const text::FontDescription& font) {
  int widest = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\r', start);
    // For "a\r\nbc" the lines are "a" and "bc"; a line feed alone does not split. After a final
    // return, start equals the size, which substr accepts and answers with an empty line.
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) widest = std::max(widest, text::MeasureText(line, font).width);
    if (end == std::string::npos) break;
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return widest;
}

int LastLineWidth(const std::string& text, const text::FontDescription& font) {
  size_t cr = text.rfind('\r');
  std::string last = cr == std::string::npos ? text : text.substr(cr + 1);
  if (!last.empty() && last[0] == '\n') last.erase(0, 1);
  return last.empty() ? 0 : text::MeasureText(last, font).width;
}

int MultiLineHeight(const std::string& text, int lineHeight) {
  int returns = 0;
  for (char c : text) returns += c == '\r';
  return lineHeight * (1 + returns);
}

void DrawTextIntoRaster(imaging::Raster* target, int x, int y, const std::string& text,
                        const text::FontDescription& font, uint32_t colour,
                        const base::Rect& clip) {
  if (!target || target->bitsPerPixel != 24 || text.empty()) return;
  text::TextExtent e = text::MeasureText(text, font);
  base::Rect area = base::Rect::Sized(x, y, e.width, e.height).Intersect(clip).Intersect(
      {0, 0, target->width, target->height});
  if (area.empty()) return;
  // Covers the whole text, not just the visible area, so the rows and columns below are indexed
  // from x and y even when clipping cuts off the start.
  std::vector<uint8_t> ink(static_cast<size_t>(e.width) * e.height);
  if (!text::RenderTextCoverage(text, e.width, e.height, font, 0, Settings().FontSmoothing(),
                                ink.data()))
    return;
  const int c[3] = {static_cast<int>((colour >> 16) & 255), static_cast<int>((colour >> 8) & 255),
                    static_cast<int>(colour & 255)};  // B G R
  for (int ty = area.top; ty < area.bottom; ++ty) {
    const uint8_t* cover = ink.data() + static_cast<size_t>(ty - y) * e.width;
    uint8_t* p = target->pixel(area.left, ty);
    for (int tx = area.left; tx < area.right; ++tx, p += 3) {
      int g = 255 - cover[tx - x];  // grey level of black ink on white
      if (g == 255) continue;
      // Full ink is stored directly, because dividing by 256 would darken it: 255 * 255 / 256
      // gives 254.
      for (int k = 0; k < 3; ++k)
        p[k] = g == 0 ? static_cast<uint8_t>(c[k]) : static_cast<uint8_t>((p[k] * g + c[k] * (255 - g)) / 256);
    }
  }
}

std::string LimitText(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // Backs up while the first byte cut off is a UTF-8 continuation byte. A two-byte character with
  // a limit of 1 therefore gives an empty string, not half a character.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace ui
