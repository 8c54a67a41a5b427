// The framing panel: the floating panel under the picture with the photo
// and frame knobs, their size sliders and size texts, and the four effect
// switches with the buttons that open their dialogs. It is the framing
// session's view: ranges, values and sizes the session reports show here.
#pragma once

#include <string>

#include "picture/effects.h"
#include "picture/framing.h"
#include "ui/check_box.h"
#include "ui/popup_panel.h"
#include "ui/rotation_knob.h"
#include "ui/slider.h"
#include "ui/text_label.h"

namespace canvas {

enum FramingControl : int {
  kPhotoKnob = 142,
  kPhotoSizeSlider = 143,
  kFrameKnob = 145,
  kFrameSizeSlider = 146,
  kInnerShadowParams = 50129,
  kOuterShadowParams = 50130,
  kInnerGlowParams = 50131,
  kOuterGlowParams = 50132,
  kInnerShadowSwitch = 50150,
  kOuterShadowSwitch = 50151,
  kInnerGlowSwitch = 50152,
  kOuterGlowSwitch = 50153,
};

constexpr int kFramingPanelWidth = 505;
constexpr int kFramingPanelHeight = 166;

// The effect kind a switch or parameter button stands for; false for other ids.
bool EffectOfControl(int id, picture::EffectKind* kind);
int SwitchOf(picture::EffectKind kind);

// 4 pixels right of the left edge, 170 above the bottom of the client area.
base::Point FramingPanelOrigin(base::Size client);

class FramingPanel : public ui::PopupPanel, public picture::FramingView {
 public:
  // next: the view that keeps hearing of applied frames (the previous frame).
  FramingPanel(base::Point topLeft, picture::FramingView* next);

  // picture::FramingView
  void SetSizeSlider(picture::FrameTarget target, int minimum, int maximum, int value) override;
  void SetKnob(picture::FrameTarget target, int angle) override;
  void ShowFrameSize(int width, int height) override;
  void ShowPhotoSize(int width, int height) override;
  void FrameApplied(const std::string& path) override;

  // The four check boxes show the effect switches.
  void ShowSwitches();
  void MoveTopLeft(base::Point p);

  ui::Slider* sizeSlider(picture::FrameTarget t) const { return t == picture::FrameTarget::Photo ? photoSize_ : frameSize_; }
  ui::RotationKnob* knob(picture::FrameTarget t) const { return t == picture::FrameTarget::Photo ? photoKnob_ : frameKnob_; }
  ui::CheckBox* switchBox(picture::EffectKind k) const { return switches_[int(k)]; }
  std::string sizeText(picture::FrameTarget t) const;

  void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) override;

 private:
  picture::FramingView* next_;
  ui::RotationKnob* photoKnob_ = nullptr;
  ui::RotationKnob* frameKnob_ = nullptr;
  ui::Slider* photoSize_ = nullptr;
  ui::Slider* frameSize_ = nullptr;
  ui::TextLabel* photoText_ = nullptr;
  ui::TextLabel* frameText_ = nullptr;
  ui::CheckBox* switches_[picture::kLiveEffectKinds] = {};
  imaging::RasterPtr grip_;
};

}  // namespace canvas
