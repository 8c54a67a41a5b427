#include "ui/control.h"

namespace ui {

CaptureService& CaptureService::Instance() {
  static CaptureService service;
  return service;
}

bool CaptureService::Take(const void* identity) {
  if (held_) return false;
  held_ = true;
  owner_ = identity;
  SystemCapture().Capture();
  return true;
}

void CaptureService::Release() {
  SystemCapture().Release();
  held_ = false;
  owner_ = nullptr;
}

Control::Control(const base::Rect& r) : bounds(r), identity(this) {}
Control::~Control() = default;

bool Control::HitTest(base::Point p) const { return bounds.Contains(p); }

bool Control::HasCapture() const {
  const CaptureService& c = CaptureService::Instance();
  return c.Held() && c.Owner() == identity;
}

bool Control::TakeCapture() { return CaptureService::Instance().Take(identity); }

bool Control::AcceptsMouse() const {
  const CaptureService& c = CaptureService::Instance();
  return !c.Held() || c.Owner() == identity;
}

void Control::DropCapture() {
  if (HasCapture()) CaptureService::Instance().Release();
}

void Control::Redraw() {
  base::Rect window;
  GetWindowBounds(&window);
  base::Rect visibleRect = window.Intersect(Screen().ScreenRect());
  if (!visibleRect.empty()) Screen().Recompose(visibleRect);
}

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

void Control::GetWindowBounds(base::Rect* out) const {
  *out = bounds;
  if (parent) {
    base::Rect outer;
    parent->GetWindowBounds(&outer);
    *out = out->Offset(outer.left, outer.top);
  }
}

void Control::GetBounds(base::Rect* out) const { *out = bounds; }
void Control::SetBounds(const base::Rect& r) { bounds = r; }
int32_t Control::GetValue() const { return 0; }
void Control::GetText(std::string* out) const { out->clear(); }
void Control::GetCoveredRect(base::Rect*) const {}
void Control::MoveTo(const base::Rect& r) { SetBounds(r); }
void Control::SetNotifyHandler(NotifyHandler) {}
int Control::Notify(ControlEvent, int32_t) { return 0; }
int Control::OnChar(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnLButtonDblClk(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnLButtonDown(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnLButtonUp(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnRButtonDown(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnRButtonUp(WindowHandle, uint32_t, uint32_t) { return 0; }
int Control::OnMouseMove(WindowHandle, uint32_t, uint32_t) { return 0; }
void Control::SetChildren(Control* const*, int) {}
Control* const* Control::GetChildren(int* count) const {
  if (count) *count = 0;
  return nullptr;
}
void Control::Expand() {}
void Control::Collapse() {}
int Control::OnTimer(WindowHandle, int, uint32_t) { return 0; }

int Control::ForwardNotify(ControlEvent event, int32_t value) {
  if (parent) return parent->Notify(event, value);
  return Router().Route(Screen().MainWindow(), event, value);
}

}  // namespace ui
