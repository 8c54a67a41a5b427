/*
 * Exports the framed photo and starts xdg-email with the file attached, with a separate warning
 * for each way this can fail. The file is written before the launch and left in place afterwards;
 * RemoveOldAttachment clears it away later.
 */
#include "canvas/mail_photo.h"

#include <unistd.h>

#include "base/paths.h"
#include "base/strings.h"
#include "picture/framed_export.h"
#include "platform/launch.h"
#include "ui/message_box.h"

namespace canvas {

namespace {

constexpr int kStringWarning = 2;
constexpr int kGraceMs = 1500;  // time for xdg-email to find no mail program

void Warn(const std::string& text) {
  ui::ShowMessageBox(base::LoadString(kStringWarning), text, ui::kBoxOk);
}

}  // namespace

std::vector<std::string> MailArguments(const std::string& attachment) {
  return {"xdg-email", "--subject", "Photo", "--attach", attachment};
}

bool MailFramedPhotoToProgram(const picture::Picture* picture) {
  std::string path;
  if (!picture::MailFramedPhoto(picture, &path)) {
    Warn("无法写入邮件附件 framedphoto.jpg。");
    return false;
  }
  switch (platform::LaunchProgram(MailArguments(path), kGraceMs)) {
    case platform::LaunchResult::kStarted: return true;
    case platform::LaunchResult::kNotFound:
      Warn("找不到邮件程序的启动工具 xdg-email（软件包 xdg-utils）。");
      return false;
    // Any result other than started or not found ends up here.
    default:
      Warn("没有设置默认的邮件程序。请在桌面设置中选择一个邮件程序后再试。");
      return false;
  }
}

void RemoveOldAttachment() {
  const std::string folder = base::PrivateTempFolder();
  // With an empty folder the path would become "/framedphoto.jpg" in the root folder, hence the
  // test. A file that is already gone is no error, as the result is ignored.
  if (!folder.empty()) ::unlink((folder + "/framedphoto.jpg").c_str());
}

}  // namespace canvas
