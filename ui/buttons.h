// Push buttons: the skinned ImageButton and the TextButton that menus build
// on. A click is reported as Notify(0 | commandId, 0) when the left button is
// released over the button it was pressed on.
#pragma once

#include <string>

#include "ui/control.h"
#include "ui/skin.h"

namespace ui {

enum Look : int { kLookPressed = 0, kLookNormal = 1, kLookHover = 2 };
constexpr size_t kButtonTextLimit = 511;

class ImageButton : public virtual Control {
 public:
  // Loads the three looks from skin paths (empty path: none) and owns them.
  ImageButton(int32_t commandId, const base::Rect& bounds, const std::string& normalPath,
              const std::string& pressedPath, const std::string& hoverPath,
              const std::string& hint, bool rectangularHit);
  // Borrows the three looks.
  ImageButton(int32_t commandId, const base::Rect& bounds, const SkinImage* normal,
              const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
              bool rectangularHit);
  ~ImageButton() override;

  bool HitTest(base::Point p) const override;
  int OnLButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnLButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnMouseMove(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnRButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnRButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

  int look() const { return look_; }
  const std::string& hint() const { return hint_; }
  // The image the current look draws (with the fallbacks), or null.
  const SkinImage* CurrentImage() const;

 protected:
  // Replaces the normal image with one the button owns (labels).
  void AdoptNormalImage(SkinImage* image);
  void StopHint();

  bool freshEntry_ = true;
  bool hintTimerRunning_ = false;
  bool rectangularHit_;
  bool ownsImages_;
  const SkinImage* hover_;
  const SkinImage* pressed_;
  const SkinImage* normal_;
  int look_ = kLookNormal;
  std::string hint_;
};

class TextButton : public virtual Control {
 public:
  // Without a normal image the pressed and hover looks are 10-pixel halos
  // (pink and white) around a blank of the bounds' size.
  TextButton(int32_t commandId, const base::Rect& bounds, const std::string& normalPath,
             const std::string& pressedPath, const std::string& hoverPath,
             const std::string& hint, const std::string& text);
  TextButton(int32_t commandId, const base::Rect& bounds, const SkinImage* normal,
             const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
             const std::string& text);
  ~TextButton() override;

  bool HitTest(base::Point p) const override;
  int OnLButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnLButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int OnMouseMove(WindowHandle window, uint32_t wParam, uint32_t lParam) override;
  int Notify(ControlEvent event, int32_t value) override;
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;
  void GetText(std::string* out) const override { *out = text_; }

  int look() const { return look_; }
  const SkinImage* CurrentImage() const;

 protected:
  // Installs a normal image the button owns and makes both halos around it.
  void AdoptTextImage(SkinImage* image);
  void StopHint();
  // Pressed and hover halos around a blank of the bounds' size.
  void MakeBlankHalos();

  bool freshEntry_ = true;
  bool hintTimerRunning_ = false;
  bool rectangularHit_ = true;
  bool ownsNormal_;
  bool ownsPressed_;
  bool ownsHover_;
  const SkinImage* hover_;
  const SkinImage* pressed_;
  const SkinImage* normal_;
  int look_ = kLookNormal;
  std::string hint_;
  std::string text_;
};

// Window-bounds left-bottom corner of the text button clicked last: where a
// drop-down menu opens.
base::Point MenuAnchor();

// A halo of margin pixels in colour around image (the interface glow), or null.
imaging::Raster* MakeHalo(const imaging::Raster* image, int margin, uint32_t colour);

constexpr uint32_t kHaloPink = 255u | (128u << 8) | (255u << 16);
constexpr uint32_t kHaloWhite = 0xFFFFFFu;
constexpr int kHaloMargin = 10;

}  // namespace ui
