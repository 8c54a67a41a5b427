// The desktop backend on GTK 3: undecorated top-level windows drawn from a
// cairo image surface per window, GDK input (an input-method context per
// window for typed text), GLib timeouts for timers and the GLib main context
// for waiting, a seat grab for the mouse capture.
#pragma once

#include <memory>

#include "platform/backend.h"

typedef struct _GtkWindow GtkWindow;

namespace platform::gtk {

// Opens the display named by the environment; null when there is none.
std::unique_ptr<Backend> CreateBackend();
// CreateBackend, then platform::Install with the desktop's double-click
// settings; false when there is no display or a backend is installed.
bool Install();
// The GTK window of a program window (null when there is none): the parent
// of the system dialogs.
GtkWindow* NativeWindow(WindowId id);
// The system dialogs on GTK (file choosers, colour chooser); Install calls it.
void InstallSystemDialogs();
// Makes the desktop's folder chooser the program's (platform/folder_dialog.h).
void InstallFolderChooser();

}  // namespace platform::gtk
