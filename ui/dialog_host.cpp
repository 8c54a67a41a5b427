/*
 * Keeps the single open dialog panel and connects it to the main screen as a screen mode.
 * ShowDialogPanel creates the panel and CloseDialogPanel destroys it; between the two, the mode
 * passes messages to DialogHostInput and paint requests to PaintDialogPanel. All of them work on
 * one shared host record, whose panel pointer and count change together.
 */
#include "ui/dialog_host.h"

#include <algorithm>

namespace ui {

namespace {

struct DialogHost {
  PopupPanel* panel = nullptr;
  int count = 0;
};
DialogHost& Host() {
  static DialogHost host;
  return host;
}

}  // namespace

bool ShowDialogPanel(const base::Rect& bounds, const base::Rect& dragStrip, const std::string& skinPath,
                     Control* const* children, int count, PanelHandler handler, int kind) {
  DialogHost& host = Host();
  // On refusal the children have not been touched and still belong to the caller.
  if (host.panel) return false;
  PopupPanel* panel = skinPath.empty()
                          ? new PopupPanel(bounds, dragStrip, kDialogBodyColour,
                                           kDialogTitleColour, kDialogOpacity, kind)
                          : new PopupPanel(bounds, dragStrip, skinPath);
  panel->SetChildren(children, count);
  ++host.count;
  panel->SetPanelHandler(handler);
  host.panel = panel;
  RecomposeVisible(panel->bounds);
  return true;
}

void CloseDialogPanel() {
  DialogHost& host = Host();
  if (host.count == 0 || !host.panel) return;
  // The bounds are copied because the panel is gone by the time its area is recomposed. The host's
  // pointer is cleared before that too, so that painting does not reach a deleted panel.
  base::Rect r = host.panel->bounds;
  host.panel->SetChildren(nullptr, 0);
  host.count = std::max(0, host.count - 1);
  delete host.panel;
  host.panel = nullptr;
  RecomposeVisible(r);
}

PopupPanel* OpenDialogPanel() { return Host().panel; }
int OpenDialogPanelCount() { return Host().count; }

void PaintDialogPanel(imaging::Raster* target, const base::Rect& dirty) {
  PopupPanel* panel = Host().panel;
  if (!panel) return;
  base::Rect clip = dirty.Intersect(panel->bounds);
  if (clip.empty()) return;
  panel->Paint(target, base::Point{panel->bounds.left, panel->bounds.top}, clip);
}

bool DialogHostInput(const platform::Message& m) {
  DialogHost& host = Host();
  PopupPanel* panel = host.panel;
  if (host.count == 0 || !panel) return false;
  if (m.kind == platform::kChar) {
    if (m.wParam == '\r' || m.wParam == '\n') {
      // The id itself serves as the event word: 370 leaves the high 16 bits zero, so the panel
      // sees event code 0, a click, with id 370.
      panel->Notify(kDialogEnter, 0);
      return true;
    }
    if (m.wParam == platform::kKeyEscape) {
      panel->Notify(kDialogEscape, 0);
      return true;
    }
    // Other characters count as not handled and are left to the caller.
    return false;
  }
  if (m.kind == platform::kKeyDown)
    return panel->OnKeyDown(Screen().MainWindow(), static_cast<uint32_t>(m.wParam),
                            static_cast<uint32_t>(m.lParam)) != 0;
  PointerEvent e;
  if (!DecodePointerMessage(m, Screen().MainWindow(), &e)) return false;
  switch (e.kind) {
    case PointerKind::kMove:
      // Moves are consumed even when no control wants them, so the screen beneath does not react;
      // the pointer shape then goes back to normal.
      if (!panel->OnPointer(e)) Pointer().SetPointer(kNormalPointer);
      return true;
    case PointerKind::kLButtonDown:
      if (!panel->OnPointer(e)) Sound().Play(kUnhandledClickSound, e.at.x);
      return true;
    case PointerKind::kLButtonUp:
      // The panel may close itself while handling the release.
      if (!panel->OnPointer(e) && Host().panel == panel) panel->Notify(0, 0);
      return true;
    case PointerKind::kRButtonDown:
    case PointerKind::kRButtonUp:
      // Right clicks are swallowed without being shown to the panel.
      return true;
    default:
      // A left double click ends here and is reported as not handled.
      return false;
  }
}

namespace {

struct HostMode : ScreenMode {
  bool Active() const override { return Host().count > 0 && Host().panel; }
  bool OnMessage(const platform::Message& m) override { return DialogHostInput(m); }
  void Paint(imaging::Raster* target, const base::Rect& dirty) override {
    PaintDialogPanel(target, dirty);
  }
};

}  // namespace

ScreenMode& DialogHostMode() {
  static HostMode mode;
  return mode;
}

}  // namespace ui
