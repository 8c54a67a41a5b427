// The base of every on-screen element: a rectangle on the main window that
// paints itself into a target raster and reacts to the mouse and keyboard
// messages the main window hands down. Concrete controls derive from Control
// as a virtual base, so a control made of two control parts holds one shared
// Control part (one bounds rectangle, one commandId).
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "ui/pointer_event.h"
#include "ui/services.h"

namespace ui {

// The event word a control reports: event code in the high 16 bits, the low
// 16 bits of the reporting control's commandId in the low 16 bits.
using ControlEvent = uint32_t;
inline ControlEvent MakeEvent(int code, int32_t commandId) {
  return (static_cast<uint32_t>(code) << 16) | (static_cast<uint32_t>(commandId) & 0xFFFF);
}
inline int EventCode(ControlEvent event) { return static_cast<int>(event >> 16); }
inline int EventId(ControlEvent event) { return static_cast<int>(event & 0xFFFF); }

enum EventCodes : int {
  kEventClick = 0,
  kEventValueSet = 100,
  kEventValueChanging = 102,
  kEventDragStarted = 103,
  kEventDragEnded = 104,
  kEventPadPressed = 200,
  kEventPadReleased = 201,
  kEventPadDragged = 202,
  kEventDialPressed = 301,
  kEventDialReleased = 302,
  kEventDialDragged = 303,
};

// The one process-wide mouse-capture owner (main thread only).
class Control;

class CaptureService {
 public:
  static CaptureService& Instance();
  // False when already held; otherwise records the owner, captures the mouse
  // at the system level and returns true.
  bool Take(const void* identity, Control* owner = nullptr);
  // Releases the system capture and forgets the owner, whoever held it.
  void Release();
  bool Held() const { return held_; }
  const void* Owner() const { return owner_; }
  Control* OwnerControl() const { return ownerControl_; }
  // The system took the capture away (the window manager broke the grab):
  // the owner ends what it was doing as on a release, then the capture is
  // gone.
  void Lose();

 private:
  Control* ownerControl_ = nullptr;
  bool held_ = false;
  const void* owner_ = nullptr;
};

// Installed by a container that lets an outside function see its events first.
using NotifyHandler = int (*)(Control* from, ControlEvent event, int32_t value);

class Control {
 public:
  explicit Control(const base::Rect& bounds);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Hit test of a point in the parent's coordinates (half-open bounds).
  virtual bool HitTest(base::Point p) const;
  virtual bool HasCapture() const;
  virtual bool TakeCapture();
  // True when nobody or this control holds the capture.
  virtual bool AcceptsMouse() const;
  virtual void DropCapture();
  // Has the compositor rebuild and present the window bounds (within the screen).
  virtual void Redraw();
  virtual void ParentRectToWindow(base::Rect* r) const;
  virtual void ParentPointToWindow(base::Point* p) const;
  virtual void GetWindowBounds(base::Rect* out) const;
  // Where (window coordinates) the point lies that the children's bounds are
  // relative to: the top-left of the window bounds, unless a container
  // places its children otherwise.
  virtual base::Point ChildOrigin() const;
  virtual void GetBounds(base::Rect* out) const;
  virtual void SetBounds(const base::Rect& r);
  virtual int32_t GetValue() const;
  virtual void GetText(std::string* out) const;
  virtual ~Control();
  virtual void GetCoveredRect(base::Rect* out) const;
  virtual void MoveTo(const base::Rect& r);
  virtual void SetNotifyHandler(NotifyHandler handler);
  virtual int Notify(ControlEvent event, int32_t value);
  // Input operations: the window message's words, the position (where there
  // is one) packed in lParam, in the parent's coordinates. Nonzero when the
  // message was handled. The mouse operations are where a message enters the
  // tree: they decode their words with DecodePointer and hand the event to
  // OnPointer. Controls handle the mouse in the typed handlers below, and
  // containers pass events on to their children's OnPointer.
  virtual int OnChar(WindowHandle window, uint32_t wParam, uint32_t lParam);
  // A key pressed (platform key code, key flags) while the control's panel is open.
  virtual int OnKeyDown(WindowHandle window, uint32_t key, uint32_t flags);
  virtual int OnLButtonDblClk(WindowHandle window, uint32_t wParam, uint32_t lParam);
  virtual int OnLButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam);
  virtual int OnLButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam);
  virtual int OnRButtonDown(WindowHandle window, uint32_t wParam, uint32_t lParam);
  virtual int OnRButtonUp(WindowHandle window, uint32_t wParam, uint32_t lParam);
  virtual int OnMouseMove(WindowHandle window, uint32_t wParam, uint32_t lParam);
  // Draws the control with its top-left corner on origin, touching only
  // target pixels inside clip (target coordinates).
  virtual void Paint(imaging::Raster* target, base::Point origin, const base::Rect& clip) = 0;
  // Containers take ownership of the children and become their parent.
  virtual void SetChildren(Control* const* children, int count);
  virtual Control* const* GetChildren(int* count) const;
  virtual void Expand();
  virtual void Collapse();
  virtual int OnTimer(WindowHandle window, int timerId, uint32_t lParam);
  // The capture this control held was taken away: by default a left release
  // at the last pointer position, so a drag ends as if the button came up.
  virtual void OnCaptureLost();
  // The mouse, decoded. OnPointer hands each kind to its handler below
  // (each 0 by default); containers override it to route every kind to
  // their children.
  virtual int OnPointer(const PointerEvent& event);
  virtual int OnLeftPress(const PointerEvent& event);
  virtual int OnLeftRelease(const PointerEvent& event);
  virtual int OnLeftDoubleClick(const PointerEvent& event);
  virtual int OnRightPress(const PointerEvent& event);
  virtual int OnRightRelease(const PointerEvent& event);
  virtual int OnPointerMove(const PointerEvent& event);

  base::Rect bounds;
  int32_t enabled = 1;
  int32_t visible = 1;
  const void* identity;
  int32_t state = 0;
  int32_t commandId = -1;
  Control* parent = nullptr;

 protected:
  // The leaf-control Notify: to the parent when there is one, else to the
  // command router.
  int ForwardNotify(ControlEvent event, int32_t value);
  // After a move: recomposes where the control was (window coordinates) and is.
  void RecomposeMoved(const base::Rect& windowBefore);
};

}  // namespace ui
