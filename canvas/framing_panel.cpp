/*
 * Builds the floating panel's controls and keeps them in step with values pushed in by the framing
 * session. One table ties an effect kind to its check box, parameter button and string ids; the
 * constructor, the id lookups and ShowSwitches all walk it, so a new effect starts there. The
 * constructor hands the controls to SetChildren and keeps plain pointers to those that change
 * later. Sizes and angles arrive through the view methods, while switch states are fetched from
 * picture::SwitchState when needed.
 */
#include "canvas/framing_panel.h"

#include <cstdio>
#include <vector>

#include "base/strings.h"
#include "imaging/text/text_alpha.h"
#include "ui/buttons.h"
#include "ui/skin.h"

namespace canvas {

namespace {

using picture::EffectKind;
using picture::FrameTarget;

constexpr uint32_t kBody = 0x4A6A8A;       // colour words: a warm dark panel
constexpr uint32_t kTitle = 0x2A4A6A;
constexpr uint32_t kLabelColour = 0xE8F0F8;
constexpr uint32_t kSizeColour = 0xA0E0FF;
constexpr int kPanelOpacity = 220;
// Relative to the panel's top left. The same rectangle goes to PopupPanel and places the grip
// image in Paint, so both move together when it changes.
constexpr base::Rect kGrip{10, 0, 70, 20};

struct SwitchSpec {
  EffectKind kind;
  int box;
  int params;
  int label;  // string id
  int tip;
};
// Left to right: outer shadow, inner shadow, outer glow, inner glow.
constexpr SwitchSpec kSwitches[] = {
    {EffectKind::OuterShadow, kOuterShadowSwitch, kOuterShadowParams, 391, 1043},
    {EffectKind::InnerShadow, kInnerShadowSwitch, kInnerShadowParams, 392, 1044},
    {EffectKind::OuterGlow, kOuterGlowSwitch, kOuterGlowParams, 393, 1045},
    {EffectKind::InnerGlow, kInnerGlowSwitch, kInnerGlowParams, 394, 1046},
};

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Two ints take at most 11 characters apiece with their signs, so with the "x" and the final zero
// 24 bytes are needed and 32 always hold the text.
std::string SizeText(int w, int h) {
  char text[32];
  std::snprintf(text, sizeof text, "%dx%d", w, h);
  return text;
}

ui::TextLabel* Label(const base::Rect& r, const std::string& text, uint32_t colour, int flags = 0) {
  return new ui::TextLabel(-1, r, text, 12, colour, text::kTextSingleLine | text::kTextVCentre | flags);
}

}  // namespace

// A check box and its parameter button both lead to the same kind; a caller that must tell them
// apart compares the id with SwitchOf. On false, *kind is left untouched and must not be read.
bool EffectOfControl(int id, EffectKind* kind) {
  for (const SwitchSpec& s : kSwitches)
    if (s.box == id || s.params == id) {
      *kind = s.kind;
      return true;
    }
  return false;
}

// Gives 0 for a kind missing from the table; no control in the table has that id.
int SwitchOf(EffectKind kind) {
  for (const SwitchSpec& s : kSwitches)
    if (s.kind == kind) return s.box;
  return 0;
}

// The panel is 166 high, so 4 pixels stay free below it: a client height of 768 puts its top at
// 598 and its bottom at 764. A client lower than 170 gives a negative top.
base::Point FramingPanelOrigin(base::Size client) { return {4, client.height - 170}; }

// Control is a virtual base, so this most derived class has to initialise it itself, with the same
// rectangle that PopupPanel gets. next is kept as a plain pointer and may be null.
FramingPanel::FramingPanel(base::Point at, picture::FramingView* next)
    : Control(base::Rect::Sized(at.x, at.y, kFramingPanelWidth, kFramingPanelHeight)),
      PopupPanel(base::Rect::Sized(at.x, at.y, kFramingPanelWidth, kFramingPanelHeight), kGrip,
                 kBody, kTitle, kPanelOpacity, ui::kPanelPlain),
      next_(next) {
  std::vector<ui::Control*> c;
  // Both knobs get a rectangle without width or height, so it carries a position but no extent.
  photoKnob_ = new ui::RotationKnob(kPhotoKnob, base::Rect{46, 64, 46, 64}, "res/tools/knob2.img",
                                    "res/tools/knobs2.img", "res/tools/knobr2.img",
                                    "res/tools/knobtit.img", base::LoadString(1041));
  frameKnob_ = new ui::RotationKnob(kFrameKnob, base::Rect{116, 64, 116, 64}, "res/tools/knob.img",
                                    "res/tools/knobs.img", "res/tools/knobr.img",
                                    "res/tools/knobtit.img", base::LoadString(1042));
  c.push_back(photoKnob_);
  c.push_back(frameKnob_);
  c.push_back(Label({14, 96, 80, 114}, base::LoadString(1041), kLabelColour, text::kTextCentre));
  c.push_back(Label({84, 96, 150, 114}, base::LoadString(1042), kLabelColour, text::kTextCentre));
  const ui::SkinImage* thumb = ui::Skins().SliderThumb();
  c.push_back(Label({170, 22, 300, 40}, base::LoadString(1029), kLabelColour));
  // The numbers are just a start; SetSizeSlider brings in the session's limits and value later.
  // The same holds for the frame slider below.
  photoSize_ = new ui::Slider(ui::SliderKind::kHorizontal, kPhotoSizeSlider, {170, 40, 400, 60},
                              thumb, nullptr, 50, 50, 768, base::LoadString(1029), true);
  photoText_ = Label({410, 40, 495, 60}, "", kSizeColour);
  c.push_back(Label({170, 64, 300, 82}, base::LoadString(1028), kLabelColour));
  frameSize_ = new ui::Slider(ui::SliderKind::kHorizontal, kFrameSizeSlider, {170, 82, 400, 102},
                              thumb, nullptr, 50, 50, 768, base::LoadString(1028), true);
  frameText_ = Label({410, 82, 495, 102}, "", kSizeColour);
  for (ui::Control* k : {static_cast<ui::Control*>(photoSize_), static_cast<ui::Control*>(photoText_),
                         static_cast<ui::Control*>(frameSize_), static_cast<ui::Control*>(frameText_)})
    c.push_back(k);
  // Four groups, 122 apart, start at 12, 134, 256 and 378. The last parameter button ends at 378 +
  // 118 = 496, inside the panel's width of 505.
  int x = 12;
  for (const SwitchSpec& s : kSwitches) {
    const std::string label = Trimmed(base::LoadString(s.label));
    auto* box = new ui::CheckBox(s.box, picture::SwitchState(s.kind) ? 1 : 0, {x, 128, x + 20, 148},
                                 "res/tools/chkbox.img", "res/tools/chkboxd.img", label);
    // Indexed by the enum's value, not by the place in kSwitches; switchBox and ShowSwitches use
    // the same index, so the kinds in the table must lie below kLiveEffectKinds.
    switches_[int(s.kind)] = box;
    c.push_back(box);
    c.push_back(Label({x + 23, 128, x + 92, 148}, label, kLabelColour));
    c.push_back(new ui::ImageButton(s.params, {x + 94, 128, x + 118, 148}, "res/tools/param.img",
                                    "res/tools/params.img", "", base::LoadString(s.tip), true));
    x += 122;
  }
  // A control has to be in c by now to become a child. The vector ends with the constructor, so
  // its array is valid just for this call.
  SetChildren(c.data(), static_cast<int>(c.size()));
  grip_.reset(ui::LoadSkin("res/tools/tknob.img"));
}

void FramingPanel::SetSizeSlider(FrameTarget t, int minimum, int maximum, int value) {
  ui::Slider* s = sizeSlider(t);
  // An empty or reversed range, such as 50 to 50, leaves the old limits in place, but the value is
  // still set. The range goes first so that the value meets the new limits.
  if (maximum > minimum) s->SetRange(minimum, maximum);
  s->SetValue(value);
}

void FramingPanel::SetKnob(FrameTarget t, int angle) { knob(t)->SetAngle(angle); }

void FramingPanel::ShowFrameSize(int w, int h) {
  frameText_->SetText(SizeText(w, h));
  frameText_->Redraw();
}

void FramingPanel::ShowPhotoSize(int w, int h) {
  photoText_->SetText(SizeText(w, h));
  photoText_->Redraw();
}

// The panel shows nothing for this itself and passes the path on to the next view, if there is
// one.
void FramingPanel::FrameApplied(const std::string& path) {
  if (next_) next_->FrameApplied(path);
}

std::string FramingPanel::sizeText(FrameTarget t) const {
  std::string s;
  (t == FrameTarget::Photo ? photoText_ : frameText_)->GetText(&s);
  return s;
}

void FramingPanel::ShowSwitches() {
  for (const SwitchSpec& s : kSwitches) {
    ui::CheckBox* box = switches_[int(s.kind)];
    const int on = picture::SwitchState(s.kind) ? 1 : 0;
    // Boxes that already show the right state are left alone, which saves their redraw. The state
    // is brought to 0 or 1 above so that it compares with GetValue.
    if (box->GetValue() != on) {
      box->SetState(on);
      box->Redraw();
    }
  }
}

void FramingPanel::MoveTopLeft(base::Point p) {
  MoveTo(base::Rect::Sized(p.x, p.y, bounds.width(), bounds.height()));
}

void FramingPanel::Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) {
  PopupPanel::Paint(target, origin, clip);
  // Drawn after the base class so that the grip lies on top of the panel body; without a loaded
  // image the panel goes without it.
  if (grip_) ui::DrawSkin(target, origin.x + kGrip.left, origin.y + kGrip.top, grip_.get(), clip);
}

}  // namespace canvas
