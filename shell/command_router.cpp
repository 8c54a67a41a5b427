/*
 * Offers a command to the handler groups in enum order, and within a group in the order added,
 * until one handler returns true; the low 16 bits of that event are then kept as the last command.
 */
#include "shell/command_router.h"

#include "shell/trace.h"

namespace shell {

void CommandDispatcher::Add(CommandGroup group, CommandHandler handler) {
  groups_[static_cast<int>(group)].push_back(std::move(handler));
}

bool CommandDispatcher::Dispatch(uint32_t event, int32_t value) {
  for (int g = 0; g < static_cast<int>(CommandGroup::kCount); ++g) {
    // Runs before it is known whether an export handler takes the command, but not when an earlier
    // group has consumed it.
    if (g == static_cast<int>(CommandGroup::kFileExport) && beforeFileExport_ &&
        !groups_[g].empty())
      beforeFileExport_();
    for (const CommandHandler& handler : groups_[g]) {
      if (handler(event, value)) {
        lastCommand_ = event & 0xFFFF;
        TraceCommand(event, value);
        return true;
      }
    }
  }
  return false;
}

int CommandDispatcher::Route(ui::WindowHandle, uint32_t event, int32_t value) {
  return Dispatch(event, value) ? 1 : 0;
}

}  // namespace shell
