// The main screen in the kMainScreen slot: the caption strip with its menu
// bar and the toolbar on the desk, the base the editing screen builds on.
// Its objects take the main screen's pointer messages and timers; F10 opens
// the first menu. With a framing session it also holds the frame catalogue,
// which F9 slides out and back and which takes the keys while it is open.
#pragma once

#include <string>

#include "picture/framing_session.h"
#include "ui/caption_strip.h"
#include "ui/container.h"
#include "ui/screen_mode.h"

namespace canvas {

constexpr int kToolbarLeft = 12;
constexpr int kToolbarTop = 36;

// The caption strip's rectangle for a client of this width.
base::Rect CaptionRect(int clientWidth);

class CataloguePanel;

class MainScreen : public ui::ScreenMode {
 public:
  // The session the catalogue applies frames through (before Start).
  void SetFramingSession(picture::FramingSession* session) { session_ = session; }
  // Hidden while another screen (the print preview) takes the whole window.
  bool Active() const override { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }
  bool OnMessage(const platform::Message& message) override;
  // Puts the caption and the toolbar on the screen and switches to the
  // pointer tool.
  void Start(const std::string& startFile) override;
  // The caption follows the client's width.
  void Relayout() override;
  // Takes the caption and the toolbar off.
  void Release() override;

  ui::Container* toolbar() const { return toolbar_; }
  ui::CaptionStrip* caption() const { return caption_; }
  CataloguePanel* catalogue() const { return catalogue_; }

 private:
  ui::Container* toolbar_ = nullptr;    // owned by the objects
  ui::CaptionStrip* caption_ = nullptr;  // owned by the objects
  CataloguePanel* catalogue_ = nullptr;  // owned by the objects
  picture::FramingSession* session_ = nullptr;
  bool shown_ = true;
};

}  // namespace canvas
