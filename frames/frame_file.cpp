/*
 * Reads and writes frame files, which hold a header, a preview bitmap and a frame bitmap. Reading
 * starts with ParseFrameHeader, which fills a FrameDocument; its length methods then turn
 * imageOffset into byte ranges, and decodeSlice hands one range to the bitmap decoder. Disk reads
 * load just the wanted range, while memory reads decode in place. Writing runs the other way: both
 * bitmaps are joined behind a new header and the result is written in one atomic step.
 */
#include "frames/frame_file.h"

#include <memory>
#include <new>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "frames/read_only_file.h"
#include "imaging/bmp_file.h"

namespace frames {

namespace {

// Largest image slice read: a bitmap of the biggest raster allowed and its headers.
constexpr uint64_t kMaxSlice = (uint64_t(1) << 30) + (uint64_t(1) << 20);


bool openFrame(const ReadOnlyFile& file, FrameDocument* doc) {
  uint8_t head[kFrameHeaderSize];
  if (!file.ok() || !file.ReadAt(head, sizeof head, 0)) return false;
  // Passes the size of the whole file, not of the 12 bytes read, because the image range is
  // measured to the end of the file.
  return ParseFrameHeader(head, sizeof head, file.size(), doc);
}

imaging::RasterPtr decodeSlice(const uint8_t* data, uint64_t length) {
  if (length == 0) return nullptr;
  return imaging::RasterPtr(imaging::NU_GetBITMAPMemory(data, size_t(length)));
}

imaging::RasterPtr readSlice(const std::string& path, bool preview) {
  ReadOnlyFile file(path);
  FrameDocument doc;
  if (!openFrame(file, &doc)) return nullptr;
  uint64_t offset = preview ? doc.previewOffset() : doc.imageOffset;
  uint64_t length = preview ? doc.previewLength() : doc.imageLength();
  // The length comes from the file, so it is bounded before it sets the size of the allocation.
  if (length == 0 || length > kMaxSlice) return nullptr;
  // nothrow turns a failed allocation into a null result instead of an exception.
  std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[length]);
  if (!buf || !file.ReadAt(buf.get(), size_t(length), offset)) return nullptr;
  return decodeSlice(buf.get(), length);
}

imaging::RasterPtr decodeMemory(const uint8_t* data, size_t size, bool preview) {
  FrameDocument doc;
  if (!ParseFrameHeader(data, size, size, &doc)) return nullptr;
  if (preview) return decodeSlice(data + doc.previewOffset(), doc.previewLength());
  return decodeSlice(data + doc.imageOffset, doc.imageLength());
}

}  // namespace

uint64_t FrameDocument::previewLength() const {
  // An imageOffset inside the header or past the end gives 0, which also keeps the subtraction
  // from wrapping. With imageOffset 1012 and fileLength 5000 the preview has 1000 bytes and the
  // image 3988.
  if (imageOffset < kFrameHeaderSize || imageOffset > fileLength) return 0;
  return imageOffset - kFrameHeaderSize;
}

uint64_t FrameDocument::imageLength() const {
  if (imageOffset < kFrameHeaderSize || imageOffset > fileLength) return 0;
  return fileLength - imageOffset;
}

bool ParseFrameHeader(const uint8_t* data, size_t size, uint64_t fileLength, FrameDocument* doc) {
  if (!data || size < kFrameHeaderSize || fileLength < kFrameHeaderSize) return false;
  if (base::GetLe16(data) != kFrameHeaderSize || base::GetLe16(data + 2) != kFrameMagic) return false;
  doc->fileLength = fileLength;
  // Stored unchecked: a bad offset still parses, and shows up later as a length of 0.
  doc->imageOffset = base::GetLe32(data + 8);
  return true;
}

bool ReadFrameDocument(const std::string& path, FrameDocument* doc) {
  ReadOnlyFile file(path);
  return openFrame(file, doc);
}

imaging::RasterPtr ReadFramePreview(const std::string& path) { return readSlice(path, true); }
imaging::RasterPtr ReadFrameImage(const std::string& path) { return readSlice(path, false); }
imaging::RasterPtr DecodeFramePreview(const uint8_t* data, size_t size) {
  return decodeMemory(data, size, true);
}
imaging::RasterPtr DecodeFrameImage(const uint8_t* data, size_t size) {
  return decodeMemory(data, size, false);
}

std::vector<uint8_t> EncodeFrameDocument(const std::vector<uint8_t>& previewBmp,
                                         const std::vector<uint8_t>& frameBmp) {
  std::vector<uint8_t> out;
  // imageOffset is a u32, so 12 plus the preview size must fit in it; the empty result is what
  // WriteFrameDocument takes as failure.
  if (previewBmp.size() > UINT32_MAX - kFrameHeaderSize) return out;
  out.reserve(kFrameHeaderSize + previewBmp.size() + frameBmp.size());
  base::PutLe16(&out, kFrameHeaderSize);
  base::PutLe16(&out, kFrameMagic);
  base::PutLe32(&out, 0);
  base::PutLe32(&out, uint32_t(kFrameHeaderSize + previewBmp.size()));
  out.insert(out.end(), previewBmp.begin(), previewBmp.end());
  out.insert(out.end(), frameBmp.begin(), frameBmp.end());
  return out;
}

bool WriteFrameDocument(const std::string& path, const std::vector<uint8_t>& previewBmp,
                        const std::vector<uint8_t>& frameBmp) {
  std::vector<uint8_t> bytes = EncodeFrameDocument(previewBmp, frameBmp);
  return !bytes.empty() && base::WriteFileAtomic(path, bytes);
}

bool WriteFrameDocument(const std::string& path, const imaging::Raster* preview,
                        const imaging::Raster* frame) {
  std::unique_ptr<uint8_t[]> a, b;
  size_t aSize = 0, bSize = 0;
  if (!preview || !frame || !imaging::NU_PutBITMAPMemory(preview, &a, &aSize) ||
      !imaging::NU_PutBITMAPMemory(frame, &b, &bSize))
    return false;
  return WriteFrameDocument(path, std::vector<uint8_t>(a.get(), a.get() + aSize),
                            std::vector<uint8_t>(b.get(), b.get() + bSize));
}

}  // namespace frames
