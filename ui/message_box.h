// The message box: a skinned panel with one to three buttons that runs a
// nested message loop until a button, Enter, Esc or "n" answers it.
#pragma once

#include <functional>
#include <string>

#include "ui/command_ids.h"
#include "ui/popup_panel.h"
#include "ui/screen_mode.h"

namespace ui {

enum MessageBoxType : int { kBoxYesNo = 1, kBoxYesNoCancel = 2, kBoxOk = 3, kBoxTip = 6 };
enum MessageBoxResult : int {
  kBoxNone = 0, kBoxYes = 11, kBoxNo = 12, kBoxCancel = 13, kBoxNext = 14
};
constexpr int kBoxWidth = 318;
constexpr int kBoxHeight = 231;

// The box runs its loop with RunModalLoop (ui/services.h); without one it
// returns at once with no answer.
// Told about every box shown (type, title, text), for the program's trace.
using MessageBoxObserver = std::function<void(int type, const std::string& title,
                                              const std::string& text)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

// For type 6 the text is ignored: the box shows a random tip titled with
// string 208 and the check box 2030 ("DAILY_HINT_ON" 0 ticks it).
int ShowMessageBox(const std::string& title, const std::string& text, int type);
// Ends the loop with the result set so far.
void CloseMessageBox();
// Sets the result the running box will return (the router's button commands).
void SetMessageBoxResult(int result);

bool MessageBoxOpen();
PopupPanel* OpenMessageBox();
void PaintMessageBox(imaging::Raster* target, const base::Rect& dirty);
// The open box's input; true when handled.
bool MessageBoxInput(const platform::Message& message);
// The message-box commands of the router's chain; true when accepted.
bool MessageBoxCommand(uint32_t event, int32_t value);
// The box as the kMessageBox mode: active while a box is open; its commands
// belong to the acquisition and window group.
ScreenMode& MessageBoxMode();

}  // namespace ui
