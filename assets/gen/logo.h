// The program's mark: a walnut picture frame around a warm sunrise.
#pragma once

#include <cairo.h>

namespace assets {

// Draws the mark in the square (x, y, size).
void DrawLogo(cairo_t* cr, double x, double y, double size);

}  // namespace assets
