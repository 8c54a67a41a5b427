// Writer of frame files (".sfm"): a 12-byte header (u16 header size 12,
// u16 magic "MF" = 17997, 4 reserved zero bytes, u32 offset of the frame
// image), the preview bitmap file, then the frame bitmap file with alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/raster.h"

namespace assets {

constexpr uint16_t kFrameHeaderSize = 12;
constexpr uint16_t kFrameMagic = 17997;

// The whole file from two complete bitmap files.
std::vector<uint8_t> BuildFrameFile(const std::vector<uint8_t>& previewBitmap,
                                    const std::vector<uint8_t>& frameBitmap);
// Encodes both rasters as bitmap files and writes the frame file atomically.
bool WriteFrameFile(const std::string& path, const imaging::Raster* preview,
                    const imaging::Raster* frame);

}  // namespace assets
