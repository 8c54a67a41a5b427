// The program colours: foreground and background (colour words, red in bits
// 0-7, green 8-15, blue 16-23) kept in BRIVEL.INI, and the sixteen custom
// colours of the colour chooser kept in "color04.pal" (64 bytes, the words
// in order, little-endian, no header) in ConfigFolder().
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace canvas {

constexpr uint32_t ColourWord(int r, int g, int b) {
  return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16);
}

uint32_t GetForeground();  // black until loaded
void SetForeground(uint32_t colour);  // also refreshes the text display
uint32_t GetBackground();  // white until loaded
void SetBackground(uint32_t colour);
// "FColor_R/G/B" (default 0 each) and "BColor_R/G/B" (default 255 each).
void LoadColours();
bool SaveColours();  // background first, then foreground; R, G, B

using CustomColours = std::array<uint32_t, 16>;
CustomColours& CurrentCustomColours();
std::string CustomColoursPath();
// Fills as many whole words as the file holds; the rest stay as they are.
void LoadCustomColours();
bool SaveCustomColours();

}  // namespace canvas
