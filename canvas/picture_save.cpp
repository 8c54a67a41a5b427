/*
 * Decides where a picture is saved and keeps its file record and modified flag in step with what
 * was written. The decisions talk to the user solely through a SaveAsker, with Program as the
 * implementation that opens real boxes and dialogs. Layered writes meet in TakeFile, which records
 * the new file and clears the modified flag after the write has succeeded.
 */
#include "canvas/picture_save.h"

#include "base/options.h"
#include "base/paths.h"
#include "base/strings.h"
#include "canvas/photo_files.h"
#include "picture/layered_file.h"
#include "ui/message_box.h"
#include "ui/slide_panel.h"

namespace canvas {

namespace {

constexpr int kStringWarning = 2;
constexpr int kStringReminder = 5;
constexpr int kStringSaveQuestion = 6;
const char kLayeredEnding[] = ".tvd";

const char kNotSaved[] = "图片没有保存，仍然保留修改。";

class Program final : public SaveAsker {
 public:
  platform::WindowId owner = platform::kNoWindow;

  int AskSave() override {
    return ui::ShowMessageBox(base::LoadString(kStringReminder),
                              base::LoadString(kStringSaveQuestion), ui::kBoxYesNoCancel);
  }
  bool ChooseLayeredPath(std::string* path) override {
    platform::SaveFileRequest request;
    request.title = "Save File";
    request.folder = base::CurrentOptions().outputWorkingDir;
    request.filters = {{"Tovel File", "*.tvd"}};
    platform::SaveOptionsState options;
    return platform::Dialogs().SaveFile(owner, request, path, &options);
  }
  bool SaveAsImage(picture::Picture* picture, std::string* written) override {
    return SaveFramedPhotoAs(picture, owner, written);
  }
  void Warn(const std::string& text) override {
    ui::ShowMessageBox(base::LoadString(kStringWarning), text, ui::kBoxOk);
  }
};

}  // namespace

std::string WithLayeredEnding(const std::string& path) {
  return base::EndsWithNoCase(path, kLayeredEnding) ? path : path + kLayeredEnding;
}

std::string LayeredSavePath(const std::string& folder, const std::string& fileName) {
  return WithLayeredEnding(base::JoinPath(folder, fileName));
}

SaveAsker& ProgramSaveAsker(platform::WindowId owner) {
  // One shared instance serves all calls, and each call replaces its owner window. A reference
  // kept from an earlier call therefore uses the latest owner.
  static Program asker;
  asker.owner = owner;
  return asker;
}

// The picture's file is now path, written just now.
void TakeFile(picture::Picture* picture, const std::string& path, SaveAsker& asker) {
  std::string folder, name;
  base::SplitPath(path, &folder, &name);
  // Compared before the fields are overwritten, so saving to the same file again sends no Renamed.
  const bool renamed = picture->folder != folder || picture->fileName != name;
  picture->folder = folder;
  picture->fileName = name;
  picture->hasFile = 1;
  picture->modified = 0;
  if (renamed) asker.Renamed(picture);
}

bool WritePictureFile(picture::Picture* picture, const std::string& path, SaveAsker& asker) {
  if (!picture::WriteLayeredPicture(path, picture)) {
    asker.Warn("无法保存文件 " + path + "。请检查文件夹是否可写以及磁盘空间。" + kNotSaved);
    return false;
  }
  TakeFile(picture, path, asker);
  return true;
}

bool SavePictureAs(picture::Picture* picture, SaveAsker& asker) {
  std::string written;
  if (!picture || !asker.SaveAsImage(picture, &written)) return false;
  // An image export such as a JPG does not become the picture's file, and this function then
  // leaves the modified flag as it was.
  if (picture::IsLayeredPicturePath(written)) TakeFile(picture, written, asker);
  return true;
}

bool SavePicture(picture::Picture* picture, SaveAsker& asker) {
  if (!picture) return false;
  if (picture->hasFile)
    return WritePictureFile(picture, LayeredSavePath(picture->folder, picture->fileName), asker);
  if (!SavePictureAs(picture, asker)) {
    asker.Warn(kNotSaved);
    return false;
  }
  // Needed for the image case, where TakeFile did not run; after a layered save the flag is
  // already 0.
  picture->modified = 0;
  return true;
}

bool AskSaveOnClose(picture::Picture* picture, SaveAsker& asker) {
  // Comes before the modified test, so even an unchanged picture stays open while a panel slides.
  if (ui::SlideBusy()) return false;
  if (!picture || !picture->modified) return true;
  switch (asker.AskSave()) {
    case ui::kBoxNo:
      // Declining counts as settled: with the flag cleared, a second call lets the picture close
      // without asking again.
      picture->modified = 0;
      return true;
    case ui::kBoxYes:
      break;
    // Cancel lands here, as does any other answer, so closing needs a clear Yes or No.
    default:
      return false;
  }
  if (picture->hasFile)
    return WritePictureFile(picture, LayeredSavePath(picture->folder, picture->fileName), asker);
  std::string path;
  if (!asker.ChooseLayeredPath(&path)) return false;
  // The ending is added before writing, so the name recorded for the picture is that of the file
  // on disk.
  return WritePictureFile(picture, WithLayeredEnding(path), asker);
}

}  // namespace canvas
