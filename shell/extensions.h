// Registration points of the screens and services that plug into the shell:
// each is empty until its feature registers it, and the shell calls them at
// their fixed places in start-up, the window procedure and shutdown.
#pragma once

#include <functional>
#include <string>

#include "platform/message.h"

namespace shell {

using MessageHook = std::function<bool(const platform::Message&)>;

struct Extensions {
  // Main loop: every message is offered here first (image acquisition).
  MessageHook acquisitionFilter;
  // Main window creation and shutdown.
  std::function<void()> setEffectDefaults;
  std::function<void(platform::WindowId)> openAcquisition;
  std::function<void()> closeAcquisition;
  std::function<void()> resetDeskObjects;
  std::function<void()> startDeskObjects;
  std::function<void()> stopDeskObjects;
  std::function<void()> closePopupMenu;
  // Deferred start: builds the editing screen and opens the start file
  // (empty: none). Without one the shell builds its toolbar alone.
  std::function<bool(const std::string& startFile)> buildEditingScreen;
  // Exit: closes the editing screen and every open picture (each may ask to
  // save); false when the user refused.
  std::function<bool()> closeEditingScreen;
  // Lays the screen out again after the client size changed.
  std::function<void()> relayout;

  // The window procedure's chain after the message box and the dialog
  // panel, in this order; true ends the message.
  MessageHook popupMenuInput;
  MessageHook printPreviewInput;
  MessageHook wallpaperInput;
  std::function<bool()> wallpaperActive;
  // The main screen: keys (space starts the hand tool), canvas mouse chains,
  // the desk objects' handler for messages nobody else takes.
  MessageHook keyboardInput;
  MessageHook canvasInput;
  MessageHook deskObjectsInput;
  // Posted results: an acquired image (1124), a finished rebuild (2025).
  MessageHook acquiredImage;
  MessageHook rebuildFinished;

  // Whether the current picture holds a photo (toolbar commands that need
  // one); unset: the current picture's photo layer decides.
  std::function<bool()> hasPhoto;
};

Extensions& CurrentExtensions();

}  // namespace shell
