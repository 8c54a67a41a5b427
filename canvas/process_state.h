// The canvas library's process-wide records, changed on the main thread only.
//
// - the foreground and background colours (SetForeground, SetBackground,
//   colours.h): loaded from the options file at start-up, set by the colour
//   commands and choosers, saved at shutdown.
// - the sixteen custom colours (CurrentCustomColours, colours.h): loaded
//   from "color04.pal" at start-up, changed by the colour chooser, saved at
//   shutdown.
#pragma once

#include "canvas/colours.h"
