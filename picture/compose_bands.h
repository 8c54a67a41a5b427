// ComposeGroup and ComposeCanvas split into row bands on idle cores for
// the large areas of framing steps. Every pixel is composed as by one call
// over the whole area, so the results are the same.
#pragma once

#include "picture/compose.h"

namespace picture {

// ComposeGroup(p, rect) in bands.
void ComposeGroupInBands(Picture* p, const base::Rect* rect);
// ComposeCanvas(p, rect) in bands; rect grows as ComposeCanvas grows it.
void ComposeCanvasInBands(Picture* p, base::Rect* rect);

}  // namespace picture
