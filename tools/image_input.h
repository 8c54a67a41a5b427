// Reading any image the codecs know, for the subcommands that take one.
#pragma once

#include <string>

#include "imaging/codecs/image_format.h"
#include "imaging/raster.h"

namespace tool {

// The whole image, its type found by content before ending; null with
// *error set (one line naming the file) when it cannot be read.
imaging::RasterPtr ReadAnyImage(const std::string& path, const codecs::CodecJob& job, std::string* error);

}  // namespace tool
