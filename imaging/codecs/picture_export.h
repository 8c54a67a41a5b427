// Writing a finished picture as an image file: alpha is kept where the
// type and the settings allow it, otherwise the picture is flattened onto
// the background colour; BMP without alpha and GIF are reduced to an
// octree palette of 256 colours with error diffusion.
#pragma once

#include <string>

#include "imaging/codecs/image_format.h"

namespace codecs {

struct ExportSettings {
  bool alpha = true;             // keep alpha (BMP, TIFF, TGA, PNG, WebP)
  uint32_t background = 0x808080;  // colour word under transparent pixels
  EncodeOptions encode;
};

// A 24-bit copy of r drawn over the colour word (straight alpha); r itself
// when it is 24-bit already is copied too. Null when memory runs out.
imaging::Raster* FlattenOnto(const imaging::Raster* r, uint32_t colour);

// Alpha is never kept for JPEG, GIF and PCX; TGA with alpha is written
// without run-length compression. The file is replaced atomically.
CodecStatus ExportPicture(const imaging::Raster* picture, ImageFormat f, const std::string& path,
                          const ExportSettings& settings, const CodecJob& job);

}  // namespace codecs
