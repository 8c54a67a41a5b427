// The adjustment dialogs: one pattern for every colour adjustment and filter
// with parameters. A panel on the dialog host with the parameter controls, a
// live preview of the current layer and OK / Cancel. OK runs the registry's
// operation on the current layer exactly as lumenta-tool filter does with the
// same values; Cancel leaves the layer untouched.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "picture/picture.h"

namespace canvas {

enum class PreviewKind { kScaled, kCrop, kSmallScaled };

// A slider (Number parameter), a radio item (one value of a Choice
// parameter), a check box (Switch), or a label: a string id or a fixed text,
// or a skin icon.
struct DialogControl {
  enum Kind { kSlider, kRadio, kCheck, kLabel, kIcon } kind;
  int id;  // control id; -1 for labels and icons
  base::Rect rect;
  int parameter = -1;   // index into the operation's parameters
  int min = 0, max = 0, initial = 0;  // slider range and opening value; radio: the item's value
  int text = 0;         // string id of label or hint
  const char* fixed = nullptr;  // fixed label text or icon path
  int flags = 0;        // label layout flags; 0x100: white
};

struct AdjustmentDialogSpec {
  int command;
  const char* operation;  // registry name
  int title;              // string id
  int width, height;
  base::Rect ok, cancel;
  PreviewKind preview;
  base::Rect box;         // preview box (kSmallScaled: 150 x 90 at its top-left)
  bool colour;            // colour dialog: applies to displayed and source
  std::vector<DialogControl> controls;
};

const std::vector<AdjustmentDialogSpec>& AdjustmentDialogs();
const AdjustmentDialogSpec* FindAdjustmentDialog(int command);

// The parameterless effects' commands and their operation names.
struct PlainEffect {
  int command;
  const char* operation;
};
const std::vector<PlainEffect>& PlainEffects();

// Opens the dialog of a command over the main window, centred; false when
// it is not a dialog command, a panel is open, or the current layer has no
// displayed raster.
bool OpenAdjustmentDialog(int command);
bool AdjustmentDialogOpen();
// The open dialog's preview image and parameter values (null / empty when
// none is open).
const imaging::Raster* AdjustmentPreview();
std::vector<int> AdjustmentValues();

// Runs a parameterless effect on the current layer's displayed raster and
// recomposes; false when there is no such command or no raster.
bool RunPlainEffect(int command);

// Recomposes the whole canvas, asks for its refresh, rebuilds the current
// layer's thumbnail and tells the layer list.
void RecomposePicture(picture::Picture* picture);

// The router's handler: opens the dialogs and runs the plain effects.
bool AdjustmentCommand(uint32_t event, int32_t value);

}  // namespace canvas
