#include "ui/buttons.h"

#include <algorithm>

#include "adjust/interface_images.h"
#include "ui/hint.h"
#include "ui/text_render.h"

namespace ui {
namespace {

base::Point anchor;

// Picks the image for a look and falls back when it is missing: pressed and hover use normal, and
// normal uses pressed. The result is null when neither the wanted image nor its fallback exists.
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

void FreeImage(const SkinImage* image, bool owned) {
  if (owned && image) imaging::zgdi_DeleteObject(const_cast<SkinImage*>(image));
}

}  // namespace

base::Point MenuAnchor() { return anchor; }
imaging::Raster* MakeHalo(const imaging::Raster* image, int margin, uint32_t colour) {
  return image ? adjust::GlowImage(image, margin, colour) : nullptr;
}

// ---- PushButton -------------------------------------------------------------

PushButton::PushButton(Family family, const SkinImage* normal, const SkinImage* pressed,
                       const SkinImage* hover, bool owned, const std::string& hint,
                       bool rectangularHit)
    : hover_(hover),
      pressed_(pressed),
      normal_(normal),
      family_(family),
      rectangularHit_(rectangularHit),
      ownsNormal_(owned),
      ownsPressed_(owned),
      ownsHover_(owned),
      hint_(LimitText(hint, kButtonTextLimit)) {}

PushButton::~PushButton() {
  if (hintTimerRunning_) HideHint();
  FreeImage(hover_, ownsHover_);
  FreeImage(pressed_, ownsPressed_);
  FreeImage(normal_, ownsNormal_);
}

void PushButton::SetNormalImage(const SkinImage* image, bool owned) {
  FreeImage(normal_, ownsNormal_);
  normal_ = image;
  ownsNormal_ = owned;
}

void PushButton::SetPressedImage(const SkinImage* image, bool owned) {
  FreeImage(pressed_, ownsPressed_);
  pressed_ = image;
  ownsPressed_ = owned;
}

void PushButton::SetHoverImage(const SkinImage* image, bool owned) {
  FreeImage(hover_, ownsHover_);
  hover_ = image;
  ownsHover_ = owned;
}

const SkinImage* PushButton::CurrentImage() const {
  return LookImage(look_, normal_, pressed_, hover_);
}

bool PushButton::HitTest(base::Point p) const {
  return ImageHit(*this, p, CurrentImage(), rectangularHit_);
}

void PushButton::StopHint() {
  if (!hintTimerRunning_) return;
  HideHint();
  hintTimerRunning_ = false;
}

int PushButton::Notify(ControlEvent event, int32_t value) { return ForwardNotify(event, value); }

int PushButton::OnRightPress(const PointerEvent& e) {
  if (family_ == Family::kText || !AcceptsMouse() || !enabled) return 0;
  return HitTest(e.at) ? 1 : 0;
}

int PushButton::OnRightRelease(const PointerEvent& e) { return PushButton::OnRightPress(e); }

int PushButton::OnLeftPress(const PointerEvent& e) {
  if (LabelIgnoresMouse() || !AcceptsMouse() || !enabled || !HitTest(e.at)) return 0;
  if (family_ == Family::kText) {
    HideHint();
    hintTimerRunning_ = false;
  } else {
    StopHint();
  }
  look_ = kLookPressed;
  if (family_ == Family::kImage || pressed_) Redraw();
  ClickSound(*this, e.at);
  return 1;
}

// The button does not take the capture.
int PushButton::OnLeftRelease(const PointerEvent& e) {
  if (LabelIgnoresMouse() || !AcceptsMouse() || !enabled) return 0;
  DropCapture();
  const bool wasPressed = look_ == kLookPressed;
  if (!wasPressed && family_ == Family::kImage) return 0;
  if (wasPressed) {
    look_ = kLookNormal;
    Redraw();
  }
  if (!HitTest(e.at)) return 0;
  if (family_ == Family::kText && hover_) {
    look_ = kLookHover;
    Redraw();
  }
  if (!wasPressed) return 1;
  HideHint();
  hintTimerRunning_ = false;
  if (family_ == Family::kText) {
    base::Rect window;
    GetWindowBounds(&window);
    anchor = {window.left, window.bottom};
  }
  Notify(MakeEvent(kEventClick, commandId), 0);
  return 1;
}

int PushButton::OnPointerMove(const PointerEvent& e) {
  if (LabelIgnoresMouse() || !AcceptsMouse()) return 0;
  if (HitTest(e.at)) {
    if (family_ == Family::kImage || commandId > 0) Pointer().SetPointer(kNormalPointer);
    if (look_ != kLookPressed && look_ != kLookHover) {
      look_ = kLookHover;
      if (hover_ || family_ == Family::kText) Redraw();
    }
    HoverInside();
    return 1;
  }
  if (look_ == kLookNormal) {
    StopHint();
    return 0;
  }
  freshEntry_ = true;  // a pressed button stays pressed while the pointer is outside
  if (look_ == kLookHover) {
    look_ = kLookNormal;
    StopHint();
    if (hover_) Redraw();
  }
  return family_ == Family::kText ? 1 : 0;
}

void PushButton::HoverInside() {
  if (freshEntry_) {
    freshEntry_ = false;
  } else if (!hintTimerRunning_ && look_ != kLookPressed) {
    StartHintDelay(hint_);
    hintTimerRunning_ = true;
  }
}

// ---- ImageButton ------------------------------------------------------------

ImageButton::ImageButton(int32_t id, const base::Rect& r, const std::string& normalPath,
                         const std::string& pressedPath, const std::string& hoverPath,
                         const std::string& hint, bool rectangularHit)
    : Control(r),
      PushButton(Family::kImage, LoadSkin(normalPath), LoadSkin(pressedPath), LoadSkin(hoverPath),
                 true, hint, rectangularHit) {
  commandId = id;
}

ImageButton::ImageButton(int32_t id, const base::Rect& r, const SkinImage* normal,
                         const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
                         bool rectangularHit)
    : Control(r), PushButton(Family::kImage, normal, pressed, hover, false, hint, rectangularHit) {
  commandId = id;
}

void ImageButton::AdoptNormalImage(SkinImage* image) {
  if (!OwnsNormalImage()) {
    SetPressedImage(nullptr, false);
    SetHoverImage(nullptr, false);
  }
  SetNormalImage(image, true);
}

void ImageButton::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  DrawSkin(target, origin.x, origin.y, PaintedImage(), clip, !enabled);
}

// ---- TextButton -------------------------------------------------------------

TextButton::TextButton(int32_t id, const base::Rect& r, const std::string& normalPath,
                       const std::string& pressedPath, const std::string& hoverPath,
                       const std::string& hint, const std::string& text)
    : Control(r),
      PushButton(Family::kText, LoadSkin(normalPath), LoadSkin(pressedPath), LoadSkin(hoverPath),
                 true, hint, true),
      text_(LimitText(text, kButtonTextLimit)) {
  commandId = id;
  if (!normal_) MakeBlankHalos();
}

TextButton::TextButton(int32_t id, const base::Rect& r, const SkinImage* normal,
                       const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
                       const std::string& text)
    : Control(r),
      PushButton(Family::kText, normal, pressed, hover, false, hint, true),
      text_(LimitText(text, kButtonTextLimit)) {
  commandId = id;
  if (!normal_) MakeBlankHalos();
}

void TextButton::MakeBlankHalos() {
  imaging::RasterPtr blank(imaging::NewRGBPic(std::max(bounds.width(), 1), std::max(bounds.height(), 1)));
  SetPressedImage(MakeHalo(blank.get(), kHaloMargin, kHaloPink), true);
  SetHoverImage(MakeHalo(blank.get(), kHaloMargin, kHaloWhite), true);
}

void TextButton::AdoptTextImage(SkinImage* image) {
  SetHoverImage(nullptr, false);
  SetPressedImage(nullptr, false);
  SetNormalImage(image, true);
  SetPressedImage(MakeHalo(image, kHaloMargin, kHaloPink), true);
  SetHoverImage(MakeHalo(image, kHaloMargin, kHaloWhite), true);
}

void TextButton::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  DrawSkin(target, origin.x, origin.y, PaintedImage(), clip);
}

}  // namespace ui
