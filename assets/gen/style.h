// The colours of the warm photo-album look shared by every generated image.
#pragma once

#include <cstdint>

namespace assets::style {

constexpr uint32_t kCream = 0xFFFCF4;
constexpr uint32_t kIvory = 0xF7F0E1;
constexpr uint32_t kPaper = 0xEADFC8;
constexpr uint32_t kPaperDark = 0xD8C9AC;
constexpr uint32_t kWalnut = 0x6E4B2F;
constexpr uint32_t kWalnutDark = 0x43301F;
constexpr uint32_t kWalnutDeep = 0x2E2016;
constexpr uint32_t kWalnutLight = 0x9C7753;
constexpr uint32_t kGold = 0xC99A4B;
constexpr uint32_t kGoldLight = 0xE8C88A;
constexpr uint32_t kInk = 0x3A2A1C;
constexpr uint32_t kSage = 0x7E9877;
constexpr uint32_t kRose = 0xC4675C;
constexpr uint32_t kSky = 0x7FA3BF;
constexpr uint32_t kShadow = 0x1E140C;
// Strongest skin shadow: its alpha stays below 100, the alpha above which a
// pixel belongs to a control's hit area, so only the visible face is hit.
constexpr double kShadowAlpha = 0.38;

}  // namespace assets::style
