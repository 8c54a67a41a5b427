// Fuzz harness of the paste library's clip reader: whatever it accepts has
// sides within the limits and shrinks into a thumbnail the thumbnail reader
// accepts after a write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "canvas/paste_library.h"
#include "imaging/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  imaging::RasterPtr clip = canvas::ReadClipMemory(data, size);
  if (!clip) return 0;
  if (clip->width < 1 || clip->height < 1 || clip->width > canvas::kMaxClipSide ||
      clip->height > canvas::kMaxClipSide)
    std::abort();
  if (int64_t(clip->width) * clip->height > 1 << 20) return 0;
  imaging::RasterPtr thumb = canvas::MakeThumbnail(clip.get());
  if (!thumb) std::abort();
  std::unique_ptr<uint8_t[]> bytes;
  size_t length = 0;
  if (!imaging::NU_PutBITMAPMemory(thumb.get(), &bytes, &length)) std::abort();
  if (!canvas::ReadThumbnailMemory(bytes.get(), length)) std::abort();
  return 0;
}
