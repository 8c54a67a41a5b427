// The program's window messages: {kind, wParam, lParam} addressed to a window,
// with the packing rules for positions and rectangles, key codes and flags.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace platform {

using WindowId = uint32_t;  // 0 is no window
constexpr WindowId kNoWindow = 0;

enum MessageKind : uint32_t {
  kNull = 0,
  kCreate = 1,         // sent inside CreateWindow; a result of -1 refuses creation
  kDestroy = 2,        // sent inside DestroyWindow, before the window goes
  kSize = 3,           // client size changed: wParam = width | height << 16
  kPaint = 4,          // wParam = left | top << 16, lParam = right | bottom << 16 (exclusive)
  kClose = 5,          // the user asked to close; the default handling destroys
  kQuit = 6,           // never dispatched: GetMessage returns false, wParam = exit value
  kKeyDown = 10,       // wParam = key code, lParam = key flags (Shift, Ctrl)
  kKeyUp = 11,
  kChar = 12,          // wParam = Unicode code point, lParam = its UTF-8 bytes (first byte lowest);
                       // Enter, Backspace, Esc and Tab type 13, 8, 27 and 9
  kTimer = 13,         // wParam = timer id
  kCommand = 14,       // wParam = event word, lParam = value
  kMouseMove = 20,     // wParam = key flags, lParam = packed client position
  kLButtonDown = 21,
  kLButtonUp = 22,
  kLButtonDblClk = 23, // replaces the second press only for windows of a double-click class
  kRButtonDown = 24,
  kRButtonUp = 25,
  kCaptureLost = 26,   // sent to the window that held the mouse capture when it loses it
  kFilesDropped = 27,  // files were dropped on the window: TakeDroppedFiles has them
  // Private messages of the program.
  kDeferredStart = 1034,     // lParam 1: creation failed, 0: succeeded
  kAcquiredImage = 1124,
  kAcquisitionEnded = 1125,
  kCodecProgress = 1136,     // wParam = percent; acknowledged
  kRebuildFinished = 2025,   // wParam = top << 16 | left, lParam = bottom << 16 | right; acknowledged
  kUser = 0x8000,            // free numbers from here on
};

struct Message {
  WindowId window = kNoWindow;
  uint32_t kind = kNull;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint64_t sendToken = 0;  // non-zero while a sender waits for the acknowledgement
};

// Key flags (mouse wParam, key lParam).
enum KeyFlag : uint32_t {
  kFlagLButton = 0x01,
  kFlagRButton = 0x02,
  kFlagShift = 0x04,
  kFlagControl = 0x08,
  kFlagMButton = 0x10,
};

// Key codes: letters are 'A'..'Z' and digits '0'..'9' (upper case, whatever
// the Shift state); the others below.
enum KeyCode : uint32_t {
  kKeyNone = 0,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPlus = '+',   // also '=' and the keypad's +, as on most layouts
  kKeyMinus = '-',  // also the keypad's -
  kKeyDelete = 127,
  kKeyArrowLeft = 0x100,
  kKeyArrowUp,
  kKeyArrowRight,
  kKeyArrowDown,
  kKeyHome,
  kKeyEnd,
  kKeyPageUp,
  kKeyPageDown,
  kKeyInsert,
  kKeyShift,
  kKeyControl,
  kKeyAlt,
  kKeyF1 = 0x200,  // F1..F12 are kKeyF1 + 0..11
  kKeyF6 = kKeyF1 + 5,
  kKeyF10 = kKeyF1 + 9,
  kKeyF11 = kKeyF1 + 10,
  kKeyF12 = kKeyF1 + 11,
};

// Positions travel with x in the low and y in the high 16 bits, each signed.
inline intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
inline intptr_t PackPoint(base::Point p) { return PackPoint(p.x, p.y); }
inline int PointX(intptr_t packed) { return static_cast<int16_t>(packed & 0xFFFF); }
inline int PointY(intptr_t packed) { return static_cast<int16_t>((packed >> 16) & 0xFFFF); }
inline base::Point UnpackPoint(intptr_t packed) { return {PointX(packed), PointY(packed)}; }

// UTF-8 form of a code point (empty for invalid ones), and the packed bytes
// carried in a kChar lParam.
std::string Utf8FromCodePoint(uint32_t codePoint);
intptr_t PackUtf8(const std::string& bytes);
std::string UnpackUtf8(intptr_t packed);

}  // namespace platform
