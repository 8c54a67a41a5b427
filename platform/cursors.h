// The program's cursor ids and the shapes behind them.
#pragma once

#include <string>

#include "imaging/raster.h"

namespace platform {

enum class CursorShape {
  None,       // no cursor shown
  Arrow,
  Wait,       // hourglass
  Move,       // four-way move
  Cross,
  Text,       // text beam
  SizeNWSE,   // diagonal sizing, north-west to south-east
  SizeNESW,
  SizeNS,     // vertical sizing
  SizeWE,     // horizontal sizing
  Forbidden,
  Resource,   // a generated cursor image, named by resource
};

struct CursorSpec {
  CursorShape shape = CursorShape::None;
  std::string resource;  // for Resource: "IDC_UP", "LASSO", ...
  bool operator==(const CursorSpec&) const = default;
};

// The shape of a cursor id (100 arrow, 101 hourglass, 102/129 move, ...);
// unknown ids give None.
CursorSpec CursorForId(int id);

// A resource cursor: the index "res/cursors/cursors.txt" of the program
// folder lists "NAME FILE HOT-X HOT-Y" per line ('#' starts a comment); FILE
// is a 32-bit bitmap file in the same folder. Null when the name is not
// listed, the file is unreadable or the hot spot lies outside the image.
struct ResourceCursor {
  imaging::RasterPtr image;  // RGBA
  int hotX = 0;
  int hotY = 0;
};
bool LoadResourceCursor(const std::string& resource, ResourceCursor* out);

}  // namespace platform
