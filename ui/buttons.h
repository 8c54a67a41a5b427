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

// The look, the three look images, the hint and the press / hover state
// machine that every push button shares. The two families differ in a few
// rules, marked where they apply: image buttons with a negative commandId
// (labels) ignore the left button and moves and swallow right clicks on
// themselves; text buttons (menu items) hide any hint on a press, go back to
// the hover look after a click, record the menu anchor and take no right
// clicks.
class PushButton : public virtual Control {
 public:
  enum class Family { kImage, kText };

  ~PushButton() override;

  // Inside bounds and inside the current look's image; with rectangular hit
  // off only where its alpha is above 100.
  bool HitTest(base::Point p) const override;
  int OnLeftPress(const PointerEvent& event) override;
  // A release anywhere that reaches the button ends its press; a click only
  // over it.
  int OnLeftRelease(const PointerEvent& event) override;
  int OnPointerMove(const PointerEvent& event) override;
  int OnRightPress(const PointerEvent& event) override;
  int OnRightRelease(const PointerEvent& event) override;
  // Forwards to the parent or the router.
  int Notify(ControlEvent event, int32_t value) override;

  int look() const { return look_; }
  const std::string& hint() const { return hint_; }
  // The image the current look draws (with the fallbacks), or null.
  const SkinImage* CurrentImage() const;

 protected:
  // Takes the three looks; owned ones are released with the button.
  PushButton(Family family, const SkinImage* normal, const SkinImage* pressed,
             const SkinImage* hover, bool owned, const std::string& hint, bool rectangularHit);
  // What Paint draws: the normal image in the normal look, else CurrentImage.
  const SkinImage* PaintedImage() const { return look_ == kLookNormal ? normal_ : CurrentImage(); }
  // Replaces one look's image (null: none); owned ones are released with the button.
  void SetNormalImage(const SkinImage* image, bool owned);
  void SetPressedImage(const SkinImage* image, bool owned);
  void SetHoverImage(const SkinImage* image, bool owned);
  bool OwnsNormalImage() const { return ownsNormal_; }
  // Sets the look without redrawing (controls built on a button that end a
  // press their own way).
  void SetLook(int look) { look_ = look; }
  void StopHint();

  const SkinImage* hover_;
  const SkinImage* pressed_;
  const SkinImage* normal_;

 private:
  // The fresh-entry and hint-delay rule of a move inside the button.
  void HoverInside();
  bool LabelIgnoresMouse() const { return family_ == Family::kImage && commandId < 0; }

  Family family_;
  bool freshEntry_ = true;
  bool hintTimerRunning_ = false;
  bool rectangularHit_;
  bool ownsNormal_;
  bool ownsPressed_;
  bool ownsHover_;
  int look_ = kLookNormal;
  std::string hint_;
};

class ImageButton : public PushButton {
 public:
  // Loads the three looks from skin paths (empty path: none) and owns them.
  ImageButton(int32_t commandId, const base::Rect& bounds, const std::string& normalPath,
              const std::string& pressedPath, const std::string& hoverPath,
              const std::string& hint, bool rectangularHit);
  // Borrows the three looks.
  ImageButton(int32_t commandId, const base::Rect& bounds, const SkinImage* normal,
              const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
              bool rectangularHit);

  // The current look, grey when disabled.
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 protected:
  // Replaces the normal image with one the button owns (labels); lent looks
  // are dropped rather than mixed with owned ones.
  void AdoptNormalImage(SkinImage* image);
};

class TextButton : public PushButton {
 public:
  // Without a normal image the pressed and hover looks are 10-pixel halos
  // (pink and white) around a blank of the bounds' size.
  TextButton(int32_t commandId, const base::Rect& bounds, const std::string& normalPath,
             const std::string& pressedPath, const std::string& hoverPath,
             const std::string& hint, const std::string& text);
  TextButton(int32_t commandId, const base::Rect& bounds, const SkinImage* normal,
             const SkinImage* pressed, const SkinImage* hover, const std::string& hint,
             const std::string& text);

  // The current look, never grey.
  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;
  void GetText(std::string* out) const override { *out = text_; }

 protected:
  // Installs a normal image the button owns and makes both halos around it.
  void AdoptTextImage(SkinImage* image);
  // Pressed and hover halos around a blank of the bounds' size.
  void MakeBlankHalos();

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
