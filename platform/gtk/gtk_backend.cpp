#include "platform/gtk/gtk_backend.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "imaging/raster.h"
#include "platform/gtk/desktop_wallpaper.h"
#include "platform/gtk/keys.h"
#include "platform/gtk/present.h"
#include "platform/platform.h"

namespace platform::gtk {
namespace {

struct Win {
  WindowId id = kNoWindow;
  GtkWidget* widget = nullptr;
  GtkIMContext* im = nullptr;
  cairo_surface_t* surface = nullptr;  // what the window shows, client size, RGB24
  base::Rect rect;                           // client in screen coordinates
  ShowMode mode = ShowMode::Hidden;
  GdkWindowState state = GdkWindowState(0);
};

// Allocated per timer and owned by its GLib source, which deletes it when the source is removed.
struct TimerData {
  WindowId window;
  uint32_t timer;
};

// A straight-alpha RGBA pixbuf from a 32-bit raster (bytes B G R A).
GdkPixbuf* PixbufFromRaster(const imaging::Raster& r) {
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, r.width, r.height);
  guchar* px = gdk_pixbuf_get_pixels(pb);
  int stride = gdk_pixbuf_get_rowstride(pb);
  for (int y = 0; y < r.height; ++y) {
    const uint8_t* s = r.row(y);
    guchar* d = px + static_cast<size_t>(y) * stride;
    for (int x = 0; x < r.width; ++x, s += 4, d += 4) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = s[3];
    }
  }
  return pb;
}

class GtkBackend : public Backend {
 public:
  GtkBackend() : start_(g_get_monotonic_time()) {}
  ~GtkBackend() override;

  bool CreateNative(WindowId id, const WindowClass& cls, const std::string& title,
                    const base::Rect& rect) override;
  void DestroyNative(WindowId id) override;
  void Show(WindowId id, ShowMode mode) override;
  ShowMode State(WindowId id) override;
  void Move(WindowId id, const base::Rect& rect) override;
  base::Rect Bounds(WindowId id) override;
  void SetFullScreen(WindowId id, bool on, const base::Rect& rect) override;
  base::Size Screen() override;
  bool Composited() override { return gdk_screen_is_composited(gdk_screen_get_default()); }
  bool BeginMoveDrag(WindowId id, base::Point p) override;
  bool BeginResizeDrag(WindowId id, int zone, base::Point p) override;
  bool SetMinimumSize(WindowId id, base::Size s) override;
  void SetCaretRect(WindowId id, const base::Rect& r) override;
  void WaitForEvents() override { g_main_context_iteration(nullptr, TRUE); }
  void PollEvents() override;
  void Wake() override { g_main_context_wakeup(nullptr); }
  void StartTimer(WindowId id, uint32_t timer, uint32_t periodMs) override;
  void StopTimer(WindowId id, uint32_t timer) override;
  uint64_t Now() override { return static_cast<uint64_t>((g_get_monotonic_time() - start_) / 1000); }
  void Grab(WindowId id) override;
  void Ungrab() override;
  void ApplyCursor(WindowId id, const CursorSpec& spec) override;
  base::Point Pointer() override;
  void PresentRect(WindowId id, const imaging::Raster& back, const base::Rect& rect) override;
  bool CaptureScreen(imaging::Raster* out) override;
  bool OpenUri(const std::string& uri) override;
  std::string DesktopWallpaper() override;
  bool SetDesktopWallpaper(const std::string& path) override;
  bool PaintDesktop(imaging::Raster* out) override;

  Win* Find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
  }
  void SizeSurface(Win& w, int width, int height);

 private:
  GdkCursor* CursorFor(const CursorSpec& spec);

  gint64 start_;
  std::map<WindowId, Win> windows_;
  std::map<std::pair<WindowId, uint32_t>, guint> timers_;
  // Keyed by shape and resource name, since all resource cursors share one shape. Entries live
  // until the backend is destroyed.
  std::map<std::pair<int, std::string>, GdkCursor*> cursors_;
  // True only after a successful seat grab, so Ungrab does nothing when the grab was refused or
  // not attempted.
  bool grabbed_ = false;
};

// The one live backend, through which the plain C callbacks reach their window. CreateBackend sets
// it and the destructor clears it.
GtkBackend* self = nullptr;

// The callback data is the id itself packed into a pointer. A signal that arrives after the window
// has left the map finds null and is ignored, where a stored Win pointer would dangle.
Win* FromWidget(gpointer data) { return self ? self->Find(static_cast<WindowId>(GPOINTER_TO_UINT(data))) : nullptr; }

// ---- Signal handlers ------------------------------------------------------------

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  Win* w = FromWidget(data);
  // TRUE stops GTK from drawing anything further for this widget.
  if (!w || !w->surface) return TRUE;
  cairo_set_source_surface(cr, w->surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  return TRUE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer data) {
  Win* w = FromWidget(data);
  if (!w || (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE)) return TRUE;
  bool press = e->type == GDK_BUTTON_PRESS;
  uint32_t kind;
  if (e->button == 1) kind = press ? kLButtonDown : kLButtonUp;
  else if (e->button == 3) kind = press ? kRButtonDown : kRButtonUp;
  else return TRUE;
  uint32_t flags = FlagsFromState(e->state, press ? e->button : 0, press ? 0 : e->button);
  DeliverMouse(w->id, kind, base::Point{static_cast<int>(e->x), static_cast<int>(e->y)}, flags);
  return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer data) {
  Win* w = FromWidget(data);
  if (w)
    DeliverMouse(w->id, kMouseMove, base::Point{static_cast<int>(e->x), static_cast<int>(e->y)},
                 FlagsFromState(e->state, 0, 0));
  return TRUE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer data) {
  Win* w = FromWidget(data);
  if (!w) return FALSE;
  bool press = e->type == GDK_KEY_PRESS;
  uint32_t code = KeyCodeFromKeyval(e->keyval);
  // The key message goes out before the input method sees the key, so kKeyDown precedes the text
  // it produces. A key without a code still reaches the input method, which may turn it into text.
  if (code != kKeyNone) DeliverKey(w->id, press ? kKeyDown : kKeyUp, code, FlagsFromState(e->state, 0, 0));
  bool taken = gtk_im_context_filter_keypress(w->im, e);
  // Keys the input method leaves alone still type their control character.
  if (press && !taken &&
      (code == kKeyEnter || code == kKeyBackspace || code == kKeyEscape || code == kKeyTab))
    DeliverText(w->id, std::string(1, static_cast<char>(code)));
  return TRUE;
}

void OnCommit(GtkIMContext*, gchar* text, gpointer data) {
  Win* w = FromWidget(data);
  if (w && text) DeliverText(w->id, text);
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  if (Win* w = FromWidget(data)) DeliverClose(w->id);
  return TRUE;  // the program decides whether the window goes
}

gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, gpointer data) {
  Win* w = FromWidget(data);
  if (!w) return FALSE;
  w->rect = base::Rect{e->x, e->y, e->x + e->width, e->y + e->height};
  if (!w->surface || cairo_image_surface_get_width(w->surface) != e->width ||
      cairo_image_surface_get_height(w->surface) != e->height) {
    self->SizeSurface(*w, e->width, e->height);
    DeliverResized(w->id, base::Size{e->width, e->height});
  }
  return FALSE;
}

gboolean OnState(GtkWidget*, GdkEventWindowState* e, gpointer data) {
  Win* w = FromWidget(data);
  if (!w) return FALSE;
  w->state = e->new_window_state;
  // Iconified is tested first, so a maximised window that is minimised counts as Minimised.
  // Without either flag only Minimised falls back to Normal; Maximised is kept, as Show also
  // records it where no window manager sets the flag.
  if (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) w->mode = ShowMode::Minimised;
  else if (e->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) w->mode = ShowMode::Maximised;
  else if (w->mode == ShowMode::Minimised) w->mode = ShowMode::Normal;
  return FALSE;
}

gboolean OnGrabBroken(GtkWidget*, GdkEvent*, gpointer) {
  DeliverCaptureBroken();
  return FALSE;
}

gboolean OnFocus(GtkWidget*, GdkEventFocus* e, gpointer data) {
  Win* w = FromWidget(data);
  if (w) e->in ? gtk_im_context_focus_in(w->im) : gtk_im_context_focus_out(w->im);
  return FALSE;
}

// Files dropped from a file manager arrive as a URI list; local files only.
void OnDragData(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                guint time, gpointer id) {
  std::vector<std::string> paths;
  if (gchar** uris = gtk_selection_data_get_uris(data)) {
    for (gchar** u = uris; *u; ++u)
      if (gchar* path = g_filename_from_uri(*u, nullptr, nullptr)) {
        paths.push_back(path);
        g_free(path);
      }
    g_strfreev(uris);
  }
  gtk_drag_finish(context, !paths.empty(), FALSE, time);
  DeliverDroppedFiles(static_cast<WindowId>(GPOINTER_TO_UINT(id)), paths);
}

void OnRealize(GtkWidget* widget, gpointer data) {
  // The input method needs the GDK window, which does not exist before the widget is realized.
  if (Win* w = FromWidget(data)) gtk_im_context_set_client_window(w->im, gtk_widget_get_window(widget));
}

gboolean OnTimer(gpointer data) {
  auto* t = static_cast<TimerData*>(data);
  DeliverTimer(t->window, t->timer);
  // Keeps the source repeating until StopTimer, DestroyNative or the destructor removes it.
  return G_SOURCE_CONTINUE;
}

// ---- Windows ---------------------------------------------------------------------

GtkBackend::~GtkBackend() {
  // Timers go first because the loop at the end dispatches whatever is still pending, and no tick
  // should be delivered by then.
  for (auto& [key, source] : timers_) g_source_remove(source);
  for (auto& [id, w] : windows_) {
    if (w.surface) cairo_surface_destroy(w.surface);
    g_object_unref(w.im);
    gtk_widget_destroy(w.widget);
  }
  for (auto& [key, c] : cursors_)
    if (c) g_object_unref(c);
  if (grabbed_) gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  // Cleared last, after which CreateBackend will agree to make another backend.
  self = nullptr;
}

void GtkBackend::SizeSurface(Win& w, int width, int height) {
  // The lower bound of 1 keeps cairo from returning an error surface for a negative size, and
  // leaves no empty surface to handle.
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
  cairo_t* cr = cairo_create(fresh);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // The old picture is laid over black at the top left, so the window shows something sensible
  // until the program repaints. Growing from 400 to 500 pixels wide adds a black strip of 100 at
  // the right; shrinking cuts the overhang off.
  if (w.surface) {
    cairo_set_source_surface(cr, w.surface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(w.surface);
  }
  cairo_destroy(cr);
  w.surface = fresh;
}

bool GtkBackend::CreateNative(WindowId id, const WindowClass& cls, const std::string& title,
                              const base::Rect& rect) {
  if (!imaging::RasterSizeAllowed(rect.width(), rect.height())) return false;
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!widget) return false;
  Win& w = windows_[id];
  w.id = id;
  w.widget = widget;
  w.rect = rect;
  w.im = gtk_im_multicontext_new();
  SizeSurface(w, rect.width(), rect.height());
  GtkWindow* win = GTK_WINDOW(widget);
  gtk_window_set_title(win, title.c_str());
  gtk_window_set_decorated(win, FALSE);
  gtk_window_set_keep_above(win, cls.keepAbove);
  gtk_widget_set_app_paintable(widget, TRUE);
  gtk_window_set_default_size(win, rect.width(), rect.height());
  gtk_window_move(win, rect.left, rect.top);
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_STRUCTURE_MASK |
                                    GDK_FOCUS_CHANGE_MASK);
  gpointer data = GUINT_TO_POINTER(id);
  g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), data);
  g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButton), data);
  g_signal_connect(widget, "button-release-event", G_CALLBACK(OnButton), data);
  g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMotion), data);
  g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKey), data);
  g_signal_connect(widget, "key-release-event", G_CALLBACK(OnKey), data);
  g_signal_connect(widget, "delete-event", G_CALLBACK(OnDelete), data);
  g_signal_connect(widget, "configure-event", G_CALLBACK(OnConfigure), data);
  g_signal_connect(widget, "window-state-event", G_CALLBACK(OnState), data);
  g_signal_connect(widget, "grab-broken-event", G_CALLBACK(OnGrabBroken), data);
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocus), data);
  g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocus), data);
  g_signal_connect(widget, "realize", G_CALLBACK(OnRealize), data);
  gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(widget);
  g_signal_connect(widget, "drag-data-received", G_CALLBACK(OnDragData), data);
  g_signal_connect(w.im, "commit", G_CALLBACK(OnCommit), data);
  gtk_widget_realize(widget);
  return true;
}

void GtkBackend::DestroyNative(WindowId id) {
  // Removes the window's timers first, so none can tick for an id that is gone. Removing a source
  // also deletes its TimerData.
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->first.first == id) {
      g_source_remove(it->second);
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  // The record leaves the map before the widget is destroyed, so signals raised by the destruction
  // find no window. The copy keeps the pointers that still have to be released.
  Win w = it->second;
  windows_.erase(it);
  // Detaches the input method while the GDK window still exists.
  gtk_im_context_set_client_window(w.im, nullptr);
  g_object_unref(w.im);
  gtk_widget_destroy(w.widget);
  if (w.surface) cairo_surface_destroy(w.surface);
}

void GtkBackend::Show(WindowId id, ShowMode mode) {
  Win* w = Find(id);
  if (!w) return;
  GtkWindow* win = GTK_WINDOW(w->widget);
  switch (mode) {
    case ShowMode::Hidden: gtk_widget_hide(w->widget); break;
    case ShowMode::Normal:
      gtk_widget_show(w->widget);
      gtk_window_present(win);
      break;
    case ShowMode::Maximised: {
      // Without a window manager maximising does nothing: cover the screen ourselves.
      base::Size s = Screen();
      Move(id, base::Rect{0, 0, s.width, s.height});
      gtk_window_maximize(win);
      gtk_widget_show(w->widget);
      gtk_window_present(win);
      break;
    }
    case ShowMode::Minimised: gtk_window_iconify(win); break;
  }
  w->mode = mode;
}

ShowMode GtkBackend::State(WindowId id) {
  Win* w = Find(id);
  return w ? w->mode : ShowMode::Hidden;
}

void GtkBackend::Move(WindowId id, const base::Rect& rect) {
  Win* w = Find(id);
  if (!w) return;
  GtkWindow* win = GTK_WINDOW(w->widget);
  gtk_window_move(win, rect.left, rect.top);
  gtk_window_resize(win, rect.width(), rect.height());
  w->rect = rect;  // the configure event confirms it (or reports what the desktop allowed)
  SizeSurface(*w, rect.width(), rect.height());
}

base::Rect GtkBackend::Bounds(WindowId id) {
  Win* w = Find(id);
  return w ? w->rect : base::Rect{};
}

void GtkBackend::SetFullScreen(WindowId id, bool on, const base::Rect& rect) {
  Win* w = Find(id);
  if (!w) return;
  if (on) gtk_window_fullscreen(GTK_WINDOW(w->widget));
  else gtk_window_unfullscreen(GTK_WINDOW(w->widget));
  Move(id, rect);
}

base::Size GtkBackend::Screen() {
  GdkDisplay* d = gdk_display_get_default();
  GdkMonitor* m = gdk_display_get_primary_monitor(d);
  if (!m) m = gdk_display_get_monitor(d, 0);
  if (!m) return base::Size{};
  GdkRectangle g;
  gdk_monitor_get_geometry(m, &g);
  return base::Size{g.width, g.height};
}

bool GtkBackend::BeginMoveDrag(WindowId id, base::Point p) {
  Win* w = Find(id);
  if (!w) return false;
  gtk_window_begin_move_drag(GTK_WINDOW(w->widget), 1, p.x, p.y, gtk_get_current_event_time());
  return true;
}

bool GtkBackend::BeginResizeDrag(WindowId id, int zone, base::Point p) {
  static const GdkWindowEdge edges[] = {GDK_WINDOW_EDGE_NORTH_WEST, GDK_WINDOW_EDGE_NORTH_EAST,
                                        GDK_WINDOW_EDGE_SOUTH_WEST, GDK_WINDOW_EDGE_SOUTH_EAST,
                                        GDK_WINDOW_EDGE_NORTH,      GDK_WINDOW_EDGE_SOUTH,
                                        GDK_WINDOW_EDGE_WEST,       GDK_WINDOW_EDGE_EAST};
  Win* w = Find(id);
  if (!w) return false;
  gtk_window_begin_resize_drag(GTK_WINDOW(w->widget), edges[zone - 1], 1, p.x, p.y, gtk_get_current_event_time());
  return true;
}

bool GtkBackend::SetMinimumSize(WindowId id, base::Size s) {
  Win* w = Find(id);
  if (!w) return false;
  GdkGeometry g{};
  g.min_width = s.width;
  g.min_height = s.height;
  gtk_window_set_geometry_hints(GTK_WINDOW(w->widget), nullptr, &g, GDK_HINT_MIN_SIZE);
  return true;
}

void GtkBackend::SetCaretRect(WindowId id, const base::Rect& r) {
  Win* w = Find(id);
  if (!w) return;
  GdkRectangle area{r.left, r.top, r.width(), r.height()};
  gtk_im_context_set_cursor_location(w->im, &area);
}

// ---- Events and timers --------------------------------------------------------------

void GtkBackend::PollEvents() {
  // Bounded, so a flood of native events cannot starve the program's queue.
  for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

void GtkBackend::StartTimer(WindowId id, uint32_t timer, uint32_t periodMs) {
  // Without this the old source would keep ticking, and its id would be lost when the map entry is
  // overwritten below.
  StopTimer(id, timer);
  auto* data = new TimerData{id, timer};
  // The last argument deletes data when the source goes away, so StopTimer and the destructor only
  // have to remove the source.
  guint source = g_timeout_add_full(G_PRIORITY_DEFAULT, periodMs, OnTimer, data,
                                    [](gpointer p) { delete static_cast<TimerData*>(p); });
  timers_[{id, timer}] = source;
}

void GtkBackend::StopTimer(WindowId id, uint32_t timer) {
  auto it = timers_.find({id, timer});
  if (it == timers_.end()) return;
  g_source_remove(it->second);
  timers_.erase(it);
}

// ---- Capture and cursors --------------------------------------------------------------

void GtkBackend::Grab(WindowId id) {
  Win* w = Find(id);
  GdkWindow* gw = w ? gtk_widget_get_window(w->widget) : nullptr;
  if (!gw || !gdk_window_is_viewable(gw)) return;  // nothing on screen to grab for
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  // TRUE lets events over the program's other windows arrive at those windows as usual;
  // DeliverMouse then routes them to the capture owner. The result decides whether Ungrab has
  // anything to release.
  grabbed_ = gdk_seat_grab(seat, gw, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr, nullptr, nullptr,
                           nullptr) == GDK_GRAB_SUCCESS;
}

void GtkBackend::Ungrab() {
  if (!grabbed_) return;
  gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
  grabbed_ = false;
}

GdkCursor* GtkBackend::CursorFor(const CursorSpec& spec) {
  // The cache also remembers fallbacks: a resource that failed to load is stored with the arrow,
  // so its files are not read again each time the cursor is applied.
  auto key = std::make_pair(static_cast<int>(spec.shape), spec.resource);
  auto it = cursors_.find(key);
  if (it != cursors_.end()) return it->second;
  GdkDisplay* d = gdk_display_get_default();
  GdkCursor* c = nullptr;
  const char* name = nullptr;
  GdkCursorType fallback = GDK_LEFT_PTR;
  switch (spec.shape) {
    case CursorShape::None: c = gdk_cursor_new_for_display(d, GDK_BLANK_CURSOR); break;
    case CursorShape::Arrow: name = "default"; break;
    case CursorShape::Wait: name = "wait"; fallback = GDK_WATCH; break;
    case CursorShape::Move: name = "move"; fallback = GDK_FLEUR; break;
    case CursorShape::Cross: name = "crosshair"; fallback = GDK_CROSSHAIR; break;
    case CursorShape::Text: name = "text"; fallback = GDK_XTERM; break;
    case CursorShape::SizeNWSE: name = "nwse-resize"; fallback = GDK_BOTTOM_RIGHT_CORNER; break;
    case CursorShape::SizeNESW: name = "nesw-resize"; fallback = GDK_BOTTOM_LEFT_CORNER; break;
    case CursorShape::SizeNS: name = "ns-resize"; fallback = GDK_SB_V_DOUBLE_ARROW; break;
    case CursorShape::SizeWE: name = "ew-resize"; fallback = GDK_SB_H_DOUBLE_ARROW; break;
    case CursorShape::Forbidden: name = "not-allowed"; fallback = GDK_X_CURSOR; break;
    // If loading fails, c and name both stay null, and the code below the switch picks the default
    // arrow.
    case CursorShape::Resource: {
      ResourceCursor rc;
      if (LoadResourceCursor(spec.resource, &rc)) {
        GdkPixbuf* pb = PixbufFromRaster(*rc.image);
        c = gdk_cursor_new_from_pixbuf(d, pb, rc.hotX, rc.hotY);
        g_object_unref(pb);
      }
      break;
    }
  }
  // Tries the cursor theme first; a theme without that name gives null, and the built-in cursor
  // type is used instead.
  if (!c && name) c = gdk_cursor_new_from_name(d, name);
  if (!c) c = gdk_cursor_new_for_display(d, fallback);
  // The cache holds the only reference taken here, so callers must not release the returned
  // cursor.
  cursors_[key] = c;
  return c;
}

void GtkBackend::ApplyCursor(WindowId id, const CursorSpec& spec) {
  Win* w = Find(id);
  GdkWindow* gw = w ? gtk_widget_get_window(w->widget) : nullptr;
  if (gw) gdk_window_set_cursor(gw, CursorFor(spec));
}

base::Point GtkBackend::Pointer() {
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return base::Point{};
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return base::Point{x, y};
}

// ---- Present and services -------------------------------------------------------------

void GtkBackend::PresentRect(WindowId id, const imaging::Raster& back, const base::Rect& rect) {
  Win* w = Find(id);
  if (!w || !w->surface) return;
  cairo_surface_flush(w->surface);
  base::Rect r = rect.Intersect(base::Rect{0, 0, cairo_image_surface_get_width(w->surface),
                                cairo_image_surface_get_height(w->surface)});
  if (r.empty()) return;
  CopyToSurface(back, r, cairo_image_surface_get_data(w->surface), cairo_image_surface_get_stride(w->surface));
  cairo_surface_mark_dirty_rectangle(w->surface, r.left, r.top, r.width(), r.height());
  gtk_widget_queue_draw_area(w->widget, r.left, r.top, r.width(), r.height());
}

bool GtkBackend::CaptureScreen(imaging::Raster* out) {
  GdkWindow* root = gdk_get_default_root_window();
  int w = root ? std::min(out->width, gdk_window_get_width(root)) : 0;
  int h = root ? std::min(out->height, gdk_window_get_height(root)) : 0;
  GdkPixbuf* pb = w > 0 && h > 0 ? gdk_pixbuf_get_from_window(root, 0, 0, w, h) : nullptr;
  if (!pb) {  // no root window to read (Wayland): the wallpaper stands in for the desktop
    PaintWallpaperScreen(out);
    return true;
  }
  int channels = gdk_pixbuf_get_n_channels(pb), stride = gdk_pixbuf_get_rowstride(pb);
  const guchar* px = gdk_pixbuf_get_pixels(pb);
  for (int y = 0; y < out->height; ++y)
    std::memset(out->row(y), 0, static_cast<size_t>(out->rowBytes));
  for (int y = 0; y < h; ++y) {
    const guchar* s = px + static_cast<size_t>(y) * stride;
    uint8_t* d = out->row(y);
    for (int x = 0; x < w; ++x, s += channels, d += 3) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
  }
  g_object_unref(pb);
  return true;
}

std::string GtkBackend::DesktopWallpaper() {
  std::vector<std::string> found = WallpaperCandidates();
  return found.empty() ? "" : found.front();
}

bool GtkBackend::SetDesktopWallpaper(const std::string& path) { return SetWallpaperFile(path); }

bool GtkBackend::PaintDesktop(imaging::Raster* out) {
  PaintWallpaperScreen(out);
  return true;
}

bool GtkBackend::OpenUri(const std::string& uri) {
  // An absolute file path is turned into its file URI.
  std::string target = uri;
  if (uri[0] == '/') {
    // Also escapes characters a URI cannot hold, so a space in the path becomes %20. It gives null
    // for a path it cannot convert, and nothing is opened.
    gchar* fileUri = g_filename_to_uri(uri.c_str(), nullptr, nullptr);
    if (!fileUri) return false;
    target = fileUri;
    g_free(fileUri);
  }
  GError* error = nullptr;
  gboolean ok = gtk_show_uri_on_window(nullptr, target.c_str(), GDK_CURRENT_TIME, &error);
  if (error) g_error_free(error);
  return ok;
}

}  // namespace

GtkWindow* NativeWindow(WindowId id) {
  Win* w = self ? self->Find(id) : nullptr;
  return w && w->widget ? GTK_WINDOW(w->widget) : nullptr;
}

std::unique_ptr<Backend> CreateBackend() {
  // Refuses a second backend while one lives, as the callbacks know only one self. gtk_init_check
  // reports a missing display by returning false, where gtk_init would end the program.
  if (self || !gtk_init_check(nullptr, nullptr)) return nullptr;
  auto backend = std::make_unique<GtkBackend>();
  self = backend.get();
  return backend;
}

bool Install() {
  auto backend = CreateBackend();
  if (!backend || !platform::Install(std::move(backend))) return false;
  gint time = 400, distance = 5;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, "gtk-double-click-distance",
               &distance, nullptr);
  SetDoubleClickLimits(static_cast<uint32_t>(time), distance);
  InstallSystemDialogs();
  InstallFolderChooser();
  return true;
}

}  // namespace platform::gtk
