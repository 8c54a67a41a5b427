// The photo wall as one picture: the background centred on the wall, the
// photos over it from the bottom up through their alpha.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "wall/layout_file.h"

namespace wall {

struct WallPhoto {
  const imaging::Raster* image = nullptr;  // may be null: draws nothing
  base::Point at;                          // top-left on the wall
};

// The background centred on a wall of wallSize (left = (wall width -
// background width) / 2, likewise top), clipped to clip.
void PaintWallBackground(imaging::Raster* target, const imaging::Raster* background,
                         base::Size wallSize, const base::Rect& clip);
// One photo at its place at opacity 255, clipped to clip.
void PaintWallPhoto(imaging::Raster* target, const WallPhoto& photo, const base::Rect& clip);
// A new 24-bit raster of wallSize: the background, then every photo, bottom
// first. Null when memory runs out or the size is impossible.
imaging::Raster* ComposeWall(const imaging::Raster* background, base::Size wallSize,
                             const std::vector<WallPhoto>& photos);

// The wall a layout folder describes ("layout.wal", the ".dcx" images,
// "backup.bmp"), composed at the background's size; null without a readable
// background.
imaging::Raster* ComposeLayoutFolder(const std::string& folder);

}  // namespace wall
