// The wall's background from a picture, and the wall written as an image
// file of a chosen type.
#pragma once

#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"

namespace wall {

enum BackgroundPlacement : int { kPlaceCentre = 0, kPlaceStretch = 1, kPlaceTile = 2 };

// A new 24-bit raster of size filled with backColour (a colour word, red in
// the low byte) with picture drawn on it: stretched over all of it, tiled
// from the top-left corner, or centred (a picture larger than the wall in a
// direction cut to its middle part in that direction). Null on failure.
imaging::Raster* PlaceBackgroundPicture(const imaging::Raster* picture, base::Size size, int mode,
                                        uint32_t backColour);

// The save types of the wall, in the dialog's order.
enum WallSaveType : int { kSaveJpg, kSaveBitmap, kSaveTiff, kSaveTga, kSaveGif, kSavePcx, kSavePng, kSaveTypes };
struct WallSaveTypeInfo {
  const char* name;     // "JPG", "Bitmap" ...
  const char* pattern;  // "*.jpg" ...
};
const WallSaveTypeInfo& SaveTypeInfo(int type);

// path with the type's lower-case ending appended unless it already ends in
// it (compared ignoring case).
std::string WithSaveEnding(const std::string& path, int type);
// Writes the composed wall to path (ending added) as type: "Bitmap" as a
// 256-colour dithered indexed bitmap, the others in full colour. The name
// written goes to *written. False when it cannot be written.
bool WriteWallPicture(const imaging::Raster* composed, const std::string& path, int type,
                      std::string* written = nullptr);

}  // namespace wall
