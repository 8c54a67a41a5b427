// The command router's chain: every command (an event word: event code high,
// command id low, and a value) visits the handler groups in a fixed order;
// the first handler that accepts ends it and becomes the last command.
// Commands that no handler accepts are ignored. Features add their handlers
// to their group; a screen mode's OnCommand takes part at the group it was
// registered with (ui/screen_mode.h), after the group's handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/services.h"

namespace ui {

enum class CommandGroup : int {
  kSettingsShortcuts,   // settings dialog and its shortcuts
  kWallpaperComposer,   // the photo wall
  kPrinting,            // print preview
  kControlBase,         // the controls' own commands
  kFileExport,          // file, export and retouching (an open pop-up menu closes first)
  kTools,               // tool commands
  kAcquisitionWindow,   // acquisition, window and message-box commands
  kPanelsView,          // panels and view
  kToolSwitching,       // photo-move and pointer tools
  kFramingLayers,       // framing and layer panel
  kPasteCanvas,         // paste library and canvas
  kCount
};

// True when accepted.
using CommandHandler = std::function<bool(uint32_t event, int32_t value)>;
// Told about every accepted command (the program's trace).
using CommandObserver = std::function<void(uint32_t event, int32_t value)>;

class CommandChain : public CommandRouter {
 public:
  // Appends a handler to its group (a group keeps its order of addition).
  void Add(CommandGroup group, CommandHandler handler);
  void SetObserver(CommandObserver observer) { observer_ = std::move(observer); }
  bool Dispatch(uint32_t event, int32_t value);
  uint32_t lastCommand() const { return lastCommand_; }  // the command id
  // Forgets every handler, the observer and the last command.
  void Clear();

  int Route(WindowHandle window, uint32_t event, int32_t value) override;

 private:
  bool Accept(uint32_t event, int32_t value);

  std::vector<CommandHandler> groups_[static_cast<int>(CommandGroup::kCount)];
  CommandObserver observer_;
  uint32_t lastCommand_ = 0;
};

// The program's one chain (the router the toolkit's controls report to).
CommandChain& Commands();

}  // namespace ui
