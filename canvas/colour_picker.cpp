/*
 * Runs the system colour chooser over the live custom colours and falls back to the initial colour
 * on failure.
 */
#include "canvas/colour_picker.h"

#include "canvas/colours.h"
#include "platform/system_dialogs.h"

namespace canvas {

uint32_t PickColour(platform::WindowId owner, uint32_t initial) {
  uint32_t chosen = initial;
  CustomColours& custom = CurrentCustomColours();
  if (!platform::Dialogs().PickColour(owner, initial, custom.data(), &chosen)) return initial;
  return chosen;
}

}  // namespace canvas
