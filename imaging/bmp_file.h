// The library's bitmap file, standard BMP, read and written in files and memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/raster.h"

namespace imaging {

// The library's bitmap file is standard BMP. Reading gives RGB for files
// without alpha and RGBA for 32-bit files that carry alpha (an alpha mask,
// or a BI_RGB file whose fourth bytes are not all zero); null on damage.
// Pixels that run-length data skips stay black.
Raster* NU_GetBITMAPFile(const char* path);
Raster* NU_GetBITMAPMemory(const uint8_t* data, size_t size);
// Writes 24-bit for RGB (40-byte header) and 32-bit with alpha for RGBA and
// RGBAA (108-byte header declaring the alpha mask; RGBAA stores min(A1, A2)).
// The file is replaced atomically.
bool NU_PutBITMAPFile(const char* path, const Raster* r);
bool NU_PutBITMAPMemory(const Raster* r, std::unique_ptr<uint8_t[]>* out, size_t* size);
// An 8-bit indexed BMP from indices (top row first, width bytes a row) and a
// palette of colour words.
bool NU_PutIndexedBITMAPFile(const char* path, int width, int height, const uint8_t* indices,
                             const uint32_t* palette, int paletteSize);
bool NU_PutIndexedBITMAPMemory(int width, int height, const uint8_t* indices, const uint32_t* palette,
                               int paletteSize, std::vector<uint8_t>* out);
// A packed device-independent bitmap in memory (40-byte header, optional
// palette, rows) to an RGB raster.
Raster* DIBHandletoRGBBitmap(const uint8_t* packed, size_t size);

}  // namespace imaging
