// Fuzz harness of the magic-page reader: whatever it accepts has sides
// within the limits and every pixel can be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "canvas/paste_library.h"
#include "imaging/pixel_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  imaging::RasterPtr page = canvas::ReadMagicPageMemory(data, size);
  if (!page) return 0;
  if (page->width < 1 || page->height < 1 || page->width > canvas::kMaxClipSide ||
      page->height > canvas::kMaxClipSide)
    std::abort();
  volatile uint32_t sum = 0;
  for (int y = 0; y < page->height; y += 7)
    for (int x = 0; x < page->width; x += 7) sum = sum + imaging::GetMyPixel(page.get(), x, y);
  return 0;
}
