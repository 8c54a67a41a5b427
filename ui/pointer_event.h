// A pointer message as controls handle it: what happened, where (in the
// coordinates of the container the control lies in, the frame of its
// bounds), which buttons were held and which modifier keys. The packed
// window-message words are decoded into it once, by DecodePointer.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "platform/message.h"
#include "ui/services.h"

namespace ui {

enum class PointerKind { kLButtonDown, kLButtonUp, kLButtonDblClk, kRButtonDown, kRButtonUp, kMove };

enum PointerButton : uint32_t {
  kButtonLeft = platform::kFlagLButton,
  kButtonRight = platform::kFlagRButton,
  kButtonMiddle = platform::kFlagMButton,
};
enum PointerModifier : uint32_t {
  kModifierShift = platform::kFlagShift,
  kModifierControl = platform::kFlagControl,
};

struct PointerEvent {
  PointerKind kind = PointerKind::kMove;
  WindowHandle window = nullptr;
  base::Point at;          // in the parent's coordinates of the control receiving it
  uint32_t buttons = 0;    // PointerButton bits held
  uint32_t modifiers = 0;  // PointerModifier bits held

  // Presses (left, right, double click) must land on a control; releases and
  // moves reach a capturing control anywhere.
  bool IsPress() const {
    return kind == PointerKind::kLButtonDown || kind == PointerKind::kRButtonDown ||
           kind == PointerKind::kLButtonDblClk;
  }
  // The position packed as a window message carries it (x low, y high).
  int32_t PackedPosition() const { return static_cast<int32_t>(platform::PackPoint(at)); }
  // The same event for the children of a container with these bounds.
  PointerEvent Within(const base::Rect& containerBounds) const {
    PointerEvent e = *this;
    e.at = at.Offset(-containerBounds.left, -containerBounds.top);
    return e;
  }
};

// The typed form of a mouse message: wParam carries the key flags, lParam
// the packed position.
inline PointerEvent DecodePointer(PointerKind kind, WindowHandle window, uint32_t wParam,
                                  uint32_t lParam) {
  PointerEvent e;
  e.kind = kind;
  e.window = window;
  e.at = platform::UnpackPoint(lParam);
  e.buttons = wParam & (kButtonLeft | kButtonRight | kButtonMiddle);
  e.modifiers = wParam & (kModifierShift | kModifierControl);
  return e;
}

// The typed form of a window message; false when it is no pointer message.
inline bool DecodePointerMessage(const platform::Message& m, WindowHandle window, PointerEvent* out) {
  PointerKind kind;
  switch (m.kind) {
    case platform::kLButtonDown: kind = PointerKind::kLButtonDown; break;
    case platform::kLButtonUp: kind = PointerKind::kLButtonUp; break;
    case platform::kLButtonDblClk: kind = PointerKind::kLButtonDblClk; break;
    case platform::kRButtonDown: kind = PointerKind::kRButtonDown; break;
    case platform::kRButtonUp: kind = PointerKind::kRButtonUp; break;
    case platform::kMouseMove: kind = PointerKind::kMove; break;
    default: return false;
  }
  *out = DecodePointer(kind, window, static_cast<uint32_t>(m.wParam), static_cast<uint32_t>(m.lParam));
  return true;
}

}  // namespace ui
