/*
 * Shows one hint bubble at a time, either at once or after a delay. StartHintDelay stores the text
 * and restarts the timer, and HintTimerTick turns the stored text into a bubble if hints are
 * switched on. The bubble, the pending text and the last text shown live in one shared state.
 * HoverHint drives this for a hovering pointer and needs to hear of moves both inside and outside
 * its area.
 */
#include "ui/hint.h"

#include <memory>

#include "ui/text_render.h"

namespace ui {
namespace {

constexpr uint32_t kHintColour = 128u << 16;  // RGB (0, 0, 128)
constexpr int kHintWeight = 800;

struct HintState {
  std::unique_ptr<HintBubble> bubble;
  std::string pending;
  std::string lastShown;
};

HintState& State() {
  static HintState state;
  return state;
}

// Puts the top-left corner at the pointer and shifts it back where the bubble would overrun: on a
// screen 800 wide, a bubble 200 wide at x 700 starts at 600. The clamp to 0 comes last, so an
// oversized bubble keeps its top-left corner visible. Without a background the rectangle is empty.
base::Rect Place(base::Point pointer, const SkinImage* background, const base::Rect& screen) {
  int w = background ? background->width : 0, h = background ? background->height : 0;
  int left = pointer.x, top = pointer.y;
  if (left + w > screen.right) left = screen.right - w;
  if (top + h > screen.bottom) top = screen.bottom - h;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  return {left, top, left + w, top + h};
}

void Show(const std::string& text, bool wide) {
  // The old bubble goes first, so if the new one is not valid no hint remains on screen.
  HideHint();
  const SkinImage* background = Skins().HintBackground(wide);
  auto bubble = std::make_unique<HintBubble>(text, background, Screen().LastPointer(),
                                             Screen().ScreenRect());
  if (!bubble->Valid()) return;
  State().bubble = std::move(bubble);
  State().bubble->Redraw();
}

}  // namespace

HintBubble::HintBubble(const std::string& text, const SkinImage* background, base::Point pointer,
                       const base::Rect& screen)
    : Control(Place(pointer, background, screen)),
      text_(LimitText(text, kHintTextLimit)),
      background_(background) {
  if (!background_) return;
  textImage_ =
      RenderText(text_, kHintTextRect.width(), kHintTextRect.height(),
                 ToolkitFont(kMessageFontSize, kHintWeight), kHintColour, text::kTextWordWrap);
}

// The rendered text belongs to the bubble; the background comes from Skins() and is not deleted
// here.
HintBubble::~HintBubble() { imaging::zgdi_DeleteObject(textImage_); }

void HintBubble::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  DrawSkin(target, origin.x, origin.y, background_, clip);
  DrawSkin(target, origin.x + kHintTextRect.left, origin.y + kHintTextRect.top, textImage_, clip);
}

void SetPendingHint(const std::string& text) { State().pending = LimitText(text, kHintTextLimit); }

void StartHintDelay(const std::string& text) {
  SetPendingHint(text);
  Timers().KillTimer(kHintTimer);
  Timers().SetTimer(kHintTimer, kHintDelayMs);
}

void HintTimerTick() {
  HintState& s = State();
  if (!Settings().HintOn() || s.pending.empty()) return;
  // Text already on screen is not rebuilt. HideHint leaves lastShown alone, so the bubble test is
  // what lets the same text appear again after hiding.
  if (s.pending == s.lastShown && s.bubble) return;
  ShowHint(s.pending);
  if (s.bubble) s.lastShown = s.pending;
}

void ShowHint(const std::string& text) { Show(text, false); }
void ShowWideHint(const std::string& text) { Show(text, true); }
bool HintShown() { return State().bubble != nullptr; }
const HintBubble* CurrentHint() { return State().bubble.get(); }

void HideHint() {
  // Done before the bubble test so that a hint still waiting for its delay is cancelled as well.
  Timers().KillTimer(kHintTimer);
  HintState& s = State();
  if (!s.bubble) return;
  base::Rect where;
  s.bubble->GetWindowBounds(&where);
  // The bubble is removed before its area is recomposed, otherwise PaintHint would draw it again.
  s.bubble.reset();
  RecomposeVisible(where);
}

void PaintHint(imaging::Raster* target, const base::Rect& clip) {
  HintBubble* bubble = State().bubble.get();
  if (!bubble) return;
  bubble->Paint(target, {bubble->bounds.left, bubble->bounds.top}, clip);
}

// Returns whether the pointer is inside. The first move after entering only clears freshEntry_,
// the second starts the delay, and later ones change nothing because timerRunning_ stays set until
// Stop, even once the hint is showing.
bool HoverHint::Move(bool inside, const std::string& text) {
  if (!inside) {
    freshEntry_ = true;
    Stop();
    return false;
  }
  if (freshEntry_) {
    freshEntry_ = false;
  } else if (!timerRunning_) {
    StartHintDelay(text);
    timerRunning_ = true;
  }
  return true;
}

void HoverHint::Stop() {
  // Only a delay started by this object is undone, so leaving its area does not hide a hint shown
  // by something else.
  if (!timerRunning_) return;
  HideHint();
  timerRunning_ = false;
}

}  // namespace ui
