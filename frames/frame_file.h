// Frame files (".sfm"): a 12-byte header (u16 header size 12, u16 magic
// 17997 "MF", 4 reserved bytes, u32 imageOffset), the preview bitmap file
// from offset 12 up to imageOffset, and the frame bitmap file (with alpha)
// from imageOffset to the end. Little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/raster.h"

namespace frames {

constexpr uint16_t kFrameHeaderSize = 12;
constexpr uint16_t kFrameMagic = 17997;  // bytes 'M' 'F'

struct FrameDocument {
  uint64_t fileLength = 0;
  uint32_t imageOffset = 0;
  // Byte ranges of the two images; a length of 0 means the image is absent.
  uint64_t previewOffset() const { return kFrameHeaderSize; }
  uint64_t previewLength() const;
  uint64_t imageLength() const;
};

// True when the first bytes carry the frame header; fileLength is the size
// of the whole file (slices are checked against it, not here).
bool ParseFrameHeader(const uint8_t* data, size_t size, uint64_t fileLength, FrameDocument* doc);
// Header of a frame file on disk; false when it cannot be read or is no frame file.
bool ReadFrameDocument(const std::string& path, FrameDocument* doc);

// The preview and the frame image of a frame file; null when the file is
// no frame file or the slice is empty or no readable bitmap.
imaging::RasterPtr ReadFramePreview(const std::string& path);
imaging::RasterPtr ReadFrameImage(const std::string& path);
// The same for a frame file held in memory.
imaging::RasterPtr DecodeFramePreview(const uint8_t* data, size_t size);
imaging::RasterPtr DecodeFrameImage(const uint8_t* data, size_t size);

// A frame file from two complete bitmap files; replaces path atomically.
std::vector<uint8_t> EncodeFrameDocument(const std::vector<uint8_t>& previewBmp,
                                         const std::vector<uint8_t>& frameBmp);
bool WriteFrameDocument(const std::string& path, const std::vector<uint8_t>& previewBmp,
                        const std::vector<uint8_t>& frameBmp);
// The same from rasters, written as bitmap files by the raster library.
bool WriteFrameDocument(const std::string& path, const imaging::Raster* preview,
                        const imaging::Raster* frame);

}  // namespace frames
