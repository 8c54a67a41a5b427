// The platform layer the program calls: windows, the message queue and
// loops, timers, mouse capture, cursors, presenting the back buffer and a few
// desktop services. One backend is installed at a time (gtk/ for the desktop,
// headless/ for tests). Everything except PostMessage, SendMessageAndWait,
// Wake and TickCount belongs to the main thread (the one that called Install).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cursors.h"
#include "platform/message.h"
#include "platform/screen_lock.h"
#include "platform/types.h"

namespace imaging {
struct Raster;
}  // namespace imaging

namespace platform {

class Backend;

// Installs the backend (the calling thread becomes the main thread) and
// removes it again; Uninstall destroys every window that is left.
bool Install(std::unique_ptr<Backend> backend);
void Uninstall();
bool Installed();
Backend* CurrentBackend();

// ---- Window classes and windows -------------------------------------------
bool RegisterWindowClass(const WindowClass& windowClass);  // false for a duplicate or empty name
// A borderless top-level window at rect (screen coordinates, outer = client).
// Sends kCreate before returning; returns kNoWindow when the class is unknown,
// the native window fails, or kCreate answered -1. The window starts hidden.
WindowId CreateWindow(const std::string& className, const std::string& title, const base::Rect& rect);
bool DestroyWindow(WindowId window);  // sends kDestroy, drops its timers, capture and queued messages
bool IsWindow(WindowId window);
bool ShowWindow(WindowId window, ShowMode mode);
ShowMode WindowShowMode(WindowId window);
// Moves and resizes (screen coordinates); repaint asks for a kPaint of the whole client.
bool MoveWindow(WindowId window, const base::Rect& rect, bool repaint = true);
base::Rect WindowRect(WindowId window);    // screen coordinates
base::Size ClientSize(WindowId window);
base::Point ClientToScreen(WindowId window, base::Point p);
base::Point ScreenToClient(WindowId window, base::Point p);
// Full screen on: remembers the window rectangle and covers the screen; off:
// returns to the remembered rectangle.
bool SetFullScreen(WindowId window, bool on);
bool IsFullScreen(WindowId window);
base::Size ScreenSize();
bool IsComposited();  // whether the screen is composited
// Window-manager moves and resizes started from a press (the caption strip,
// the borders); zone is the border zone 1..8 of the main window (1 top-left,
// 2 top-right, 3 bottom-left, 4 bottom-right, 5 top, 6 bottom, 7 left, 8 right).
bool BeginMoveDrag(WindowId window, base::Point screenPoint);
bool BeginResizeDrag(WindowId window, int zone, base::Point screenPoint);
bool SetMinimumSize(WindowId window, base::Size size);

// Where typed text goes (client coordinates), so an input method can place
// its candidate window next to it.
void SetCaretRect(WindowId window, const base::Rect& rect);

// Marks part of the client (none = all of it) as needing a kPaint; pending
// paints merge and arrive when no other message is queued.
void InvalidateRect(WindowId window, const base::Rect* rect = nullptr);

// ---- Messages and loops -----------------------------------------------------
// Any thread. False when the window does not exist.
bool PostMessage(WindowId window, uint32_t kind, uintptr_t wParam = 0, intptr_t lParam = 0);
// Dispatches at once on the main thread; from other threads queues the
// message and blocks until the procedure acknowledges it (ReplyMessage or the
// end of its handling). timeoutMs < 0 waits for ever. False when the window
// goes, the wait times out, or the message is dropped.
bool SendMessageAndWait(WindowId window, uint32_t kind, uintptr_t wParam, intptr_t lParam,
                        int timeoutMs = -1, intptr_t* result = nullptr);
// Releases every thread waiting in SendMessageAndWait for the window (all
// windows for none), their calls returning false; the messages stay queued
// and are handled as posted ones. Call it before joining a worker that may be
// waiting for the main thread.
void ReleaseWaitingSenders(WindowId window = kNoWindow);
// Inside the handling of a sent message: releases the waiting sender now.
void ReplyMessage(intptr_t result = 0);
// Calls the window's procedure directly (main thread).
intptr_t SendMessage(WindowId window, uint32_t kind, uintptr_t wParam = 0, intptr_t lParam = 0);
// Waits for the next message; false (with *out = the kQuit message) once quit was posted.
bool GetMessage(Message* out);
// The next message if one is ready, without waiting.
bool PeekMessage(Message* out);
intptr_t DispatchMessage(const Message& message);
// What a procedure does with messages it does not handle (kClose destroys).
intptr_t DefaultWindowProc(const Message& message);
// Runs until quit; each message goes first to hook (true = consumed). Returns the exit value.
int RunMessageLoop(const std::function<bool(const Message&)>& hook = {});
// Runs nested until keepRunning() is false (true) or quit arrives (false; the
// quit stays posted so the outer loop ends too). A flag cleared from another
// thread must be followed by a post or Wake(). The loop also runs the
// desktop's own events, so a toolkit dialog shown with it (instead of a
// blocking run call) keeps the program's messages and timers flowing.
bool RunNestedLoop(const std::function<bool()>& keepRunning);
bool RunNestedLoop(const std::atomic<bool>& running);
void PostQuitMessage(int exitValue);
void Wake();  // any thread: lets a waiting loop look at its flag again

// ---- Timers -----------------------------------------------------------------
// Keyed by (window, id); setting an id again replaces it; periodMs >= 1.
bool SetTimer(WindowId window, uint32_t id, uint32_t periodMs);
bool KillTimer(WindowId window, uint32_t id);

// ---- Mouse capture and cursors ------------------------------------------------
// While captured, every mouse message goes to that window (positions may lie
// outside it), including from outside the program's windows.
WindowId SetCapture(WindowId window);  // returns the previous owner
void ReleaseCapture();
WindowId GetCapture();
bool SetCursor(WindowId window, int cursorId);   // by the cursor id table
bool SetCursorShape(WindowId window, const CursorSpec& spec);
CursorSpec CurrentCursor(WindowId window);
base::Point CursorPosition();  // screen coordinates

// ---- Present ----------------------------------------------------------------
// The screen lock held around every copy to a window (3000 ms wait).
ScreenMutex& ScreenLock();
constexpr std::chrono::milliseconds kScreenLockWait{3000};
// Copies rect (client coordinates; none = all) of a 24-bit back buffer of the
// client's size into the window. False when skipped: not the main thread, no window, a raster that
// is not 24-bit, an empty clip or the screen lock not taken within 3000 ms.
bool Present(WindowId window, const imaging::Raster& backBuffer, const base::Rect* rect = nullptr);
// The screen behind the program's windows, into a 24-bit raster of the screen size.
bool CaptureScreen(imaging::Raster* out);
// The desktop as it shows without windows (its wallpaper), into a 24-bit raster.
bool PaintDesktop(imaging::Raster* out);
// The file the desktop shows as its wallpaper, "" when none is known.
std::string DesktopWallpaper();
// Points the running desktop's wallpaper setting at path (an absolute file).
bool SetDesktopWallpaper(const std::string& path);

// ---- Services ------------------------------------------------------------------
uint64_t TickCount();          // milliseconds since Install
std::string SystemTempFolder();
// Opens a URI (or an absolute file path) with the desktop's default handler.
bool OpenUri(const std::string& uri);
// The files of the last drop on a window (kFilesDropped), handed over once.
std::vector<std::string> TakeDroppedFiles();

}  // namespace platform
