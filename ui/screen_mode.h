// Screen modes: the parts of the program that take turns with the main
// window's messages, the router's commands and the screen. A feature plugs in
// by deriving from ScreenMode, overriding what it needs and registering the
// object in its slot at start-up:
//
//   class WallpaperMode : public ui::ScreenMode {
//     bool Active() const override { return shown_; }
//     bool OnMessage(const platform::Message& m) override;      // its window messages
//     bool OnCommand(uint32_t event, int32_t value) override;   // its commands
//     void Paint(imaging::Raster* target, const base::Rect& dirty) override;
//   };
//   ui::RegisterMode(ui::ModeSlot::kWallpaper, &mode, ui::CommandGroup::kWallpaperComposer);
//
// The shell puts the toolkit's message box, dialog host and menu host in the
// first three slots and canvas::MainScreen (caption strip and toolbar, the
// base of the editing screen) in kMainScreen.
//
// Messages: every message the main window gets (but creation and
// destruction) visits the active modes from kMessageBox to kWallpaper in
// slot order; the first OnMessage that returns true ends it. Only then does
// the window handle it itself (size, paint, close, commands, timers, the
// private messages) and hand the main screen's share (keys, characters, the
// mouse, the messages nobody else takes, 1124 and 2025 before the shell's
// own handling of 2025) to the kMainScreen mode's OnMessage.
//
// Commands: a mode registered with a command group gets every command that
// reaches that group of the chain (ui/command_chain.h) in OnCommand, after
// the group's other handlers, whether it is active or not (a mode's own
// entry command arrives while it is inactive).
//
// Painting, bottom to top: while the kWallpaper mode is active it alone
// draws every rectangle. Otherwise: the desk background; the kPrintPreview
// mode while active, else the kMainScreen mode's Paint (picture windows, desk
// objects); the main screen's objects (its top-level controls); the
// kDialogPanel, kPopupMenu and kMessageBox modes while active; the hint and
// progress overlay; the window border unless the print preview is active. A
// mode's Paint draws first and its objects over it.
//
// Life with the main window: every registered mode, in slot order, is told
// when the interface is ready (Prepare), at the deferred start (Start), when
// the user asks to leave (Close: false keeps the program; while the
// wallpaper mode is active the exit command is not taken at all), when the
// client size changed (Relayout) and at shutdown (Release, before the skins
// go).
// Dismiss closes transient content: the kPopupMenu mode's before every
// command of the file and export group.
//
// A mode's objects (its ObjectStack) belong to it; the default OnMessage
// offers them the pointer messages, top down, and the main screen's get the
// main window's timers. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/message.h"
#include "ui/command_chain.h"
#include "ui/object_stack.h"

namespace ui {

enum class ModeSlot : int {
  kMessageBox,
  kDialogPanel,
  kPopupMenu,
  kPrintPreview,
  kWallpaper,
  kMainScreen,
  kCount
};

class ScreenMode {
 public:
  ScreenMode() = default;
  ScreenMode(const ScreenMode&) = delete;
  ScreenMode& operator=(const ScreenMode&) = delete;
  virtual ~ScreenMode();

  // Shown now: only an active mode is offered messages and paints.
  virtual bool Active() const { return true; }
  // True when the mode took the message. By default the pointer messages go
  // to the objects, top down.
  virtual bool OnMessage(const platform::Message& message);
  // True when the mode accepted the command.
  virtual bool OnCommand(uint32_t /*event*/, int32_t /*value*/) { return false; }
  // Draws the mode into the back buffer inside dirty, under its objects.
  virtual void Paint(imaging::Raster* /*target*/, const base::Rect& /*dirty*/) {}

  virtual void Prepare() {}
  virtual void Start(const std::string& /*startFile*/) {}
  virtual bool Close() { return true; }
  virtual void Dismiss() {}
  virtual void Relayout() {}
  virtual void Release() {}

  ObjectStack& objects() { return objects_; }
  const ObjectStack& objects() const { return objects_; }

 private:
  ObjectStack objects_;
};

// Puts mode in its slot, replacing the one there (null empties it); the mode
// stays the caller's. With a group, its OnCommand joins that group.
void RegisterMode(ModeSlot slot, ScreenMode* mode);
void RegisterMode(ModeSlot slot, ScreenMode* mode, CommandGroup commands);
ScreenMode* ModeAt(ModeSlot slot);
// The mode in the slot when it is registered and active, else null.
ScreenMode* ActiveMode(ModeSlot slot);
// Empties every slot (shutdown, tests).
void ClearModes();

// The modes' shares of the program's life, in slot order.
void PrepareModes();
void StartModes(const std::string& startFile);
// False as soon as one mode refuses.
bool CloseModes();
void RelayoutModes();
void ReleaseModes();
// The OnCommand of the modes registered with group, in slot order.
bool ModeCommand(CommandGroup group, uint32_t event, int32_t value);

// The image-acquisition library's place in the program: it has no share of
// the screen, sees every message of the main loop first (true: consumed),
// opens with the main window and closes at shutdown.
class LoopHook {
 public:
  virtual ~LoopHook() = default;
  virtual bool FilterMessage(const platform::Message& /*message*/) { return false; }
  virtual void Open(platform::WindowId /*mainWindow*/) {}
  virtual void Close() {}
};
void SetLoopHook(LoopHook* hook);  // null: none
LoopHook* CurrentLoopHook();

}  // namespace ui
