// The main window procedure: every message goes first through the chain of
// screen modes (message box, dialog panel, pop-up menu, print preview,
// wallpaper mode); the first that takes it ends it. Only then the main
// screen handles it.
#pragma once

#include <cstdint>

#include "platform/message.h"
#include "ui/dialog_panel.h"

namespace shell {

intptr_t MainWindowProc(const platform::Message& message);
// The toolkit's form of a platform message for the message box and dialog host.
ui::HostMessage ToHostMessage(const platform::Message& message);
// Offers the message to the chain; true when one of the modes took it.
bool OfferToModes(const platform::Message& message);

}  // namespace shell
