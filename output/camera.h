// Cameras through libgphoto2: the cameras attached, and the latest image of
// the first one (or of the one named), decoded as a picture.
#pragma once

#include <string>
#include <vector>

#include "imaging/raster.h"

namespace output {

constexpr const char* kNoCamera = "no camera";

// "model (port)" of every camera found; empty without one.
std::vector<std::string> Cameras();

// The last image file on the camera's storage, decoded; null with the
// reason in *error ("no camera" when none is attached).
imaging::RasterPtr FetchLatestImage(std::string* error);

}  // namespace output
