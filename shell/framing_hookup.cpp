#include "shell/framing_hookup.h"

#include "canvas/mail_photo.h"
#include "platform/platform.h"
#include "shell/previous_frame.h"
#include "shell/shell_context.h"
#include "ui/command_ids.h"
#include "ui/control.h"

namespace shell {

bool FramingMainScreen::OnCommand(uint32_t event, int32_t value) {
  return framing_ && framing_->Command(event, value);
}

bool FramingMainScreen::OnMessage(const platform::Message& m) {
  if (m.kind != platform::kFilesDropped) return MainScreen::OnMessage(m);
  std::vector<std::string> files = platform::TakeDroppedFiles();
  if (!framing_) return true;
  for (const std::string& path : files)
    if (framing_->OpenDropped(path)) break;
  return true;
}

void FramingMainScreen::Paint(imaging::Raster* target, const base::Rect& dirty) {
  if (framing_) framing_->PaintPicture(target, dirty);
}

void FramingMainScreen::Start(const std::string& startFile) {
  MainScreen::Start(startFile);
  if (framing_) return;
  canvas::RemoveOldAttachment();
  ShellContext& s = Shell();
  framing_ = std::make_unique<canvas::FramingScreen>(s.framing, &s.framing.View());
  framing_->SetWindow(s.mainWindow);
  framing_->Build(std::string(), PreviousFrame(), s.compositor.ScreenRect().size());
  panel_ = framing_->TakePanel();
  objects().PushTop(panel_);
}

void FramingMainScreen::Relayout() {
  MainScreen::Relayout();
  if (framing_) framing_->Relayout(ui::Screen().ScreenRect().size());
}

void FramingMainScreen::Release() {
  framing_.reset();  // the session forgets the panel before it goes
  if (panel_) objects().Remove(panel_);
  panel_ = nullptr;
  MainScreen::Release();
}

void RegisterFramingCommands() {
  ui::Commands().Add(ui::CommandGroup::kFileExport, [](uint32_t event, int32_t value) {
    const int id = ui::EventId(event);
    if (id != ui::kCommandOpenPhoto && id != ui::kCommandSaveImage && id != ui::kCommandEmail)
      return false;
    return Shell().mainScreen.OnCommand(event, value);
  });
}

}  // namespace shell
