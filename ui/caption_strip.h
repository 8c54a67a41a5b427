// The caption strip along the top of the main screen: the horizontal bar
// skin with the menu bar ("文件") at its left and the minimise, full-screen
// and close buttons at its right. Dragging the strip moves the window (the
// window manager does the move) unless it is full screen.
#pragma once

#include <memory>

#include "ui/buttons.h"
#include "ui/command_ids.h"
#include "ui/menu.h"

namespace ui {

constexpr int kCaptionHeight = 28;
constexpr base::Point kCaptionMenuBarAt{30, 2};
constexpr uint32_t kCaptionGrey = 0xC0C0C0;

// What the strip asks of the main window.
class CaptionWindow {
 public:
  virtual ~CaptionWindow() = default;
  virtual bool FullScreen() { return false; }
  // Hands a move that starts at the pointer (window coordinates) to the window manager.
  virtual void BeginMove(base::Point /*windowPoint*/) {}
};
void SetCaptionWindow(CaptionWindow* window);

class CaptionStrip : public virtual Control {
 public:
  // Left, top and right from r; the bottom is top + kCaptionHeight.
  explicit CaptionStrip(const base::Rect& r);
  ~CaptionStrip() override;
  void SetCaptionRect(const base::Rect& r);
  MenuBar* menuBar() const { return menuBar_.get(); }
  ImageButton* button(int i) const { return buttons_[i].get(); }
  // The keyboard's way in: opens the first title's menu, its first item lit.
  void OpenFirstMenu();

  int OnPointer(const PointerEvent& event) override;
  // The buttons' clicks go on to the router.
  int Notify(ControlEvent event, int32_t value) override { return ForwardNotify(event, value); }
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  int OfferChildren(const PointerEvent& local);

  std::unique_ptr<MenuBar> menuBar_;
  std::unique_ptr<ImageButton> buttons_[3];  // minimise, full screen, close
};

}  // namespace ui
