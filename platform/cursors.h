// The program's cursor ids and the shapes behind them.
#pragma once

#include <string>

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

// Where a resource cursor image lives: res/cursors/<resource lower-cased>.png
// in the program folder; its hot spot is stored in the PNG text entries
// "x_hot" and "y_hot" (the image centre when absent).
std::string CursorImagePath(const std::string& resource);

}  // namespace platform
