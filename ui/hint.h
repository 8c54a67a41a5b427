// Hint bubbles: the text of the control under a resting pointer, shown at
// the pointer after the hint delay (timer 12, 800 ms) and removed when the
// pointer leaves, a control is pressed or another hint replaces it.
#pragma once

#include <string>

#include "ui/control.h"
#include "ui/skin.h"

namespace ui {

// Where the text sits inside the bubble.
constexpr base::Rect kHintTextRect{16, 35, 230, 160};
constexpr size_t kHintTextLimit = 1023;

class HintBubble : public virtual Control {
 public:
  // Placed with its top-left at the pointer, moved fully onto the screen;
  // null background makes an empty bubble (see Valid).
  HintBubble(const std::string& text, const SkinImage* background, base::Point pointer,
             const base::Rect& screen);
  ~HintBubble() override;
  bool Valid() const { return background_ != nullptr; }
  void GetText(std::string* out) const override { *out = text_; }
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  std::string text_;
  const SkinImage* background_;
  imaging::Raster* textImage_ = nullptr;
};

// Copies the pending hint text.
void SetPendingHint(const std::string& text);
// Sets the pending hint and restarts timer 12 at 800 ms.
void StartHintDelay(const std::string& text);
// Timer 12: shows the pending hint unless hints are off, it is empty, or the
// same text is already on screen.
void HintTimerTick();
void ShowHint(const std::string& text);
void ShowWideHint(const std::string& text);
bool HintShown();
// Kills timer 12; removes the bubble and recomposes where it was.
void HideHint();
// The compositor's last layer: the bubble, when there is one.
void PaintHint(imaging::Raster* target, const base::Rect& clip);
const HintBubble* CurrentHint();

// The hover rule of hinted controls: the first move over the control only
// marks the entry; a later one starts the hint delay once; leaving (or a
// press) hides the hint and makes the next entry fresh again.
class HoverHint {
 public:
  // Returns inside.
  bool Move(bool inside, const std::string& text);
  void Stop();

 private:
  bool freshEntry_ = true;
  bool timerRunning_ = false;
};

}  // namespace ui
