/*
 * Walks a command through the handler groups in enum order, asking a group's own handlers first
 * and then the screen modes registered at that group. The first taker ends the walk through
 * Accept, which keeps the low 16 bits as the last command and tells the observer.
 */
#include "ui/command_chain.h"

#include "ui/screen_mode.h"

namespace ui {

void CommandChain::Add(CommandGroup group, CommandHandler handler) {
  groups_[static_cast<int>(group)].push_back(std::move(handler));
}

bool CommandChain::Accept(uint32_t event, int32_t value) {
  lastCommand_ = event & 0xFFFF;
  if (observer_) observer_(event, value);
  return true;
}

bool CommandChain::Dispatch(uint32_t event, int32_t value) {
  for (int g = 0; g < static_cast<int>(CommandGroup::kCount); ++g) {
    const CommandGroup group = static_cast<CommandGroup>(g);
    // The pop-up closes once the walk gets this far, even if nobody here accepts; a command taken
    // by an earlier group leaves it open.
    if (group == CommandGroup::kFileExport)
      if (ScreenMode* popup = ModeAt(ModeSlot::kPopupMenu)) popup->Dismiss();
    for (const CommandHandler& handler : groups_[g])
      if (handler(event, value)) return Accept(event, value);
    if (ModeCommand(group, event, value)) return Accept(event, value);
  }
  return false;
}

void CommandChain::Clear() {
  for (auto& group : groups_) group.clear();
  observer_ = nullptr;
  lastCommand_ = 0;
}

int CommandChain::Route(WindowHandle, uint32_t event, int32_t value) {
  return Dispatch(event, value) ? 1 : 0;
}

CommandChain& Commands() {
  static CommandChain chain;
  return chain;
}

}  // namespace ui
