/*
 * Ties the open picture windows to the framing session, the canvas input and the save questions.
 * Keys become command ids sent through the command chain, while mouse messages either raise a
 * window, drag it by its title or reach the canvas input through Mapping, which relates canvas
 * pixels to the front window's view. Most operations act on the front window and then recompose
 * just the screen area they touched. Picture changes come back through RefreshCanvas, for which
 * this object is the registered observer from construction to destruction.
 */
#include "canvas/editing_screen.h"

#include <algorithm>

#include "base/paths.h"
#include "base/recent_files.h"
#include "canvas/photo_files.h"
#include "imaging/codecs/image_format.h"
#include "picture/layered_file.h"
#include "ui/command_chain.h"
#include "ui/command_ids.h"
#include "ui/control.h"
#include "ui/services.h"

namespace canvas {

namespace {

constexpr int kPlacementLeft = 12, kPlacementTop = 86;
constexpr int kPlacementRightMargin = 64, kPlacementBottomMargin = 176;
constexpr int kCascade = 24;

// The opened file goes to the top of the recent-file list.
void RememberRecent(const std::string& path) {
  base::RecentFile file;
  base::SplitPath(path, &file.folder, &file.name);
  auto& list = base::RecentFiles();
  // An earlier entry with the same folder and name goes first, so reopening a file moves it to the
  // top instead of listing it twice.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const base::RecentFile& f) {
                              return f.folder == file.folder && f.name == file.name;
                            }),
             list.end());
  list.insert(list.begin(), file);
  // Trimmed after the insertion, so it is the oldest entry that falls off a full list.
  if (list.size() > base::kMaxRecentFiles) list.resize(base::kMaxRecentFiles);
  base::SaveRecentFiles();
}

bool Ctrl(const platform::Message& m) { return (m.lParam & platform::kFlagControl) != 0; }
bool Shift(const platform::Message& m) { return (m.lParam & platform::kFlagShift) != 0; }

}  // namespace

EditingScreen::EditingScreen(picture::FramingSession& session, FramingScreen& framing)
    : session_(session), framing_(framing), input_(session, *this) {
  picture::SetPictureObserver(this);
  // window_ is read when the callback runs, so SetWindow may be called after construction.
  input_.openPhoto = [this] { OpenPhoto(session_, window_); };
  windows_.onActivate = [](ui::PictureWindow*) { ui::Screen().Recompose(ui::Screen().ScreenRect()); };
}

EditingScreen::~EditingScreen() {
  session_.Rebuilds().StopAll();
  // Cleared before the closes below, so that no activation during teardown recomposes the screen.
  // Those closes pass a null question, so nobody is asked to save here; callers wanting the
  // questions run CloseAll beforehand.
  windows_.onActivate = nullptr;
  while (windows_.size()) windows_.Close(windows_.Front(), nullptr);
  // The framing screen takes the observer role back, since this object is about to go.
  picture::SetPictureObserver(&framing_);
}

SaveAsker& EditingScreen::asker() const { return asker_ ? *asker_ : ProgramSaveAsker(window_); }

// Each new window starts 24 pixels further right and down, beginning again after six. With a
// client of 1024 by 768 and two windows open, the offset is 48 and the result is left 60, top 134,
// right 960, bottom 592; the right and bottom edges do not shift, so later windows are smaller.
base::Rect EditingScreen::Placement() const {
  const int offset = kCascade * static_cast<int>(windows_.size() % 6);
  return base::Rect{kPlacementLeft + offset, kPlacementTop + offset,
                    client_.width - kPlacementRightMargin, client_.height - kPlacementBottomMargin};
}

ui::PictureWindow* EditingScreen::Show(picture::Picture* picture) {
  ui::PictureWindow* w = windows_.Open(picture, Placement());
  // Fit comes before the recompose because the bounds are read after it.
  w->Fit();
  ui::Screen().Recompose(w->bounds());
  return w;
}

// Tries the start file in three ways. A layered picture that loads ends the matter; if it fails,
// control falls through to the framing build. An image is held back and the build gets an empty
// start file, and any other path goes to the build as it is.
bool EditingScreen::Start(const std::string& startFile, const std::string& previousFrame,
                          base::Size client) {
  client_ = client;
  framing_.Relayout(client);
  if (!startFile.empty() && picture::IsLayeredPicturePath(startFile) && OpenFile(startFile))
    return true;
  codecs::ImageFormat format;
  const bool image = !startFile.empty() && codecs::FormatFromPath(startFile, &format);
  if (!framing_.Build(image ? std::string() : startFile, previousFrame, client)) return false;
  Show(framing_.ReleasePicture());
  // The photo needs a picture to go into, so it follows Show. Its result is not passed on: with an
  // unreadable photo the framed picture is still open and Start succeeds.
  if (image) OpenPhotoFile(session_, startFile);
  return true;
}

bool EditingScreen::OpenFile(const std::string& path) {
  if (picture::IsLayeredPicturePath(path)) {
    session_.Rebuilds().StopAll();
    picture::Picture* p = picture::LoadLayeredPicture(path);
    if (!p) return false;
    std::string folder, name;
    base::SplitPath(path, &folder, &name);
    // The file details come from the path and are set before Show gives the picture a window.
    p->folder = folder;
    p->fileName = name;
    p->hasFile = 1;
    p->modified = 0;
    Show(p);
    picture::ShowLoadedPicture(p);
    ui::Screen().Recompose(ui::Screen().ScreenRect());
    RememberRecent(path);
    return true;
  }
  // An image needs a current picture to receive it. Either failure returns before RememberRecent,
  // so such a path is not added to the recent files.
  if (!picture::CurrentPicture() || !OpenPhotoFile(session_, path)) return false;
  RememberRecent(path);
  return true;
}

// Keeps each framed window's top left corner and pulls in the right and bottom edges where needed.
// A right edge of 960 becomes 736 in a client 800 wide, and stays 736 when the client grows again,
// because min can just shrink it.
void EditingScreen::Relayout(base::Size client) {
  client_ = client;
  for (size_t i = 0; i < windows_.size(); ++i) {
    ui::PictureWindow* w = windows_.at(i);
    if (!w->frameless()) w->Layout(base::Rect{w->bounds().left, w->bounds().top,
                                              std::min(w->bounds().right, client.width - kPlacementRightMargin),
                                              std::min(w->bounds().bottom, client.height - kPlacementBottomMargin)});
  }
}

bool EditingScreen::CloseAll() {
  return windows_.CloseAll([this](picture::Picture* p) { return AskSaveOnClose(p, asker()); });
}

bool EditingScreen::CloseFront() {
  if (!windows_.Front()) return false;
  // Taken now, since the window and its bounds are gone after a successful close.
  const base::Rect before = windows_.Front()->bounds();
  const bool closed =
      windows_.Close(windows_.Front(), [this](picture::Picture* p) { return AskSaveOnClose(p, asker()); });
  if (closed) Redraw(before);
  return closed;
}

void EditingScreen::Zoom(int direction) {
  ui::PictureWindow* w = windows_.Front();
  if (!w) return;
  const base::Rect before = w->bounds();
  if (direction > 0) w->ZoomIn();
  if (direction < 0) w->ZoomOut();
  if (direction == 0) w->ZoomReset();
  Redraw(before);
}

// Recomposes the old and new areas together, because a window that shrank or moved uncovers what
// lay beneath it. After a close, the new area is that of the next front window, or just the old
// area when none is left.
void EditingScreen::Redraw(const base::Rect& before) {
  const base::Rect after = windows_.Front() ? windows_.Front()->bounds() : before;
  ui::Screen().Recompose(before.Union(after));
}

// True means the command was taken, even if it had nothing to act on, as when closing or zooming
// without a window.
bool EditingScreen::Command(uint32_t event, int32_t) {
  const int id = ui::EventId(event);
  if (id >= kCommandRecentFirst && id <= kCommandRecentLast) {
    const size_t index = static_cast<size_t>(id - kCommandRecentFirst);
    // Command 9003 asks for index 3; with three files listed it is taken and does nothing.
    if (index >= base::RecentFiles().size()) return true;
    // Copied out before the call, because a successful OpenFile reorders the list.
    const std::string path = base::RecentFilePath(base::RecentFiles()[index]);
    if (!OpenFile(path)) {  // unreadable: it leaves the list
      // RememberRecent runs on success alone, so after a failure index still names the same entry.
      base::RemoveRecentFile(index);
      base::SaveRecentFiles();
    }
    return true;
  }
  switch (id) {
    case ui::kCommandSaveLayered:
      SavePicture(picture::CurrentPicture(), asker());
      if (windows_.Front()) Redraw(windows_.Front()->bounds());
      return true;
    case ui::kCommandSaveImage:
      if (ui::EventCode(event) != ui::kEventClick) return false;
      SavePictureAs(picture::CurrentPicture(), asker());
      return true;
    case kCommandCloseWindow: CloseFront(); return true;
    case kCommandZoomIn: Zoom(1); return true;
    case kCommandZoomOut: Zoom(-1); return true;
    case kCommandZoomActual: Zoom(0); return true;
    case kCommandNextWindow:
    case kCommandPreviousWindow:
      windows_.Cycle(id == kCommandNextWindow);
      return true;
    default: return false;
  }
}

bool EditingScreen::Key(const platform::Message& m) {
  const uint32_t key = static_cast<uint32_t>(m.wParam);
  // Space is the one key whose release matters as well, as it switches the input's mode while
  // held; the pointer is refreshed on both.
  if (key == platform::kKeySpace) {
    if (m.kind == platform::kKeyDown) input_.SpaceDown(); else input_.SpaceUp();
    ui::Pointer().SetPointer(input_.cursor());
    return true;
  }
  if (m.kind != platform::kKeyDown) return false;
  int command = 0;
  if (Ctrl(m)) {
    switch (key) {
      case 'O': command = ui::kCommandOpenPhoto; break;
      case 'S': command = Shift(m) ? ui::kCommandSaveImage : ui::kCommandSaveLayered; break;
      case 'W': command = kCommandCloseWindow; break;
      case 'Q': command = ui::kCommandExit; break;
      case 'Z': return true;  // no undo history: nothing changes
      case platform::kKeyPlus: command = kCommandZoomIn; break;
      case platform::kKeyMinus: command = kCommandZoomOut; break;
      case '0': command = kCommandZoomActual; break;
      default: return false;
    }
  } else if (key == platform::kKeyF6) {
    command = Shift(m) ? kCommandPreviousWindow : kCommandNextWindow;
  } else if (key == platform::kKeyF11) {
    command = ui::kCommandFullScreen;
  } else {
    return false;
  }
  // Sent through the chain instead of calling Command, since opening a photo, exit and full screen
  // have no case in its switch.
  ui::Commands().Dispatch(static_cast<uint32_t>(command), 0);
  return true;
}

// Handles a press, move and release as one gesture: movingWindow_ marks a title drag and
// input_.pressed() a canvas drag. The title drag is tested first in moves and releases, so the two
// do not mix.
bool EditingScreen::Mouse(const platform::Message& m) {
  const base::Point p = platform::UnpackPoint(m.lParam);
  ui::PictureWindow* front = windows_.Front();
  switch (m.kind) {
    case platform::kLButtonDown: {
      ui::PictureWindow* hit = windows_.WindowAt(p);
      if (!hit) return false;
      // A press on a window behind merely raises it; the canvas input does not see that press.
      if (hit != front) {
        windows_.BringToFront(hit);
        return true;
      }
      if (hit->InTitle(p)) {
        movingWindow_ = true;
        anchor_ = p;
        ui::Pointer().SetPointer(ui::kMovePointer);
        return true;
      }
      // Presses on the window outside its view are taken but do nothing.
      if (!hit->viewRect().Contains(p)) return true;
      if (input_.Press(Mapping().MapToA(p))) ui::Pointer().SetPointer(input_.cursor());
      return true;
    }
    case platform::kMouseMove:
      if (movingWindow_) {
        MoveWindowBy(p.x - anchor_.x, p.y - anchor_.y);
        // The anchor follows the pointer, so each move is a step from the last one: from 100 to
        // 110 moves the window by 10, then on to 112 by 2.
        anchor_ = p;
        return true;
      }
      // With no button held, the move is taken just to keep it from whatever lies under the front
      // window.
      if (!input_.pressed()) return front && front->bounds().Contains(p);
      input_.Move(Mapping().MapToA(p));
      return true;
    case platform::kLButtonUp:
      if (movingWindow_) {
        movingWindow_ = false;
        ui::Pointer().SetPointer(ui::kNormalPointer);
        return true;
      }
      if (!input_.pressed()) return false;
      // The position is not checked against the view, so a drag that ends outside it is still
      // finished.
      input_.Release(Mapping().MapToA(p));
      ui::Pointer().SetPointer(input_.cursor());
      return true;
    default:
      return false;
  }
}

bool EditingScreen::Message(const platform::Message& m) {
  switch (m.kind) {
    case platform::kKeyDown:
    case platform::kKeyUp: return Key(m);
    case platform::kLButtonDown:
    case platform::kLButtonUp:
    case platform::kMouseMove: return Mouse(m);
    default: return false;
  }
}

void EditingScreen::Paint(imaging::Raster* target, const base::Rect& dirty) const {
  if (const ui::PictureWindow* w = windows_.Front()) w->Paint(target, dirty, true);
}

// Maps the visible canvas area to the part of the view it fills. When a zoomed picture is 600 wide
// in a view 900 wide, the target is 600 wide from the view's left edge; without the min the
// mapping would stretch. With no window the mapping is empty.
ViewMapping EditingScreen::Mapping() const {
  const ui::PictureWindow* w = windows_.Front();
  if (!w) return {};
  const base::Size z = w->ZoomedSize();
  const base::Rect& v = w->viewRect();
  return {w->CanvasArea(), base::Rect::Sized(v.left, v.top, std::min(v.width(), z.width),
                                             std::min(v.height(), z.height))};
}

base::Size EditingScreen::CanvasSize() const {
  return windows_.Front() ? windows_.Front()->CanvasSize() : base::Size{};
}

void EditingScreen::ScrollTo(int x, int y) {
  ui::PictureWindow* w = windows_.Front();
  if (!w) return;
  // The arguments are canvas pixels and the window scrolls in zoomed ones: x 300 at 50 percent
  // becomes 150, fractions being dropped.
  w->ScrollTo(x * w->zoomPercent() / 100, y * w->zoomPercent() / 100);
  ui::Screen().Recompose(w->viewRect());
}

void EditingScreen::MoveWindowBy(int dx, int dy) {
  ui::PictureWindow* w = windows_.Front();
  if (!w || (dx == 0 && dy == 0)) return;
  const base::Rect before = w->bounds();
  w->MoveBy(dx, dy);
  Redraw(before);
}

void EditingScreen::RefreshCanvas(picture::Picture& p, const base::Rect& rect) {
  ui::PictureWindow* w = windows_.Front();
  // A picture that is not in front has no visible canvas to refresh.
  if (!w || w->picture() != &p) return;
  if (w->CanvasResized()) {  // a new frame gave the picture a new canvas
    w->Fit();
    ui::Screen().Recompose(w->bounds());
    return;
  }
  const ViewMapping m = Mapping();
  // Starts as the whole view, which is what an empty rect asks for.
  base::Rect r = w->viewRect();
  if (!rect.empty()) {
    const base::Point a = m.MapToB({rect.left, rect.top});
    const base::Point b = m.MapToB({rect.right, rect.bottom});
    // One extra pixel at the right and bottom keeps an edge that rounds down when scaled;
    // Intersect then holds the area inside the view.
    r = r.Intersect(base::Rect{a.x, a.y, b.x + 1, b.y + 1});
  }
  if (!r.empty()) ui::Screen().Recompose(r);
}

}  // namespace canvas
