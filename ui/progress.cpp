/*
 * Keeps the percentage of one horizontal bar and limits redrawing to what changed. SetUp fixes the
 * rectangle and the skins, Show starts or ends a run, and Set, called directly or through a
 * message, recomposes the span that moved. Paint draws from percent_, so Set stores it before
 * asking for the recompose.
 */
#include "ui/progress.h"

#include <algorithm>

#include "ui/services.h"

namespace ui {
namespace {

constexpr int kBarHeight = 24;
constexpr int kBottomGap = 48;
constexpr int kRemainingOpacity = 92;
constexpr int kDoneOpacity = 192;


}  // namespace

void ProgressDisplay::SetUp(const base::Rect& screen, const SkinSet& skins) {
  done_ = skins.ProgressDone();
  remaining_ = skins.ProgressRemaining();
  int width = done_ ? done_->width : 0;
  int left = (screen.width() - width) / 2;
  int top = screen.height() - kBottomGap;
  bar_ = {left, top, left + width, top + kBarHeight};
  percent_ = 0;
}

void ProgressDisplay::Show(bool on) {
  if (on) {
    shown_ = true;
    percent_ = 0;
    // Makes a following Set(0) differ from the last value, so it recomposes the full width instead
    // of returning early.
    lastDrawn_ = 100;
    return;
  }
  shown_ = false;
  RecomposeVisible(bar_);
}

void ProgressDisplay::Set(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  if (percent_ == lastDrawn_) return;
  int a = FillX(lastDrawn_), b = FillX(percent_);
  RecomposeVisible({std::min(a, b), bar_.top, std::max(a, b), bar_.bottom});
  lastDrawn_ = percent_;
}

void ProgressDisplay::OnProgressMessage(uint32_t wParam, MessageReply* reply) {
  if (reply) reply->Reply();
  // Limited while still unsigned: 0xFFFFFFFF gives 100, whereas casting first would give -1 and
  // clamp to 0.
  Set(static_cast<int>(std::min<uint32_t>(wParam, 100)));
}

void ProgressDisplay::Paint(imaging::Raster* target, const base::Rect& dirty) const {
  if (!shown_ || bar_.Intersect(dirty).empty()) return;
  // At 60 percent a bar 320 wide has f = 192; the track skin is read from column 192 on, so its
  // pattern stays in place as the fill grows.
  int f = bar_.width() * percent_ / 100;
  base::Rect clip = bar_.Intersect(dirty);
  if (remaining_)
    DrawSkinPart(target, bar_.left + f, bar_.top, remaining_, f, 0, bar_.width() - f,
                 bar_.height(), clip, kRemainingOpacity);
  if (done_)
    DrawSkinPart(target, bar_.left, bar_.top, done_, 0, 0, f, bar_.height(), clip, kDoneOpacity);
}

ProgressDisplay& Progress() {
  static ProgressDisplay display;
  return display;
}

}  // namespace ui
