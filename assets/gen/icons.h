// Small line-art glyphs drawn in a square box, shared by toolbar buttons,
// panel buttons, cursors and the application icon.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assets {

enum class Icon {
  kOpen, kSave, kMail, kPrinter, kScanner, kToWall, kWall, kCheck, kCross, kUndo, kNext,
  kPicture, kSun, kContrast, kColours, kHue, kGear, kInfo, kArrowUp, kArrowDown, kArrowLeft,
  kArrowRight, kDropper, kBucket, kMove, kLasso, kFolder, kPlus, kMinus, kBack, kMore,
};

// Draws the glyph in the square (x, y, size) with the ink colour.
void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size, uint32_t ink,
              double alpha = 1.0);

}  // namespace assets
