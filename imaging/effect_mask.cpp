/*
 * Creates, copies and frees effect masks, each a single zeroed block with the coverage bytes
 * directly behind the header.
 */
#include "imaging/effect_mask.h"

#include <cstdlib>
#include <cstring>

#include "imaging/raster.h"

namespace imaging {

EffectMask* NewEffectMask(int w, int h, uint32_t colour) {
  // 32767 is the largest side the int16 fields can hold; the product is taken in 64 bits before it
  // is compared.
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || int64_t(w) * h > kMaxRasterPixels) return nullptr;
  void* block = std::calloc(sizeof(EffectMask) + static_cast<size_t>(w) * h, 1);
  if (!block) return nullptr;
  auto* m = static_cast<EffectMask*>(block);
  m->width = static_cast<int16_t>(w);
  m->height = static_cast<int16_t>(h);
  m->colour = colour;
  return m;
}

// Pairs with the calloc in NewEffectMask; null is accepted.
void FreeEffectMask(EffectMask* m) { std::free(m); }

EffectMask* BackupAlphaBitmap(const EffectMask* m) {
  if (!m) return nullptr;
  EffectMask* c = NewEffectMask(m->width, m->height, m->colour);
  if (c) std::memcpy(c->coverage(), m->coverage(), static_cast<size_t>(m->width) * m->height);
  return c;
}

}  // namespace imaging
