/*
 * Places the caption, the toolbar and, when a session is set, the frame catalogue on the desk, and
 * lets them have certain keys before the base screen. The member pointers also record what is
 * present, so the methods test them before use.
 */
#include "canvas/main_screen.h"

#include "canvas/catalogue_panel.h"
#include "canvas/toolbar.h"
#include "ui/command_ids.h"

namespace canvas {

// A client 1024 wide gives a strip from 3 to 1021.
base::Rect CaptionRect(int clientWidth) {
  constexpr int kBorder = 3;
  return {kBorder, kBorder, clientWidth - kBorder, kBorder + ui::kCaptionHeight};
}

bool MainScreen::OnMessage(const platform::Message& m) {
  if (m.kind == platform::kKeyDown && m.wParam == platform::kKeyF10 && caption_) {
    caption_->OpenFirstMenu();
    return true;
  }
  // The album lies over every other desk object, also those added after it.
  if (catalogue_ && objects().top() != catalogue_) objects().BringToTop(catalogue_);
  if (m.kind == platform::kKeyDown && catalogue_) {
    if (m.wParam == platform::kKeyF1 + 8  /* F9 */) {
      catalogue_->Toggle();
      return true;
    }
    // Keys the catalogue declines go on to the base screen; F10 and F9 were dealt with before it
    // is asked.
    if (catalogue_->OnKeyDown(nullptr, uint32_t(m.wParam), uint32_t(m.lParam))) return true;
  }
  return ScreenMode::OnMessage(m);
}

void MainScreen::Start(const std::string&) {
  // The toolbar marks a started screen, so a second call changes nothing until Release has cleared
  // it.
  if (toolbar_) return;
  caption_ = new ui::CaptionStrip(CaptionRect(ui::Screen().ScreenRect().width()));
  objects().PushTop(caption_);
  toolbar_ = CreateToolbar(kToolbarLeft, kToolbarTop);
  objects().PushTop(toolbar_);
  if (session_) {
    catalogue_ = new CataloguePanel(session_);
    objects().PushTop(catalogue_);
  }
  ui::Screen().Recompose(ui::Screen().ScreenRect());
  ui::Commands().Dispatch(ui::kCommandPointerTool, 0);
}

void MainScreen::Relayout() {
  if (caption_) caption_->SetCaptionRect(CaptionRect(ui::Screen().ScreenRect().width()));
  if (catalogue_)
    catalogue_->MoveTo(CataloguePanel::ClosedBounds(ui::Screen().ScreenRect(), catalogue_->bounds.size()));
}

void MainScreen::Release() {
  // The objects own these, so the pointers are cleared along with the removal and no later message
  // can reach them.
  if (catalogue_) objects().Remove(catalogue_);
  catalogue_ = nullptr;
  if (toolbar_) objects().Remove(toolbar_);
  if (caption_) objects().Remove(caption_);
  toolbar_ = nullptr;
  caption_ = nullptr;
}

}  // namespace canvas
