#include "shell/framing_hookup.h"

#include <algorithm>

#include "canvas/framing_screen.h"
#include "shell/previous_frame.h"
#include "shell/shell_context.h"
#include "ui/control.h"

namespace shell {

namespace {

bool FileCommand(uint32_t event, int32_t value) {
  const int id = ui::EventId(event);
  if (id != canvas::kCommandOpenPhoto && id != canvas::kCommandSaveImage) return false;
  canvas::FramingScreen* f = Shell().framingScreen.get();
  return f && f->Command(event, value);
}

bool FramingCommand(uint32_t event, int32_t value) {
  canvas::FramingScreen* f = Shell().framingScreen.get();
  return f && f->Command(event, value);
}

}  // namespace

void BuildFramingScreen() {
  ShellContext& s = Shell();
  if (s.framingScreen) return;
  s.framingScreen = std::make_unique<canvas::FramingScreen>(s.framing, &s.framing.View());
  s.framingScreen->SetWindow(s.mainWindow);
  s.compositor.SetLayer(ScreenLayer::kPictureWindows, [](imaging::Raster* t, const base::Rect& r) {
    if (Shell().framingScreen) Shell().framingScreen->PaintPicture(t, r);
  });
  s.compositor.controls().push_back(s.framingScreen->panel());
  s.framingScreen->Build(std::string(), PreviousFrame(), s.compositor.ScreenRect().size());
}

void ReleaseFramingScreen() {
  ShellContext& s = Shell();
  if (!s.framingScreen) return;
  std::erase(s.compositor.controls(), s.framingScreen->panel());
  s.compositor.SetLayer(ScreenLayer::kPictureWindows, nullptr);
  s.framingScreen.reset();
}

void RegisterFramingCommands() {
  CommandDispatcher& r = Shell().router;
  r.Add(CommandGroup::kFileExport, FileCommand);
  r.Add(CommandGroup::kFramingLayers, FramingCommand);
}

}  // namespace shell
