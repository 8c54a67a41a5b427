#include "canvas/main_screen.h"

#include "canvas/toolbar.h"
#include "ui/command_ids.h"

namespace canvas {

base::Rect CaptionRect(int clientWidth) {
  constexpr int kBorder = 3;
  return {kBorder, kBorder, clientWidth - kBorder, kBorder + ui::kCaptionHeight};
}

bool MainScreen::OnMessage(const platform::Message& m) {
  if (m.kind == platform::kKeyDown && m.wParam == platform::kKeyF10 && caption_) {
    caption_->OpenFirstMenu();
    return true;
  }
  return ScreenMode::OnMessage(m);
}

void MainScreen::Start(const std::string&) {
  if (toolbar_) return;
  caption_ = new ui::CaptionStrip(CaptionRect(ui::Screen().ScreenRect().width()));
  objects().PushTop(caption_);
  toolbar_ = CreateToolbar(kToolbarLeft, kToolbarTop);
  objects().PushTop(toolbar_);
  ui::Screen().Recompose(ui::Screen().ScreenRect());
  ui::Commands().Dispatch(ui::kCommandPointerTool, 0);
}

void MainScreen::Relayout() {
  if (caption_) caption_->SetCaptionRect(CaptionRect(ui::Screen().ScreenRect().width()));
}

void MainScreen::Release() {
  if (toolbar_) objects().Remove(toolbar_);
  if (caption_) objects().Remove(caption_);
  toolbar_ = nullptr;
  caption_ = nullptr;
}

}  // namespace canvas
