// Effect masks: coverage blocks in one colour, drawn by BlockalphaBlt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace imaging {

// An effect mask: one block holding int16 width, int16 height, uint32 colour
// word, then width x height coverage bytes (0 none, 255 full), bottom row
// first, no row padding.
struct EffectMask {
  int16_t width;
  int16_t height;
  uint32_t colour;
  uint8_t* coverage() { return reinterpret_cast<uint8_t*>(this + 1); }
  const uint8_t* coverage() const { return reinterpret_cast<const uint8_t*>(this + 1); }
  // Coverage row y counted from the top.
  uint8_t* row(int y) { return coverage() + static_cast<size_t>(height - 1 - y) * width; }
  const uint8_t* row(int y) const { return coverage() + static_cast<size_t>(height - 1 - y) * width; }
};
static_assert(sizeof(EffectMask) == 8, "mask header is 8 bytes");

EffectMask* NewEffectMask(int w, int h, uint32_t colour);  // zero coverage, or null
void FreeEffectMask(EffectMask* m);
EffectMask* BackupAlphaBitmap(const EffectMask* m);
struct EffectMaskDeleter {
  void operator()(EffectMask* m) const { FreeEffectMask(m); }
};
using EffectMaskPtr = std::unique_ptr<EffectMask, EffectMaskDeleter>;

}  // namespace imaging
