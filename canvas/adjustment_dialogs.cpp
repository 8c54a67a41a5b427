// The fifteen adjustment dialogs: sizes, preview boxes and controls.
#include "canvas/adjustment_dialog.h"

#include "imaging/text/text_alpha.h"

namespace canvas {

namespace {

using C = DialogControl;
constexpr int kRightLabel = text::kTextRight | text::kTextVCentre | text::kTextSingleLine;
constexpr int kLeftLabel = text::kTextVCentre | text::kTextSingleLine;
// Lies above the layout bits: AddControls passes the low 8 bits to the label and tests this one
// for the colour.
constexpr int kWhite = 0x100;
constexpr base::Rect kOk{190, 100, 245, 130}, kCancel{190, 140, 245, 170};
constexpr base::Rect kBox{10, 90, 170, 210};

// The helpers fill DialogControl by position, so a change in the order of its members must be
// repeated here. Members left out keep their defaults.
C Slider(int id, base::Rect r, int parameter, int min, int max, int initial, int hint) {
  return {C::kSlider, id, r, parameter, min, max, initial, hint};
}
C Label(base::Rect r, int text, int flags = kLeftLabel) {
  return {C::kLabel, -1, r, -1, 0, 0, 0, text, nullptr, flags};
}
C Fixed(base::Rect r, const char* text) { return {C::kLabel, -1, r, -1, 0, 0, 0, 0, text, kLeftLabel}; }
C Icon(base::Rect r, const char* path) { return {C::kIcon, -1, r, -1, 0, 0, 0, 0, path}; }
// The item's value goes into initial, which is what Handle stores when the item is chosen.
C Radio(int id, base::Rect r, int parameter, int value) { return {C::kRadio, id, r, parameter, 0, 0, value}; }
base::Rect At(int x, int y) { return base::Rect::Sized(x, y, 20, 20); }

// One slider at (x, 30) named by a right-aligned label of width labelRight.
std::vector<C> OneSlider(int label, int labelRight, int min, int max, int initial) {
  return {Label({10, 30, labelRight, 50}, label, kRightLabel),
          Slider(60003, {labelRight + 10 + (labelRight == 50 ? 0 : -5), 30, 240, 50}, 0, min, max, initial,
                 238)};
}

// Eight items with the ids 10 to 17 and the values 0 to 7, clockwise from the top left around a
// centred label. Value 0 comes first, so the dialog opens with the top left item.
std::vector<C> Ring() {
  const int xy[8][2] = {{10, 35}, {50, 35}, {90, 35}, {90, 60}, {90, 85}, {50, 85}, {10, 85}, {10, 60}};
  std::vector<C> c;
  for (int i = 0; i < 8; ++i) c.push_back(Radio(10 + i, At(xy[i][0], xy[i][1]), 0, i));
  c.push_back(Label({40, 60, 80, 80}, 347, kLeftLabel | text::kTextCentre));
  return c;
}

// Slider 4 sets parameter 0 and slider 5 parameter 1. The label's string also serves as the
// slider's hint.
std::vector<C> Strokes() {
  return {Label({10, 30, 65, 50}, 354), Slider(4, {70, 30, 240, 50}, 0, 2, 20, 3, 354),
          Label({10, 60, 65, 80}, 353), Slider(5, {70, 60, 240, 80}, 1, 10, 200, 100, 353)};
}

// Rows follow the member order of AdjustmentDialogSpec. Control ids may repeat between dialogs, as
// 60003 does, because Handle searches only the open one; they must avoid 9, 370 and 371, which it
// tests first. A control's place on the panel need not match its parameter: in the hls row the
// second slider sets parameter 2 and the third parameter 1.
std::vector<AdjustmentDialogSpec> Build() {
  using P = PreviewKind;
  const base::Rect colourOk{40, 235, 90, 265}, colourCancel{120, 235, 175, 265};
  // 120 x 120, directly under the third slider and ending at 235, where the two buttons begin.
  const base::Rect colourBox{50, 115, 170, 235};
  return {
      {60000, "brightness-contrast", 336, 250, 225, kOk, kCancel, P::kScaled, kBox, true,
       {Icon({10, 30, 40, 50}, "res/tools/brit.img"), Slider(303, {40, 30, 200, 50}, 0, -100, 100, 0, 238),
        Icon({14, 60, 40, 80}, "res/tools/contr.img"), Slider(304, {40, 60, 200, 80}, 1, -100, 100, 0, 239)}},
      {60001, "rgb", 340, 220, 270, colourOk, colourCancel, P::kScaled, colourBox, true,
       {Icon({14, 35, 40, 55}, "res/tools/reda.img"), Slider(300, {40, 35, 200, 55}, 0, -100, 100, 0, 235),
        Icon({14, 65, 40, 85}, "res/tools/greena.img"), Slider(301, {40, 65, 200, 85}, 1, -100, 100, 0, 236),
        Icon({14, 95, 40, 115}, "res/tools/bluea.img"), Slider(302, {40, 95, 200, 115}, 2, -100, 100, 0, 237)}},
      {60002, "hls", 335, 220, 270, colourOk, colourCancel, P::kScaled, colourBox, true,
       {Fixed({14, 35, 40, 55}, "H:"), Slider(305, {40, 35, 200, 55}, 0, -180, 180, 0, 338),
        Fixed({14, 65, 40, 85}, "S:"), Slider(307, {40, 65, 200, 85}, 2, -1000, 1000, 0, 240),
        Fixed({14, 95, 40, 115}, "L:"), Slider(306, {40, 95, 200, 115}, 1, -1000, 1000, 0, 339)}},
      {2023, "sharpen", 196, 250, 225, kOk, kCancel, P::kScaled, kBox, false, OneSlider(346, 50, 0, 256, 128)},
      {2024, "blur", 197, 250, 225, kOk, kCancel, P::kScaled, kBox, false, OneSlider(346, 50, 0, 256, 128)},
      {2037, "mosaic", 256, 250, 225, kOk, kCancel, P::kCrop, kBox, false, OneSlider(346, 50, 1, 40, 5)},
      {2038, "emboss", 200, 250, 225, kOk, kCancel, P::kSmallScaled, {10, 120, 160, 210}, false, Ring()},
      {60007, "color-emboss", 355, 250, 225, kOk, kCancel, P::kSmallScaled, {10, 120, 160, 210}, false,
       Ring()},
      {2039, "fragments", 259, 250, 225, kOk, kCancel, P::kCrop, kBox, false, OneSlider(348, 65, 1, 40, 5)},
      {2040, "wind", 257, 250, 225, kOk, kCancel, P::kCrop, kBox, false,
       {Label({10, 30, 65, 50}, 352, kRightLabel), Slider(60003, {70, 30, 240, 50}, 0, 1, 40, 20, 238),
        Radio(1, At(10, 60), 1, 1), Label({30, 60, 70, 80}, 349, kLeftLabel | kWhite),
        Radio(2, At(70, 60), 1, 0), Label({90, 60, 130, 80}, 350, kLeftLabel | kWhite),
        {C::kCheck, 3, At(140, 60), 2}, Label({160, 60, 220, 80}, 351, kLeftLabel | kWhite)}},
      {2044, "sketch", 345, 250, 225, kOk, kCancel, P::kCrop, kBox, false, Strokes()},
      {2045, "crosshatch", 317, 250, 225, kOk, kCancel, P::kCrop, kBox, false, Strokes()},
      {60008, "rank", 360, 250, 225, kOk, kCancel, P::kCrop, kBox, false,
       {Radio(20, At(10, 35), 0, 0), Label({30, 35, 90, 55}, 356), Radio(21, At(90, 35), 0, 1),
        Label({110, 35, 170, 55}, 357), Radio(22, At(170, 35), 0, 2), Label({190, 35, 245, 55}, 358)}},
      {60009, "unsharp", 362, 250, 225, kOk, kCancel, P::kScaled, kBox, false, OneSlider(346, 50, 0, 100, 70)},
      {60010, "denoise", 361, 230, 170, {165, 90, 220, 120}, {165, 130, 220, 160}, P::kSmallScaled,
       {10, 60, 160, 150}, false,
       {Radio(23, At(10, 35), 0, 1), Label({30, 35, 100, 55}, 363), Radio(24, At(100, 35), 0, 0),
        Label({120, 35, 190, 55}, 364)}},
  };
}

}  // namespace

// Built on the first call and not changed afterwards, so pointers into the table stay valid while
// a dialog is open; OpenDialog keeps one to its row.
const std::vector<AdjustmentDialogSpec>& AdjustmentDialogs() {
  static const std::vector<AdjustmentDialogSpec> all = Build();
  return all;
}

// Null means that the command has no dialog; AdjustmentCommand then tries the plain effects.
const AdjustmentDialogSpec* FindAdjustmentDialog(int command) {
  for (const AdjustmentDialogSpec& d : AdjustmentDialogs())
    if (d.command == command) return &d;
  return nullptr;
}

// A command listed here must not be in the dialog table as well, since AdjustmentCommand looks
// there first and would open the dialog instead.
const std::vector<PlainEffect>& PlainEffects() {
  static const std::vector<PlainEffect> all = {
      {2022, "grayscale"}, {2025, "invert"}, {2042, "outline"}, {60006, "laplacian"}, {50095, "canvas"}};
  return all;
}

}  // namespace canvas
