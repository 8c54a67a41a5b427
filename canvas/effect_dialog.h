// The four effect dialogs (outer and inner shadow, outer and inner glow):
// sliders for size, blur, distance and opacity, the angle dial for shadows
// and the colour swatch. Moving a control changes only the current effect
// settings; OK puts them into the current picture and renders the group
// again, Cancel keeps them as the defaults for new pictures.
#pragma once

#include "picture/layer_effect.h"
#include "picture/picture.h"

namespace canvas {

constexpr int kEffectDialogWidth = 300;
constexpr int kEffectDialogHeight = 215;

// Dialog-local control ids.
enum EffectDialogControl : int {
  kEffectSize = 1,
  kEffectBlur = 2,
  kEffectDistance = 3,
  kEffectOpacity = 4,
  kEffectAngle = 5,
  kEffectColour = 6,
  kEffectOk = 370,      // also Enter
  kEffectCancel = 371,  // also Esc
};

// Opens the dialog of kind over the main screen, centred; false when a
// dialog panel is already open or there is no current picture.
bool OpenEffectDialog(picture::EffectKind kind);
// The kind of the open effect dialog; false when none is open.
bool EffectDialogKind(picture::EffectKind* kind);

// OK's document step on a picture: its parameters of kind become the
// current settings, and the group's masks are prepared and rendered again.
// Returns the canvas area the old and the new effects cover.
base::Rect ConfirmEffect(picture::Picture* picture, picture::EffectKind kind);

}  // namespace canvas
