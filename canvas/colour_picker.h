// Picking a colour with the system colour chooser, its custom row being the
// sixteen custom colours (changes stay in memory and are saved at shutdown).
#pragma once

#include <cstdint>

#include "platform/message.h"

namespace canvas {

// The chosen colour word, or initial when the user cancels.
uint32_t PickColour(platform::WindowId owner, uint32_t initial);

}  // namespace canvas
