/*
 * Builds and runs a single effect dialog at a time, its state kept in one static record. Opening
 * copies the picture's parameters into the current settings and creates the controls from them;
 * the panel then reports to Handle, which writes each change straight back into those settings. OK
 * closes the panel, and ConfirmEffect copies the settings into the picture and renders its group
 * effects again. The record holds bare pointers to controls in the panel, so they are cleared
 * whenever the panel closes or fails to open.
 */
#include "canvas/effect_dialog.h"

#include <vector>

#include "base/strings.h"
#include "imaging/text/text_alpha.h"
#include "canvas/colour_picker.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "ui/angle_dial.h"
#include "ui/buttons.h"
#include "ui/colour_swatch.h"
#include "ui/dialog_host.h"
#include "ui/services.h"
#include "ui/skin.h"
#include "ui/slider.h"
#include "ui/text_label.h"

namespace canvas {

namespace {

using picture::EffectKind;

constexpr uint32_t kLabelColour = 0x202020;
constexpr uint32_t kTitleColour = 0xFFFFFF;

// A swatch whose click reports itself, so the dialog can open the chooser.
class PickSwatch : public ui::ColourSwatch {
 public:
  // Control is a virtual base, so this most derived class has to construct it itself.
  PickSwatch(int32_t id, const base::Rect& r, uint32_t colour)
      : Control(r), ColourSwatch(id, r, colour) {}
  int OnLeftRelease(const ui::PointerEvent& e) override {
    // A release away from the swatch cancels the click, but the capture is dropped either way.
    const bool click = enabled && HitTest(e.at);
    DropCapture();
    if (!click) return 0;
    ForwardNotify(ui::MakeEvent(ui::kEventClick, commandId), GetValue());
    return 1;
  }
};

struct Open {
  bool open = false;
  EffectKind kind = EffectKind::OuterShadow;
  PickSwatch* swatch = nullptr;
  // Indexed directly by ids 1 to 5, so slot 0 stays null.
  ui::TextLabel* values[kEffectColour] = {};  // each slider's number, by control id
};
Open& Dialog() {
  static Open d;
  return d;
}

int TitleString(EffectKind k) {
  switch (k) {
    case EffectKind::OuterShadow: return 391;
    case EffectKind::InnerShadow: return 392;
    case EffectKind::OuterGlow: return 393;
    default: return 394;
  }
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void SetColour(EffectKind k, picture::LayerEffect& e, uint32_t colour) {
  if (picture::IsShadow(k))
    e.shadow.colour = colour;
  else
    e.glow.colour = colour;
}

// The settings field a slider moves.
void SetField(EffectKind k, picture::LayerEffect& e, int id, int value) {
  // The sliders run from 0 to at most 255, which fits 16 bits.
  const auto v = static_cast<uint16_t>(value);
  const bool shadow = picture::IsShadow(k);
  switch (id) {
    case kEffectSize: (shadow ? e.shadow.size : e.glow.size) = v; break;
    case kEffectBlur: (shadow ? e.shadow.blur : e.glow.blur) = v; break;
    case kEffectOpacity: (shadow ? e.shadow.opacity : e.glow.opacity) = v; break;
    // Distance and angle belong to shadows alone; for a glow they are ignored.
    case kEffectDistance: if (shadow) e.shadow.distance = v; break;
    case kEffectAngle: if (shadow) e.shadow.angle = v; break;
    default: break;
  }
}

ui::TextLabel* Label(const base::Rect& r, int stringId) {
  return new ui::TextLabel(-1, r, base::LoadString(stringId), 12, kLabelColour,
                           text::kTextSingleLine | text::kTextVCentre);
}

// A slider with its number beside it in the dialog's text colour (the
// slider's own number is white, unreadable on the light body).
void AddValueSlider(std::vector<ui::Control*>& c, int id, int row, int value, int maximum, int hint) {
  // Rows are 26 pixels apart, so row 3 runs from 108 to 128.
  const int top = 30 + row * 26;
  c.push_back(new ui::Slider(ui::SliderKind::kHorizontal, id, base::Rect{78, top, 192, top + 20},
                             ui::Skins().SliderThumb(), nullptr, value, 0, maximum,
                             Trimmed(base::LoadString(hint)), false));
  auto* number = new ui::TextLabel(-1, base::Rect{196, top, 226, top + 20}, std::to_string(value),
                                   12, kLabelColour, text::kTextSingleLine | text::kTextVCentre);
  // Stored before the panel exists, which is why a failed opening has to clear the slots.
  Dialog().values[id] = number;
  c.push_back(number);
}

// The angle dial has no number beside it, so its slot is null and the call returns without
// drawing.
void ShowValue(int id, int value) {
  ui::TextLabel* number = id > 0 && id < kEffectColour ? Dialog().values[id] : nullptr;
  if (!number) return;
  number->SetText(std::to_string(value));
  number->Redraw();
}

// The pointers are dropped before the panel closes, so nothing here refers to its controls
// afterwards.
void Close() {
  Dialog().open = false;
  Dialog().swatch = nullptr;
  for (ui::TextLabel*& v : Dialog().values) v = nullptr;
  ui::CloseDialogPanel();
}

int Handle(ui::WindowHandle window, ui::ControlEvent event, int32_t value) {
  Open& d = Dialog();
  const int id = ui::EventId(event), code = ui::EventCode(event);
  // A reference to the shared settings, not a copy: every change made below outlives the dialog,
  // whichever button closes it.
  picture::LayerEffect& settings = picture::CurrentEffectSettings(d.kind);
  switch (id) {
    case kEffectSize:
    case kEffectBlur:
    case kEffectDistance:
    case kEffectOpacity:
    case kEffectAngle:
      SetField(d.kind, settings, id, value);
      ShowValue(id, value);
      return 1;
    case kEffectColour:
      if (code != ui::kEventClick || !d.swatch) return 1;
      // A cancelled chooser returns the colour passed in, so the assignment then changes nothing.
      SetColour(d.kind, settings, PickColour(static_cast<platform::WindowId>(reinterpret_cast<uintptr_t>(window)),
                                             picture::EffectColour(d.kind, settings)));
      d.swatch->SetColour(picture::EffectColour(d.kind, settings));
      d.swatch->Redraw();
      return 1;
    case kEffectOk: {
      if (code != ui::kEventClick) return 1;
      // The picture and the kind are taken before Close; without a current picture, OK just closes
      // the dialog.
      picture::Picture* p = picture::CurrentPicture();
      const EffectKind kind = d.kind;
      Close();
      if (p) {
        base::Rect r = ConfirmEffect(p, kind);
        // The canvas is composed before the observers are told, so what they redraw already shows
        // the new effect.
        picture::ComposeCanvas(p, &r);
        picture::PictureEvents().RefreshCanvas(*p, r);
        picture::PictureEvents().LayerListChanged(*p);
      }
      return 1;
    }
    case kEffectCancel:
      if (code == ui::kEventClick) Close();
      return 1;
    default:
      return 0;
  }
}

}  // namespace

base::Rect ConfirmEffect(picture::Picture* p, EffectKind kind) {
  // Must be read before the parameters change. If a shadow reached x 210 and the new one stops at
  // 205, the union still reaches 210 and the old edge is redrawn.
  const base::Rect before = picture::GroupBounds(p);
  // The masks belong to the old parameters, so they are released first, then prepared again from
  // the new ones before rendering.
  picture::ReleaseGroupMasks(p);
  p->groupEffects.slot(kind).params = picture::CurrentEffectSettings(kind);
  picture::PrepareMasks(picture::GroupOwner(p));
  picture::RenderGroupEffects(p, nullptr);
  return before.Union(picture::GroupBounds(p));
}

bool OpenEffectDialog(EffectKind kind) {
  picture::Picture* p = picture::CurrentPicture();
  if (!p || ui::OpenDialogPanel() || Dialog().open) return false;
  picture::LayerEffect& settings = picture::CurrentEffectSettings(kind);
  // The dialog starts from this picture's own values, which replace whatever the current settings
  // held for this kind.
  settings = p->groupEffects.slot(kind).params;
  const bool shadow = picture::IsShadow(kind);
  std::vector<ui::Control*> c;
  c.push_back(new ui::TextLabel(-1, base::Rect{10, 2, 290, 22}, Trimmed(base::LoadString(TitleString(kind))),
                                14, kTitleColour, text::kTextCentre | text::kTextVCentre));
  c.push_back(Label({12, 30, 76, 50}, 396));
  AddValueSlider(c, kEffectSize, 0, picture::EffectSize(kind, settings), 20, 396);
  c.push_back(Label({12, 56, 76, 76}, 398));
  AddValueSlider(c, kEffectBlur, 1, picture::EffectBlur(kind, settings), 20, 398);
  // Opacity follows the last slider used: row 2 (top 82) for a glow, row 3 (top 108) for a shadow,
  // whose distance takes row 2. The colour row sits 28 below, ending at 156 at the latest, clear
  // of the buttons at 172.
  int row = 2;
  if (shadow) {
    c.push_back(Label({12, 82, 76, 102}, 399));
    AddValueSlider(c, kEffectDistance, 2, settings.shadow.distance, 60, 399);
    c.push_back(Label({232, 30, 290, 48}, 397));
    c.push_back(new ui::AngleDial(kEffectAngle, base::Rect{232, 50, 288, 106}, settings.shadow.angle,
                                  0xFFFFFF, 0x4A6A8A));
    row = 3;
  }
  const int top = 30 + row * 26;
  c.push_back(Label({12, top, 76, top + 20}, 401));
  AddValueSlider(c, kEffectOpacity, row, picture::EffectOpacity(kind, settings), 255, 401);
  c.push_back(Label({12, top + 28, 76, top + 48}, 400));
  auto* swatch = new PickSwatch(kEffectColour, base::Rect{78, top + 28, 118, top + 48},
                                picture::EffectColour(kind, settings));
  c.push_back(swatch);
  c.push_back(new ui::ImageButton(kEffectOk, {158, 172, 212, 200}, "res/tools/msgyes.img",
                                  "res/tools/msgyesd.img", "", base::LoadString(131), false));
  c.push_back(new ui::ImageButton(kEffectCancel, {226, 172, 280, 200}, "res/tools/msgno.img",
                                  "res/tools/msgnod.img", "", base::LoadString(132), false));
  const base::Rect screen = ui::Screen().ScreenRect();
  // On a screen of 1024 by 768 at the origin this gives left 362 and top 276.
  const int left = screen.left + (screen.width() - kEffectDialogWidth) / 2;
  const int y = screen.top + (screen.height() - kEffectDialogHeight) / 2;
  if (!ui::ShowDialogPanel(base::Rect::Sized(left, y, kEffectDialogWidth, kEffectDialogHeight),
                           base::Rect{0, 0, kEffectDialogWidth, 24}, "", c.data(),
                           static_cast<int>(c.size()), Handle, ui::kPanelPlain)) {
    // The panel did not take the controls, so they are still owned here, and the number labels
    // recorded by AddValueSlider would point at deleted objects.
    for (ui::Control* control : c) delete control;
    for (ui::TextLabel*& v : Dialog().values) v = nullptr;
    return false;
  }
  // Set only once the panel is up, so a failed opening leaves the dialog marked as closed.
  Dialog().open = true;
  Dialog().kind = kind;
  Dialog().swatch = swatch;
  return true;
}

// Both tests are needed: the flag says that an effect dialog was opened, the panel that one is
// still showing. On false, *kind is left untouched.
bool EffectDialogKind(EffectKind* kind) {
  if (!Dialog().open || !ui::OpenDialogPanel()) return false;
  *kind = Dialog().kind;
  return true;
}

}  // namespace canvas
