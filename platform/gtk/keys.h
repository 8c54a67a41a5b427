// GDK key values and modifier states in the program's key codes and flags.
#pragma once

#include <cstdint>

namespace platform::gtk {

uint32_t KeyCodeFromKeyval(unsigned keyval);  // kKeyNone when the program has no code for it
// Key flags from a GDK modifier state; button is the one pressed (added) or
// released (removed) by the event itself, 0 for none.
uint32_t FlagsFromState(unsigned state, unsigned pressed, unsigned released);

}  // namespace platform::gtk
