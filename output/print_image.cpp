/*
 * Composes the framed photo as a temporary raster, then flattens it; a null at either step ends
 * with null.
 */
#include "output/print_image.h"

#include "picture/compose.h"

namespace output {

imaging::RasterPtr PrintImage(const picture::Picture* picture) {
  if (!picture) return nullptr;
  imaging::RasterPtr framed(picture::FramedPhoto(picture));
  if (!framed) return nullptr;
  return imaging::RasterPtr(picture::FlattenOnColour(framed.get(), 0xFFFFFF));
}

}  // namespace output
