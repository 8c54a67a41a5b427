/*
 * Gives the wallpaper mode its file dialogs. The mode asks a host object for a path, the host runs
 * the system dialog over the main window and reports whether a file was chosen. It keeps one
 * folder for saving and one for loading, so each dialog opens where its last successful choice was
 * made.
 */
#include "shell/wall_hookup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/paths.h"
#include "canvas/photo_files.h"
#include "platform/system_dialogs.h"
#include "shell/shell_context.h"
#include "ui/screen_mode.h"
#include "wall/background_picture.h"
#include "wall/screen/wallpaper_mode.h"

namespace shell {
namespace {

// One filter per save type in index order; ChooseSavePath needs this order to turn the chosen
// filter's position back into a type.
std::vector<platform::FileFilter> WallTypes() {
  std::vector<platform::FileFilter> list;
  for (int t = 0; t < wall::kSaveTypes; ++t)
    list.push_back({wall::SaveTypeInfo(t).name, wall::SaveTypeInfo(t).pattern});
  return list;
}

class DialogWallHost : public wall::WallHost {
 public:
  bool ChooseSavePath(std::string* path, int* type) override {
    platform::SaveFileRequest request;
    request.title = "Save Wallpaper";
    request.folder = saveFolder_;
    request.filters = WallTypes();
    // The dialog counts types from 1, so 2 becomes save type 1; the clamp also turns 0 into type
    // 0. When the dialog fails, type and saveFolder_ keep their values.
    platform::SaveOptionsState options;
    if (!platform::Dialogs().SaveFile(Shell().mainWindow, request, path, &options)) return false;
    *type = std::clamp(options.type - 1, 0, wall::kSaveTypes - 1);
    std::string name;
    base::SplitPath(*path, &saveFolder_, &name);
    return true;
  }
  // The two unnamed outputs are not written, so the caller's values stay as they were.
  bool ChooseBackgroundPicture(std::string* path, int*, uint32_t*) override {
    platform::OpenFileRequest request;
    request.title = "Load Background Picture";
    request.folder = loadFolder_;
    request.filters = {{"All Type", "*.jpg;*.bmp;*.tga;*.tiff;*.gif;*.png"}};
    for (const platform::FileFilter& f : WallTypes()) request.filters.push_back(f);
    request.preview = canvas::PreviewImage;
    if (!platform::Dialogs().OpenFile(Shell().mainWindow, request, path)) return false;
    std::string name;
    base::SplitPath(*path, &loadFolder_, &name);
    return true;
  }

 private:
  std::string saveFolder_, loadFolder_;
};

}  // namespace

void RegisterWallpaperMode() {
  // Static, because the mode is given its address and may call it long after this function has
  // returned.
  static DialogWallHost host;
  wall::Wallpaper().SetHost(&host);
  ui::RegisterMode(ui::ModeSlot::kWallpaper, &wall::Wallpaper(), ui::CommandGroup::kWallpaperComposer);
}

}  // namespace shell
