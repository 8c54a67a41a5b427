// Building blocks of the skin images: buttons in their looks, panels,
// bars and caption buttons.
#pragma once

#include <string>

#include "assets/gen/canvas.h"
#include "assets/gen/icons.h"

namespace assets {

enum class Look { kNormal, kPressed, kHover };

// A rounded button filling the canvas (1-pixel margin for its shadow).
void ButtonFace(Canvas& c, Look look, double radius);
// Button face with a centred label.
void TextButton(Canvas& c, Look look, const std::string& label, double pixelSize);
// Button face with a centred glyph of the given size, optional label below.
void IconButton(Canvas& c, Look look, Icon icon, double iconSize, const std::string& label = "");
// A round caption button (close, minimise, maximise).
void CaptionButton(Canvas& c, Look look, Icon glyph);
// The bars' light oak strip with its edge line (right or bottom).
void BarStrip(Canvas& c, bool vertical);
// Paper panel with rounded corners and an outer shadow, inset by margin.
void PaperPanel(Canvas& c, double margin, double radius);

}  // namespace assets
