// Choosing a folder with the desktop's own dialog. The desktop backend
// installs one; without it there is no dialog and callers use their default.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

class FolderDialog {
 public:
  virtual ~FolderDialog() = default;
  // The chosen folder, or false when cancelled. initial is shown first.
  virtual bool ChooseFolder(WindowId owner, const std::string& title, const std::string& initial,
                            std::string* chosen) = 0;
};

void InstallFolderDialog(FolderDialog* dialog);  // null: none; stays the caller's
bool HaveFolderDialog();
// False when cancelled or when there is no dialog.
bool ChooseFolder(WindowId owner, const std::string& title, const std::string& initial,
                  std::string* chosen);

}  // namespace platform
