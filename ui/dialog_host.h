// The dialog host: shows one non-blocking dialog panel at a time over the
// main screen; while it is open the panel takes the mouse, Enter and Esc.
#pragma once

#include <cstdint>
#include <string>

#include "ui/command_ids.h"
#include "ui/popup_panel.h"
#include "ui/screen_mode.h"

namespace ui {

constexpr uint32_t kDialogBodyColour = 218u | (218u << 8) | (218u << 16);
constexpr uint32_t kDialogTitleColour = 100u | (100u << 8) | (192u << 16);
constexpr int kDialogOpacity = 200;

// Ignored (false) while a panel is open. skinPath empty: a generated panel.
bool ShowDialogPanel(const base::Rect& bounds, const base::Rect& dragStrip, const std::string& skinPath,
                     Control* const* children, int count, PanelHandler handler, int kind);
void CloseDialogPanel();
PopupPanel* OpenDialogPanel();
int OpenDialogPanelCount();
// Paints the open panel into the back buffer, clipped to dirty.
void PaintDialogPanel(imaging::Raster* target, const base::Rect& dirty);
// The host's input while a panel is open; true when the message was handled.
bool DialogHostInput(const platform::Message& message);

// The host as the kDialogPanel mode: active while a panel is open.
ScreenMode& DialogHostMode();

}  // namespace ui
