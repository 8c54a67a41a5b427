#include "assets/gen/frame_file.h"

#include "assets/gen/canvas.h"
#include "base/atomic_file.h"

namespace assets {

namespace {

void PutU16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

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
  PutU16(&out, kFrameHeaderSize);
  PutU16(&out, kFrameMagic);
  PutU32(&out, 0);
  PutU32(&out, static_cast<uint32_t>(kFrameHeaderSize + previewBitmap.size()));
  out.insert(out.end(), previewBitmap.begin(), previewBitmap.end());
  out.insert(out.end(), frameBitmap.begin(), frameBitmap.end());
  return out;
}

bool WriteFrameFile(const std::string& path, const imaging::Raster* preview,
                    const imaging::Raster* frame) {
  std::vector<uint8_t> p, f;
  if (!Encode(preview, &p) || !Encode(frame, &f) || !EnsureParent(path)) return false;
  return base::WriteFileAtomic(path, BuildFrameFile(p, f));
}

}  // namespace assets
