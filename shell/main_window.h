// The main window procedure: every message goes first through the chain of
// screen modes (message box, dialog panel, pop-up menu, print preview,
// wallpaper mode; ui/screen_mode.h); the first that takes it ends it. Only
// then does the window handle it, handing the main screen its share.
#pragma once

#include <cstdint>

#include "platform/message.h"

namespace shell {

intptr_t MainWindowProc(const platform::Message& message);
// Offers the message to the chain; true when one of the modes took it.
bool OfferToModes(const platform::Message& message);
// A background rebuild finished (2025): the current picture takes the result.
void FinishRebuild(const platform::Message& message);

}  // namespace shell
