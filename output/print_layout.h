// Geometry of the print preview: the page in printer pixels, the white sheet
// on the screen, the picture's rectangle on the page and the mapping between
// page and screen (integer arithmetic, truncating).
#pragma once

#include "base/geometry.h"

namespace output {

// Page width and height in device pixels.
struct PageSize {
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The paper (in points, 1/72 inch) at the printer's resolution (dots per inch).
PageSize PageForResolution(double widthPoints, double heightPoints, int dpiX, int dpiY);

// The largest rectangle of the picture's proportions that fits the page,
// centred; empty for an empty picture or page.
base::Rect InitialPrintRect(base::Size picture, PageSize page);

// The sheet on the screen: below the 60-pixel header band with a 5-pixel
// margin, in the page's proportions, centred in the free space.
base::Rect PaperRect(const base::Rect& screen, PageSize page);

base::Rect PageToScreen(const base::Rect& pageRect, const base::Rect& paper, PageSize page);
base::Rect ScreenToPage(const base::Rect& screenRect, const base::Rect& paper, PageSize page);

// Moves the rectangle back onto the paper where it sticks out at the left or
// top, then cuts it at the right and bottom.
base::Rect KeepOnPaper(const base::Rect& rect, const base::Rect& paper);

// After a printer or set-up change: the print rectangle carried from the old
// sheet to the new one (same screen place, kept on the new paper).
base::Rect CarryPrintRect(const base::Rect& printRect, const base::Rect& oldPaper, PageSize oldPage,
                          const base::Rect& newPaper, PageSize newPage);

}  // namespace output
