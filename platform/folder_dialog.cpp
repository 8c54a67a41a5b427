#include "platform/folder_dialog.h"

namespace platform {
namespace {
FolderDialog* installed = nullptr;
}

void InstallFolderDialog(FolderDialog* dialog) { installed = dialog; }

bool HaveFolderDialog() { return installed != nullptr; }

bool ChooseFolder(WindowId owner, const std::string& title, const std::string& initial,
                  std::string* chosen) {
  return installed && installed->ChooseFolder(owner, title, initial, chosen);
}

}  // namespace platform
