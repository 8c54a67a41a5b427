// Any supported image file to a raster.
#pragma once

#include <string>

#include "imaging/codecs/image_format.h"

namespace codecs {

// The reader chosen by the last four characters of the lower-cased path,
// checked in the order ".tga", ".bmp", ".jpg", ".tif", ".pcx", ".gif",
// ".png"; then the phone photo types by the last five: ".heic", ".heif",
// ".avif", ".webp". Any other ending (".jpeg" included) is not supported.
bool ImportFormatForPath(const std::string& path, ImageFormat* f);

// Shows the progress display at 0, decodes the file straight into a raster
// (with the library's bound progress and stop flag), hides the display.
// A phone photo type is read by its content (a HEIF file named ".avif"
// opens). Null for unsupported endings and unreadable files.
imaging::Raster* ImportImageFile(const std::string& path);

}  // namespace codecs
