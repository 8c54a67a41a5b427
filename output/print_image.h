// The raster that is previewed and printed: the framed photo on white.
#pragma once

#include "imaging/raster.h"
#include "picture/picture.h"

namespace output {

// Null without a framed photo.
imaging::RasterPtr PrintImage(const picture::Picture* picture);

}  // namespace output
