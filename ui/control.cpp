/*
 * Supplies the default behaviour of a control and the process-wide record of who holds the mouse.
 * Raw mouse messages are decoded and meet in OnPointer, which sorts them by kind to handlers that
 * return 0 unless overridden. Window positions are found by climbing the parent chain through
 * ChildOrigin. A capture once taken makes AcceptsMouse false for controls with another identity
 * until it is released, so a control that takes it must also drop it.
 */
#include "ui/control.h"

namespace ui {

CaptureService& CaptureService::Instance() {
  static CaptureService service;
  return service;
}

bool CaptureService::Take(const void* identity, Control* owner) {
  // A second Take fails even for the current owner; captures do not nest.
  if (held_) return false;
  held_ = true;
  owner_ = identity;
  ownerControl_ = owner;
  SystemCapture().Capture();
  return true;
}

void CaptureService::Release() {
  SystemCapture().Release();
  held_ = false;
  owner_ = nullptr;
  ownerControl_ = nullptr;
}

void CaptureService::Lose() {
  if (!held_) return;
  // The owner is told while the capture is still recorded as held, so its release handling still
  // passes HasCapture and AcceptsMouse. That handling may drop the capture itself, hence the
  // second look at held_. The owner is null when Take was given only an identity.
  if (Control* owner = ownerControl_) owner->OnCaptureLost();
  if (held_) Release();
}

// Capture is matched by identity, which starts as the control's own address; controls given the
// same identity count as one owner.
Control::Control(const base::Rect& r) : bounds(r), identity(this) {}
Control::~Control() {
  // A control deleted in mid-drag must give up the capture, or Lose would call into freed memory
  // and other controls would go on refusing the mouse.
  CaptureService& c = CaptureService::Instance();
  if (c.Held() && c.OwnerControl() == this) c.Release();
}

bool Control::HitTest(base::Point p) const { return bounds.Contains(p); }

bool Control::HasCapture() const {
  const CaptureService& c = CaptureService::Instance();
  return c.Held() && c.Owner() == identity;
}

bool Control::TakeCapture() { return CaptureService::Instance().Take(identity, this); }

void Control::OnCaptureLost() {
  PointerEvent release;
  release.kind = PointerKind::kLButtonUp;
  release.window = Screen().MainWindow();
  const base::Point origin = parent ? parent->ChildOrigin() : base::Point{};
  // Handlers expect the parent's coordinates, so the parent's child origin is subtracted: a
  // pointer at (150, 90) under an origin of (100, 50) is released at (50, 40).
  release.at = Screen().LastPointer().Offset(-origin.x, -origin.y);
  OnPointer(release);
}

bool Control::AcceptsMouse() const {
  const CaptureService& c = CaptureService::Instance();
  return !c.Held() || c.Owner() == identity;
}

void Control::DropCapture() {
  // Release does not ask who holds the capture, so this test keeps one control from ending
  // another's drag.
  if (HasCapture()) CaptureService::Instance().Release();
}

void Control::Redraw() {
  base::Rect window;
  GetWindowBounds(&window);
  RecomposeVisible(window);
}

// The difference between window bounds and bounds is the parent's origin. With bounds.left 10 and
// window left 110, a rectangle starting at x 15 moves by 100 and starts at 115.
void Control::ParentRectToWindow(base::Rect* r) const {
  base::Rect window;
  GetWindowBounds(&window);
  *r = r->Offset(window.left - bounds.left, window.top - bounds.top);
}

void Control::ParentPointToWindow(base::Point* p) const {
  base::Rect window;
  GetWindowBounds(&window);
  p->x += window.left - bounds.left;
  p->y += window.top - bounds.top;
}

// Recursive by way of the parent's ChildOrigin, which by default calls this again one level up; a
// control without a parent has its bounds in window coordinates already.
void Control::GetWindowBounds(base::Rect* out) const {
  *out = bounds;
  if (parent) {
    const base::Point origin = parent->ChildOrigin();
    *out = out->Offset(origin.x, origin.y);
  }
}

base::Point Control::ChildOrigin() const {
  base::Rect window;
  GetWindowBounds(&window);
  return window.origin();
}

void Control::GetBounds(base::Rect* out) const { *out = bounds; }
void Control::SetBounds(const base::Rect& r) { bounds = r; }
int32_t Control::GetValue() const { return 0; }
void Control::GetText(std::string* out) const { out->clear(); }
// Leaves the caller's rectangle as it was, so it must be initialised before the call.
void Control::GetCoveredRect(base::Rect*) const {}
// Changes the bounds only; nothing is recomposed here.
void Control::MoveTo(const base::Rect& r) { SetBounds(r); }
void Control::SetNotifyHandler(NotifyHandler) {}
int Control::Notify(ControlEvent, int32_t) { return 0; }
int Control::OnChar(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnKeyDown(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnLButtonDblClk(WindowHandle w, uint32_t wp, uint32_t lp) {
  return OnPointer(DecodePointer(PointerKind::kLButtonDblClk, w, wp, lp));
}
int Control::OnLButtonDown(WindowHandle w, uint32_t wp, uint32_t lp) {
  return OnPointer(DecodePointer(PointerKind::kLButtonDown, w, wp, lp));
}
int Control::OnLButtonUp(WindowHandle w, uint32_t wp, uint32_t lp) {
  return OnPointer(DecodePointer(PointerKind::kLButtonUp, w, wp, lp));
}
int Control::OnRButtonDown(WindowHandle w, uint32_t wp, uint32_t lp) {
  return OnPointer(DecodePointer(PointerKind::kRButtonDown, w, wp, lp));
}
int Control::OnRButtonUp(WindowHandle w, uint32_t wp, uint32_t lp) {
  return OnPointer(DecodePointer(PointerKind::kRButtonUp, w, wp, lp));
}
int Control::OnMouseMove(WindowHandle w, uint32_t wp, uint32_t lp) {
  return OnPointer(DecodePointer(PointerKind::kMove, w, wp, lp));
}
int Control::OnPointer(const PointerEvent& e) {
  switch (e.kind) {
    case PointerKind::kLButtonDown: return OnLeftPress(e);
    case PointerKind::kLButtonUp: return OnLeftRelease(e);
    case PointerKind::kLButtonDblClk: return OnLeftDoubleClick(e);
    case PointerKind::kRButtonDown: return OnRightPress(e);
    case PointerKind::kRButtonUp: return OnRightRelease(e);
    case PointerKind::kMove: return OnPointerMove(e);
  }
  return 0;
}
int Control::OnLeftPress(const PointerEvent&) { return 0; }
int Control::OnLeftRelease(const PointerEvent&) { return 0; }
int Control::OnLeftDoubleClick(const PointerEvent&) { return 0; }
int Control::OnRightPress(const PointerEvent&) { return 0; }
int Control::OnRightRelease(const PointerEvent&) { return 0; }
int Control::OnPointerMove(const PointerEvent&) { return 0; }
void Control::SetChildren(Control* const*, int) {}
Control* const* Control::GetChildren(int* count) const {
  if (count) *count = 0;
  return nullptr;
}
void Control::Expand() {}
void Control::Collapse() {}
int Control::OnTimer(WindowHandle, int, uint32_t) { return 0; }

// The caller must read windowBefore before changing the bounds. The union covers both places, so
// the old image is cleared as the new one is drawn.
void Control::RecomposeMoved(const base::Rect& windowBefore) {
  base::Rect after;
  GetWindowBounds(&after);
  RecomposeVisible(windowBefore.Union(after));
}

// With containers as parents the event climbs level by level, and the topmost one hands it to the
// router.
int Control::ForwardNotify(ControlEvent event, int32_t value) {
  if (parent) return parent->Notify(event, value);
  return Router().Route(Screen().MainWindow(), event, value);
}

}  // namespace ui
