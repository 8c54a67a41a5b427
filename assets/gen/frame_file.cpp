/*
 * Encodes two rasters as complete bitmap files in memory, joins them behind a little-endian header
 * and hands the whole buffer to one atomic write.
 */
#include "assets/gen/frame_file.h"

#include "assets/gen/canvas.h"
#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "imaging/bmp_file.h"

namespace assets {

namespace {

bool Encode(const imaging::Raster* r, std::vector<uint8_t>* out) {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
  if (!r || !imaging::NU_PutBITMAPMemory(r, &data, &size)) return false;
  out->assign(data.get(), data.get() + size);
  return true;
}

}  // namespace

std::vector<uint8_t> BuildFrameFile(const std::vector<uint8_t>& previewBitmap,
                                    const std::vector<uint8_t>& frameBitmap) {
  std::vector<uint8_t> out;
  out.reserve(kFrameHeaderSize + previewBitmap.size() + frameBitmap.size());
  base::PutLe16(&out, kFrameHeaderSize);
  base::PutLe16(&out, kFrameMagic);
  base::PutLe32(&out, 0);
  // The frame image follows the preview directly, so a preview of 1000 bytes gives the offset 12 +
  // 1000 = 1012.
  base::PutLe32(&out, static_cast<uint32_t>(kFrameHeaderSize + previewBitmap.size()));
  out.insert(out.end(), previewBitmap.begin(), previewBitmap.end());
  out.insert(out.end(), frameBitmap.begin(), frameBitmap.end());
  return out;
}

bool WriteFrameFile(const std::string& path, const imaging::Raster* preview,
                    const imaging::Raster* frame) {
  std::vector<uint8_t> p, f;
  // The checks run in order, so a null raster or a failed encoding returns false before the path
  // is touched.
  if (!Encode(preview, &p) || !Encode(frame, &f) || !EnsureParent(path)) return false;
  return base::WriteFileAtomic(path, BuildFrameFile(p, f));
}

}  // namespace assets
