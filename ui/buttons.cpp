#include "ui/buttons.h"

#include <algorithm>

#include "adjust/interface_images.h"
#include "ui/hint.h"
#include "ui/text_render.h"

namespace ui {
namespace {

base::Point anchor;

const SkinImage* LookImage(int look, const SkinImage* normal, const SkinImage* pressed,
                           const SkinImage* hover) {
  switch (look) {
    case kLookPressed: return pressed ? pressed : normal;
    case kLookHover: return hover ? hover : normal;
    default: return normal ? normal : pressed;
  }
}

bool ImageHit(const Control& c, base::Point p, const SkinImage* image, bool rectangular) {
  if (!c.bounds.Contains(p) || !image) return false;
  int x = p.x - c.bounds.left, y = p.y - c.bounds.top;
  if (x >= image->width || y >= image->height) return false;
  return rectangular || SkinAlphaHit(image, x, y);
}

void ClickSound(const Control& c, base::Point p) {
  if (!Settings().SoundOn()) return;
  c.ParentPointToWindow(&p);
  Sound().Play(kClickSound, p.x);
}

void Release(const SkinImage*& image, bool owned) {
  if (owned) imaging::zgdi_DeleteObject(const_cast<SkinImage*>(image));
  image = nullptr;
}

}  // namespace

base::Point MenuAnchor() { return anchor; }
imaging::Raster* MakeHalo(const imaging::Raster* image, int margin, uint32_t colour) {
  return image ? adjust::GlowImage(image, margin, colour) : nullptr;
}

// ---- ImageButton ------------------------------------------------------------

ImageButton::ImageButton(int32_t id, const base::Rect& r, const std::string& normalPath,
                         const std::string& pressedPath, const std::string& hoverPath,
                         const std::string& hint, bool rectangularHit)
    : Control(r),
      rectangularHit_(rectangularHit),
      ownsImages_(true),
      hover_(LoadSkin(hoverPath)),
      pressed_(LoadSkin(pressedPath)),
      normal_(LoadSkin(normalPath)),
      hint_(LimitText(hint, kButtonTextLimit)) {
  commandId = id;
}

ImageButton::ImageButton(int32_t id, const base::Rect& r, const SkinImage* normal,
                         const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
                         bool rectangularHit)
    : Control(r),
      rectangularHit_(rectangularHit),
      ownsImages_(false),
      hover_(hover),
      pressed_(pressed),
      normal_(normal),
      hint_(LimitText(hint, kButtonTextLimit)) {
  commandId = id;
}

ImageButton::~ImageButton() {
  if (hintTimerRunning_) HideHint();
  Release(hover_, ownsImages_);
  Release(pressed_, ownsImages_);
  Release(normal_, ownsImages_);
}

void ImageButton::AdoptNormalImage(SkinImage* image) {
  if (ownsImages_) {
    Release(normal_, true);
  } else {
    normal_ = nullptr;
    pressed_ = hover_ = nullptr;  // lent looks are not mixed with owned ones
    ownsImages_ = true;
  }
  normal_ = image;
}

const SkinImage* ImageButton::CurrentImage() const {
  return LookImage(look_, normal_, pressed_, hover_);
}

bool ImageButton::HitTest(base::Point p) const { return ImageHit(*this, p, CurrentImage(), rectangularHit_); }

void ImageButton::StopHint() {
  if (!hintTimerRunning_) return;
  HideHint();
  hintTimerRunning_ = false;
}

int ImageButton::OnLButtonDown(WindowHandle, uint32_t, uint32_t lParam) {
  base::Point p = platform::UnpackPoint(lParam);
  if (commandId < 0 || !AcceptsMouse() || !enabled || !HitTest(p)) return 0;
  StopHint();
  look_ = kLookPressed;
  Redraw();
  ClickSound(*this, p);
  return 1;
}

int ImageButton::OnLButtonUp(WindowHandle, uint32_t, uint32_t lParam) {
  if (commandId < 0 || !AcceptsMouse() || !enabled) return 0;
  DropCapture();
  if (look_ != kLookPressed) return 0;
  look_ = kLookNormal;
  Redraw();
  if (!HitTest(platform::UnpackPoint(lParam))) return 0;
  HideHint();
  hintTimerRunning_ = false;
  Notify(MakeEvent(kEventClick, commandId), 0);
  return 1;
}

int ImageButton::OnMouseMove(WindowHandle, uint32_t, uint32_t lParam) {
  if (commandId < 0 || !AcceptsMouse()) return 0;
  if (HitTest(platform::UnpackPoint(lParam))) {
    Pointer().SetPointer(kNormalPointer);
    if (look_ != kLookPressed && look_ != kLookHover) {
      look_ = kLookHover;
      if (hover_) Redraw();
    }
    if (freshEntry_) {
      freshEntry_ = false;
    } else if (!hintTimerRunning_ && look_ != kLookPressed) {
      StartHintDelay(hint_);
      hintTimerRunning_ = true;
    }
    return 1;
  }
  if (look_ != kLookNormal) freshEntry_ = true;
  if (look_ == kLookHover) {
    look_ = kLookNormal;
    StopHint();
    if (hover_) Redraw();
  } else if (look_ == kLookNormal) {
    StopHint();
  }
  return 0;
}

int ImageButton::OnRButtonDown(WindowHandle, uint32_t, uint32_t lParam) {
  if (!AcceptsMouse() || !enabled) return 0;
  return HitTest(platform::UnpackPoint(lParam)) ? 1 : 0;
}

int ImageButton::OnRButtonUp(WindowHandle w, uint32_t wp, uint32_t lp) {
  return ImageButton::OnRButtonDown(w, wp, lp);
}

int ImageButton::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void ImageButton::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  const SkinImage* image = look_ == kLookNormal ? normal_ : CurrentImage();
  DrawSkin(target, origin.x, origin.y, image, clip, !enabled);
}

// ---- TextButton -------------------------------------------------------------

TextButton::TextButton(int32_t id, const base::Rect& r, const std::string& normalPath,
                       const std::string& pressedPath, const std::string& hoverPath,
                       const std::string& hint, const std::string& text)
    : Control(r),
      ownsNormal_(true),
      ownsPressed_(true),
      ownsHover_(true),
      hover_(LoadSkin(hoverPath)),
      pressed_(LoadSkin(pressedPath)),
      normal_(LoadSkin(normalPath)),
      hint_(LimitText(hint, kButtonTextLimit)),
      text_(LimitText(text, kButtonTextLimit)) {
  commandId = id;
  if (!normal_) MakeBlankHalos();
}

TextButton::TextButton(int32_t id, const base::Rect& r, const SkinImage* normal,
                       const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
                       const std::string& text)
    : Control(r),
      ownsNormal_(false),
      ownsPressed_(false),
      ownsHover_(false),
      hover_(hover),
      pressed_(pressed),
      normal_(normal),
      hint_(LimitText(hint, kButtonTextLimit)),
      text_(LimitText(text, kButtonTextLimit)) {
  commandId = id;
  if (!normal_) MakeBlankHalos();
}

void TextButton::MakeBlankHalos() {
  Release(pressed_, ownsPressed_);
  Release(hover_, ownsHover_);
  imaging::RasterPtr blank(
      imaging::NewRGBPic(std::max(bounds.width(), 1), std::max(bounds.height(), 1)));
  pressed_ = MakeHalo(blank.get(), kHaloMargin, kHaloPink);
  hover_ = MakeHalo(blank.get(), kHaloMargin, kHaloWhite);
  ownsPressed_ = ownsHover_ = true;
}

TextButton::~TextButton() {
  if (hintTimerRunning_) HideHint();
  Release(hover_, ownsHover_);
  Release(pressed_, ownsPressed_);
  Release(normal_, ownsNormal_);
}

void TextButton::AdoptTextImage(SkinImage* image) {
  Release(hover_, ownsHover_);
  Release(pressed_, ownsPressed_);
  Release(normal_, ownsNormal_);
  normal_ = image;
  pressed_ = MakeHalo(image, kHaloMargin, kHaloPink);
  hover_ = MakeHalo(image, kHaloMargin, kHaloWhite);
  ownsNormal_ = ownsPressed_ = ownsHover_ = true;
}

const SkinImage* TextButton::CurrentImage() const {
  return LookImage(look_, normal_, pressed_, hover_);
}

bool TextButton::HitTest(base::Point p) const {
  return ImageHit(*this, p, CurrentImage(), rectangularHit_);
}

void TextButton::StopHint() {
  if (!hintTimerRunning_) return;
  HideHint();
  hintTimerRunning_ = false;
}

int TextButton::OnLButtonDown(WindowHandle, uint32_t, uint32_t lParam) {
  base::Point p = platform::UnpackPoint(lParam);
  if (!AcceptsMouse() || !enabled || !HitTest(p)) return 0;
  look_ = kLookPressed;
  HideHint();
  hintTimerRunning_ = false;
  ClickSound(*this, p);
  if (pressed_) Redraw();
  return 1;
}

int TextButton::OnLButtonUp(WindowHandle, uint32_t, uint32_t lParam) {
  if (!AcceptsMouse() || !enabled) return 0;
  DropCapture();
  bool wasPressed = look_ == kLookPressed;
  if (wasPressed) {
    look_ = kLookNormal;
    Redraw();
  }
  if (!HitTest(platform::UnpackPoint(lParam))) return 0;
  if (hover_) {
    look_ = kLookHover;
    Redraw();
  }
  if (!wasPressed) return 1;
  HideHint();
  hintTimerRunning_ = false;
  base::Rect window;
  GetWindowBounds(&window);
  anchor = {window.left, window.bottom};
  Notify(MakeEvent(kEventClick, commandId), 0);
  return 1;
}

int TextButton::OnMouseMove(WindowHandle, uint32_t, uint32_t lParam) {
  if (!AcceptsMouse()) return 0;
  bool inside = HitTest(platform::UnpackPoint(lParam));
  if (!inside && look_ == kLookNormal) {
    StopHint();
    return 0;
  }
  if (inside) {
    if (commandId > 0) Pointer().SetPointer(kNormalPointer);
    if (look_ != kLookPressed && look_ != kLookHover) {
      look_ = kLookHover;
      Redraw();
    }
    if (freshEntry_) {
      freshEntry_ = false;
    } else if (!hintTimerRunning_ && look_ != kLookPressed) {
      StartHintDelay(hint_);
      hintTimerRunning_ = true;
    }
    return 1;
  }
  freshEntry_ = true;
  if (look_ == kLookHover) {
    look_ = kLookNormal;
    StopHint();
    if (hover_) Redraw();
  }
  return 1;
}

int TextButton::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

void TextButton::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  const SkinImage* image = look_ == kLookNormal ? normal_ : CurrentImage();
  DrawSkin(target, origin.x, origin.y, image, clip);
}

}  // namespace ui
