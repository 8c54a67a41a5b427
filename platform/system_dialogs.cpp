/*
 * Holds the pointer behind Dialogs(), which is never null because a built-in implementation that
 * answers false to every dialog stands in for it.
 */
#include "platform/system_dialogs.h"

namespace platform {

namespace {

struct Cancelling : SystemDialogs {
  bool OpenFile(WindowId, const OpenFileRequest&, std::string*) override { return false; }
  bool SaveFile(WindowId, const SaveFileRequest&, std::string*, SaveOptionsState*) override {
    return false;
  }
  bool PickColour(WindowId, uint32_t, uint32_t*, uint32_t*) override { return false; }
};

Cancelling cancelling;
SystemDialogs* installed = &cancelling;

}  // namespace

SystemDialogs& Dialogs() { return *installed; }
// The pointer is not owned, so the object must outlive its installation.
void SetSystemDialogs(SystemDialogs* dialogs) { installed = dialogs ? dialogs : &cancelling; }

}  // namespace platform
