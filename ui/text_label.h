// Static text: the text rendered into the normal image of an image button,
// so it paints like a skin and swallows right clicks on its opaque pixels.
#pragma once

#include <string>

#include "ui/buttons.h"

namespace ui {

class TextLabel : public virtual Control, public ImageButton {
 public:
  // Rendered in "Arial" at fontSize, colour and layout flags, in the
  // bounds' size (anti-aliased when font smoothing is on).
  TextLabel(int32_t commandId, const base::Rect& bounds, const std::string& text, int fontSize,
            uint32_t colour, int flags);
  // Replaces the text and renders it again.
  void SetText(const std::string& text);
  void GetText(std::string* out) const override { *out = text_; }

 private:
  void Render();

  std::string text_;
  int fontSize_;
  uint32_t colour_;
  int flags_;
};

}  // namespace ui
