/*
 * Connects the main screen to the editing and framing screens, which exist only between Start and
 * Release. Commands go to editing first and then to framing, while messages pass the basic main
 * screen before editing sees them. The null checks let the other methods run before Start or after
 * Release. RegisterFramingCommands feeds chosen file-group commands into the same OnCommand.
 */
#include "shell/framing_hookup.h"

#include "canvas/mail_photo.h"
#include "platform/platform.h"
#include "shell/previous_frame.h"
#include "shell/shell_context.h"
#include "ui/command_ids.h"
#include "ui/control.h"

namespace shell {

bool FramingMainScreen::OnCommand(uint32_t event, int32_t value) {
  if (editing_ && editing_->Command(event, value)) return true;
  return framing_ && framing_->Command(event, value);
}

bool FramingMainScreen::OnMessage(const platform::Message& m) {
  if (m.kind != platform::kFilesDropped) {
    if (MainScreen::OnMessage(m)) return true;
    return editing_ && editing_->Message(m);
  }
  // A dropped layered picture opens in its window, an image as the photo.
  std::vector<std::string> files = platform::TakeDroppedFiles();
  // A drop that arrives before Start is taken and ignored, yet still ends the message.
  if (!framing_) return true;
  // Trying stops at the first file that opens: if the first of three fails and the second opens,
  // the third is not tried.
  for (const std::string& path : files)
    if (editing_ ? editing_->OpenFile(path) : framing_->OpenDropped(path)) break;
  return true;
}

void FramingMainScreen::Paint(imaging::Raster* target, const base::Rect& dirty) {
  if (editing_) editing_->Paint(target, dirty);
}

bool FramingMainScreen::Close() { return !editing_ || editing_->CloseAll(); }

void FramingMainScreen::Start(const std::string& startFile) {
  MainScreen::Start(startFile);
  if (framing_) return;
  canvas::RemoveOldAttachment();
  ShellContext& s = Shell();
  framing_ = std::make_unique<canvas::FramingScreen>(s.framing, &s.framing.View());
  framing_->SetWindow(s.mainWindow);
  // Editing is given a reference to the framing screen, so framing is created before it and, in
  // Release, destroyed after it.
  editing_ = std::make_unique<canvas::EditingScreen>(s.framing, *framing_);
  editing_->SetWindow(s.mainWindow);
  editing_->Start(startFile, PreviousFrame(), s.compositor.ScreenRect().size());
  panel_ = framing_->TakePanel();
  objects().PushTop(panel_);
  ui::Screen().Recompose(panel_->bounds);
}

void FramingMainScreen::Relayout() {
  // The base class lays out its own parts first; both screens then take the size from the
  // compositor, which must already be resized.
  MainScreen::Relayout();
  if (framing_) framing_->Relayout(ui::Screen().ScreenRect().size());
  if (editing_) editing_->Relayout(ui::Screen().ScreenRect().size());
}

void FramingMainScreen::Release() {
  editing_.reset();  // the windows and their pictures go first
  framing_.reset();  // the session forgets the panel before it goes
  if (panel_) objects().Remove(panel_);
  panel_ = nullptr;
  MainScreen::Release();
}

void RegisterFramingCommands() {
  ui::Commands().Add(ui::CommandGroup::kFileExport, [](uint32_t event, int32_t value) {
    const int id = ui::EventId(event);
    const bool ours = id == ui::kCommandOpenPhoto || id == ui::kCommandSaveImage ||
                      id == ui::kCommandEmail || id == ui::kCommandSaveLayered ||
                      (id >= canvas::kCommandRecentFirst && id <= canvas::kCommandRecentLast) ||
                      id == canvas::kCommandPreviousWindow || id == canvas::kCommandNextWindow ||
                      (id >= canvas::kCommandCloseWindow && id <= canvas::kCommandZoomActual);
    // Returning false leaves other ids of the file group to their own handlers.
    if (!ours) return false;
    return Shell().mainScreen.OnCommand(event, value);
  });
}

}  // namespace shell
