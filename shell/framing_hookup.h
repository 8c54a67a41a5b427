// The framing screen in the main window: built at the deferred start, fed
// the client size, its picture painted in the picture layer, its panel
// among the main screen's controls, its commands in their router groups.
#pragma once

namespace shell {

void BuildFramingScreen();
void ReleaseFramingScreen();
// Command handlers: open and save in the file group, the panel's controls
// and the effect dialogs in the framing group.
void RegisterFramingCommands();

}  // namespace shell
