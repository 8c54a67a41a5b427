/*
 * Translates GDK key values and modifier masks into the program's own key codes and flags. Both
 * functions are plain conversions without shared state, so an event can use either one alone or
 * both in whichever order it needs.
 */
#include "platform/gtk/keys.h"

#include <gdk/gdk.h>

#include "platform/message.h"

namespace platform::gtk {

uint32_t KeyCodeFromKeyval(unsigned keyval) {
  // Both letter cases fold to the capital, so GDK_KEY_c and GDK_KEY_C both give 'A' + 2 = 'C', and
  // Shift or Caps Lock does not change the code.
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return 'A' + (keyval - GDK_KEY_a);
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return 'A' + (keyval - GDK_KEY_A);
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return '0' + (keyval - GDK_KEY_0);
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return '0' + (keyval - GDK_KEY_KP_0);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return kKeyF1 + (keyval - GDK_KEY_F1);
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return kKeyEnter;
    case GDK_KEY_Escape: return kKeyEscape;
    case GDK_KEY_BackSpace: return kKeyBackspace;
    case GDK_KEY_Tab:
    // GDK reports Shift+Tab on common layouts as ISO_Left_Tab, so without this case the backward
    // Tab would give kKeyNone.
    case GDK_KEY_ISO_Left_Tab: return kKeyTab;
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add: return kKeyPlus;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
    case GDK_KEY_KP_Subtract: return kKeyMinus;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return kKeySpace;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return kKeyDelete;
    case GDK_KEY_Left: return kKeyArrowLeft;
    case GDK_KEY_Up: return kKeyArrowUp;
    case GDK_KEY_Right: return kKeyArrowRight;
    case GDK_KEY_Down: return kKeyArrowDown;
    case GDK_KEY_Home: return kKeyHome;
    case GDK_KEY_End: return kKeyEnd;
    case GDK_KEY_Page_Up: return kKeyPageUp;
    case GDK_KEY_Page_Down: return kKeyPageDown;
    case GDK_KEY_Insert: return kKeyInsert;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return kKeyShift;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return kKeyControl;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R: return kKeyAlt;
    default: return kKeyNone;
  }
}

uint32_t FlagsFromState(unsigned state, unsigned pressed, unsigned released) {
  uint32_t f = 0;
  if (state & GDK_SHIFT_MASK) f |= kFlagShift;
  if (state & GDK_CONTROL_MASK) f |= kFlagControl;
  if (state & GDK_BUTTON1_MASK) f |= kFlagLButton;
  if (state & GDK_BUTTON2_MASK) f |= kFlagMButton;
  if (state & GDK_BUTTON3_MASK) f |= kFlagRButton;
  auto bit = [](unsigned button) -> uint32_t {
    if (button == 1) return kFlagLButton;
    if (button == 2) return kFlagMButton;
    return button == 3 ? uint32_t(kFlagRButton) : 0u;
  };
  // GDK's state describes the moment before the event, so a press lacks its own button and a
  // release still has it. Releasing button 1 with Shift held arrives as Shift plus button 1 and
  // leaves kFlagShift.
  f |= bit(pressed);
  f &= ~bit(released);
  return f;
}

}  // namespace platform::gtk
