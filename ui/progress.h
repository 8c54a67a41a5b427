// The progress display: a thin bar centred near the bottom of the screen
// that long operations show while they run. The done part reveals the fill
// skin, the rest shows the track skin, both aligned to the bar's left edge.
#pragma once

#include "base/geometry.h"
#include "imaging/raster.h"
#include "ui/skin.h"

namespace ui {

// Answers the thread that sent a progress message, before any drawing.
class MessageReply {
 public:
  virtual ~MessageReply() = default;
  virtual void Reply() = 0;
};

class ProgressDisplay {
 public:
  // Bar as wide as the fill skin, 24 high, centred, ending 24 pixels above
  // the screen's bottom edge; percentage 0.
  void SetUp(const base::Rect& screen, const SkinSet& skins);
  // On: shown with percentage 0 and last-drawn 100. Off: hidden, and the
  // bar's rectangle is recomposed.
  void Show(bool on);
  // Stores the percentage (clamped to 0..100); recomposes only the span
  // between the old and new fill positions, when they differ.
  void Set(int percent);
  // Main-window message 1136 (wParam = percentage): reply first, then set.
  void OnProgressMessage(uint32_t wParam, MessageReply* reply);
  // The compositor's paint hook.
  void Paint(imaging::Raster* target, const base::Rect& dirty) const;

  bool shown() const { return shown_; }
  int percent() const { return percent_; }
  const base::Rect& bar() const { return bar_; }

 private:
  int FillX(int percent) const { return bar_.left + bar_.width() * percent / 100; }

  base::Rect bar_;
  int percent_ = 0;
  int lastDrawn_ = 0;
  bool shown_ = false;
  const SkinImage* done_ = nullptr;
  const SkinImage* remaining_ = nullptr;
};

ProgressDisplay& Progress();

}  // namespace ui
