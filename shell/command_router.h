// The command router: every command (an event word: event code high, command
// id low) is offered to the handler groups in a fixed order; the first
// handler that accepts ends it and becomes the last command. Commands that no
// handler accepts are ignored. Later screens register into their group.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/services.h"

namespace shell {

enum class CommandGroup : int {
  kSettingsShortcuts,   // settings dialog and its shortcuts
  kWallpaperComposer,   // the photo wall while it is shown
  kPrinting,            // print preview
  kControlBase,         // the controls' own commands
  kFileExport,          // file, export and retouching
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

class CommandDispatcher : public ui::CommandRouter {
 public:
  // Appends a handler to its group (groups keep their order of addition).
  void Add(CommandGroup group, CommandHandler handler);
  // Called before a command of the file, export and retouching group is
  // offered (closes an open pop-up menu).
  void SetBeforeFileExport(std::function<void()> hook) { beforeFileExport_ = std::move(hook); }
  bool Dispatch(uint32_t event, int32_t value);
  uint32_t lastCommand() const { return lastCommand_; }  // the command id

  int Route(ui::WindowHandle window, uint32_t event, int32_t value) override;

 private:
  std::vector<CommandHandler> groups_[static_cast<int>(CommandGroup::kCount)];
  std::function<void()> beforeFileExport_;
  uint32_t lastCommand_ = 0;
};

}  // namespace shell
