/*
 * Renders the text to an image on construction and on each text change, and hands that image to
 * the button base, whose normal image is what gets painted.
 */
#include "ui/text_label.h"

#include "ui/text_render.h"

namespace ui {

TextLabel::TextLabel(int32_t id, const base::Rect& r, const std::string& text, int fontSize,
                     uint32_t colour, int flags)
    : Control(r),
      ImageButton(id, r, nullptr, nullptr, nullptr, "", false),
      text_(text),
      fontSize_(fontSize),
      colour_(colour),
      flags_(flags) {
  Render();
}

void TextLabel::SetText(const std::string& text) {
  text_ = text;
  Render();
}

void TextLabel::Render() {
  AdoptNormalImage(
      RenderText(text_, bounds.width(), bounds.height(), ToolkitFont(fontSize_), colour_, flags_));
}

}  // namespace ui
