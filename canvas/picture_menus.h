// The Image and Layer menus of the menu bar and the commands they send that
// work on the current picture: the layer operations and the whole-picture
// flips and turns.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/menu.h"

namespace canvas {

enum PictureCommandId : int {
  kCommandNewLayer = 137,
  kCommandDeleteLayer = 138,
  kCommandDuplicateLayer = 139,
  kCommandMergeDown = 140,
  kCommandFlipHorizontal = 2049,
  kCommandFlipVertical = 2050,
  kCommandRotate90 = 2051,
  kCommandRotate180 = 2052,
};

// The colour adjustments and the whole-picture flips and turns.
std::vector<ui::MenuEntry> ImageMenuEntries();
// Every filter and effect dialog by its title, then the parameterless
// effects.
std::vector<ui::MenuEntry> FilterMenuEntries();
std::vector<ui::MenuEntry> LayerMenuEntries();
// Prepares the three menus for the menu host (again, in the current strings).
void InstallPictureMenus();
// Before the menu bar shows one of them: prepares them. Never
// takes the command.
bool PreparePictureMenus(uint32_t event, int32_t value);

// The layer and transform commands on the current picture; deleting asks
// first. True when the command was one of them.
bool PictureCommand(uint32_t event, int32_t value);

}  // namespace canvas
