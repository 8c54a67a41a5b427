/*
 * Runs the full-screen photo wall from entry to exit. Enter settles the wall size first, because
 * the background, the centred new photo and the panel are measured from it. Messages then go to
 * the panel before the photos, while menu and panel commands meet in RunCommand. Saving works from
 * the live stack and background_, so it has to come before Leave, which empties both. active_
 * guards the whole cycle: while it is false, painting, messages and leaving do nothing.
 */
#include "wall/screen/wallpaper_mode.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/paths.h"
#include "base/strings.h"
#include "imaging/bmp_file.h"
#include "imaging/codecs/import_image_file.h"
#include "picture/compose.h"
#include "picture/layered_file.h"
#include "picture/picture.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/command_ids.h"
#include "ui/hint.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"
#include "wall/background_picture.h"
#include "wall/wall_compose.h"

namespace wall {
namespace {

constexpr int kStringWarning = 2;
constexpr int kStringRestoreWallpaper = 1031;
constexpr int kStringWallHelp = 1040;

struct PanelButton {
  int command;
  base::Rect bounds;
  const char* normal;
  const char* hover;
  int hint;
};
// Bounds are relative to the panel, each 48 x 50; hint is the id of the string shown for the
// button.
constexpr PanelButton kPanelButtons[] = {
    {kWallSetWallpaper, {2, 2, 50, 52}, "panelok.img", "paneloks.img", 1037},
    {kWallDiscard, {58, 2, 106, 52}, "panelc.img", "panelcs.img", 1038},
    {kWallSaveAs, {3, 57, 51, 107}, "panelsav.img", "panesavs.img", 1039},
    {kWallLoadBackground, {58, 57, 106, 107}, "panelld.img", "panellds.img", 1051},
};

platform::WindowId MainWindowId() {
  return static_cast<platform::WindowId>(reinterpret_cast<uintptr_t>(ui::Screen().MainWindow()));
}

// Canonical forms, so that two names of one file compare equal.
std::string Canonical(const std::string& path) {
  // realpath fails for a path that does not exist, and the path is then compared as given. The
  // buffer it allocates must be freed here; freeing null does nothing.
  char* real = realpath(path.c_str(), nullptr);
  std::string result = real ? real : path;
  std::free(real);
  return result;
}

// The busy pointer and the capture for the length of an operation.
class BusyScope {
 public:
  // The destructor undoes both steps on every way out of the block, so early returns need no
  // cleanup of their own.
  BusyScope() {
    ui::SystemCapture().Capture();
    ui::Pointer().SetPointer(ui::kBusyPointer);
  }
  ~BusyScope() {
    ui::SystemCapture().Release();
    ui::Pointer().SetPointer(ui::kNormalPointer);
  }
};

// Asks the saved "layout.wal", not the live stack, so a photo put on the wall but not yet saved
// does not count.
bool IsOnStoredWall(const std::string& folder, const std::string& name) {
  for (const LayoutRecord& r : ReadLayout(folder))
    if (r.itemName == name) return true;
  return false;
}

}  // namespace

void WallHost::EditPicture(picture::Picture* loaded) { picture::ShowLoadedPicture(loaded); }

void WallHost::WallpaperSet() {
  ui::Router().Route(ui::Screen().MainWindow(), ui::MakeEvent(ui::kEventClick, ui::kCommandPointerTool), 0);
}

// The default host has no dialogs and answers as if the user cancelled, so saving and loading a
// background end without effect.
bool WallHost::ChooseSavePath(std::string*, int*) { return false; }
bool WallHost::ChooseBackgroundPicture(std::string*, int*, uint32_t*) { return false; }

base::Rect WallPanelBounds(int screenWidth) {
  return {screenWidth - 124, 10, screenWidth - 10, 122};
}

WallHost& DefaultWallHost() {
  static WallHost host;
  return host;
}

WallpaperMode::WallpaperMode() : host_(&DefaultWallHost()) { stack_.SetRaiseOnPress(true); }
WallpaperMode::~WallpaperMode() = default;

WallpaperMode& Wallpaper() {
  static WallpaperMode mode;
  return mode;
}

// Creates the folder on each call, so callers can write into the returned path directly.
std::string WallpaperMode::Folder() const {
  const std::string folder = base::LayoutFolder();
  base::MakeFolders(folder);
  return folder;
}

// Writes the layered file first, then flattens the picture and enters the wall with it. If the
// layered file cannot be written, name is empty and the wall opens without the photo.
bool WallpaperMode::PutCurrentPictureOnWall() {
  picture::Picture* p = picture::CurrentPicture();
  if (!p || !picture::HasPhoto()) {  // a frame alone is not put on the wall
    ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(1030), ui::kBoxOk);
    return false;
  }
  const std::string folder = Folder();
  std::string name;
  // The name is kept only if the picture came from this very folder under a wall name; the same
  // name in another folder is a different photo and gets a fresh one.
  if (p->hasFile && Canonical(p->folder) == Canonical(folder) && IsWallPhotoName(p->fileName)) {
    name = p->fileName;  // a wall photo edited again keeps its name
    if (!picture::WriteLayeredPicture(base::JoinPath(folder, name), p)) name.clear();
  } else {
    // Names in the layout count as taken even if their files are gone, otherwise two records could
    // end up with one name.
    std::vector<std::string> taken;
    for (const LayoutRecord& r : ReadLayout(folder)) taken.push_back(r.itemName);
    name = FreshPhotoName(folder, taken);
    // The picture takes its new place before the write; a failure clears both fields again so it
    // does not point at a file that was never written.
    p->folder = folder;
    p->fileName = name;
    if (name.empty() || !picture::WriteLayeredPicture(base::JoinPath(folder, name), p)) {
      p->folder.clear();
      p->fileName.clear();
      name.clear();
    }
  }
  imaging::RasterPtr flattened(picture::FramedPhoto(p));
  // A name still listed in "layout.wal" keeps its file, because the stored wall depends on it.
  if (!flattened && !name.empty() && !IsOnStoredWall(folder, name)) {
    // Nothing to show: the layered file just written would be left over.
    unlink(base::JoinPath(folder, name).c_str());
    p->folder.clear();
    p->fileName.clear();
  }
  return Enter(flattened.get(), flattened ? name : "");
}

// True when a composed wall exists but the desktop shows something else, so the user may prefer
// the present desktop as background.
bool WallpaperMode::ShouldOfferRestore() const {
  const std::string ours = base::JoinPath(Folder(), kWallpaperFileName);
  if (!base::FileExists(ours)) return false;
  return Canonical(platform::DesktopWallpaper()) != Canonical(ours);
}

// Does nothing when already active. The image file is written before any WallItem is made, because
// the item loads it from disk. While the restore question is open active_ is still false, so
// OnMessage does not claim the answer's keys and clicks.
bool WallpaperMode::Enter(const imaging::Raster* flattened, const std::string& name) {
  if (active_) return false;
  const std::string folder = Folder();
  const bool offer = ShouldOfferRestore();
  storedOnEntry_ = ReadLayout(folder);
  photoName_.clear();
  imageName_.clear();
  newPhoto_ = false;
  if (flattened && IsWallPhotoName(name)) {
    photoName_ = name;
    imageName_ = ImageNameFor(name);
    // Remembered for Leave: only a photo that the stored wall did not have may lose its files on
    // discard.
    newPhoto_ = !IsOnStoredWall(folder, name);
    if (!imaging::NU_PutBITMAPFile(base::JoinPath(folder, imageName_).c_str(), flattened)) {
      photoName_.clear();
      imageName_.clear();
    }
  }
  // Without a question the saved background is used; only an explicit "no" starts from the
  // desktop.
  bool restore = true;
  if (offer)
    restore = ui::ShowMessageBox(base::LoadString(kStringWarning), base::LoadString(kStringRestoreWallpaper),
                                 ui::kBoxYesNo) == ui::kBoxYes;

  const platform::WindowId window = MainWindowId();
  fullScreenOnEntry_ = platform::IsFullScreen(window);
  // Full screen comes before the size is read, and fullScreenOnEntry_ lets Leave restore the
  // window only if it was changed here.
  if (!fullScreenOnEntry_) platform::SetFullScreen(window, true);
  wallSize_ = platform::ScreenSize();
  if (wallSize_.width <= 0 || wallSize_.height <= 0) wallSize_ = ui::Screen().ScreenRect().size();
  ChooseBackground(restore);

  active_ = true;
  stack_.StartEmpty();
  current_ = nullptr;
  LoadLayoutItems();
  added_ = false;
  if (!photoName_.empty()) {
    // A photo edited again is already among the loaded ones, so its old item goes before the new
    // one is pushed and the name stays unique. The cast relies on this class putting only
    // WallItems on stack_. The loop stops right after the removal, as the list has changed.
    for (ui::Control* c : stack_.objects())
      if (static_cast<WallItem*>(c)->name() == photoName_) {
        stack_.Remove(c);
        break;
      }
    auto* item = new WallItem({0, 0}, base::JoinPath(folder, imageName_), photoName_, this);
    const int w = item->bounds.width(), h = item->bounds.height();
    // On a 1920 x 1080 wall a 300 x 200 photo gets left 810, top 440, right 1110, bottom 640.
    item->bounds = {(wallSize_.width - w) / 2, (wallSize_.height - h) / 2,
                    (wallSize_.width - w) / 2 + w, (wallSize_.height - h) / 2 + h};
    stack_.PushTop(item);
    added_ = true;
  }
  CreatePanel();
  ui::RecomposeVisible({0, 0, wallSize_.width, wallSize_.height});
  // The text's lines carry tab indents that the bubble would show as gaps.
  std::string help = base::LoadString(kStringWallHelp);
  std::erase(help, '\t');
  ui::ShowWideHint(help);
  return true;
}

// Falls back to a picture of the desktop when restoring is declined or "backup.bmp" cannot be
// read. Needs wallSize_ to be set.
void WallpaperMode::ChooseBackground(bool restore) {
  background_.reset();
  if (restore)
    background_.reset(imaging::NU_GetBITMAPFile(base::JoinPath(Folder(), kBackupFileName).c_str()));
  if (background_) return;
  background_.reset(imaging::NewRGBPic(wallSize_.width, wallSize_.height));
  if (background_) platform::PaintDesktop(background_.get());
}

void WallpaperMode::LoadLayoutItems() {
  const std::string folder = Folder();
  // Records are stored bottom-most first, so pushing each on top rebuilds the saved stacking.
  for (const LayoutRecord& r : storedOnEntry_)
    stack_.PushTop(new WallItem({r.left, r.top}, base::JoinPath(folder, r.imageFile), r.itemName, this));
}

void WallpaperMode::CreatePanel() {
  panel_ = std::make_unique<ui::PopupPanel>(WallPanelBounds(wallSize_.width), base::Rect{},
                                            "res/tools/panel.img");
  std::vector<ui::Control*> buttons;
  for (const PanelButton& b : kPanelButtons)
    buttons.push_back(new ui::ImageButton(b.command, b.bounds, std::string("res/tools/") + b.normal,
                                          std::string("res/tools/") + b.normal,
                                          std::string("res/tools/") + b.hover, base::LoadString(b.hint),
                                          true));
  panel_->SetChildren(buttons.data(), static_cast<int>(buttons.size()));
}

// Clearing active_ first makes a repeated call harmless and keeps Paint from drawing the wall
// during the final redraw. The new photo's files are deleted before the names that lead to them
// are cleared.
void WallpaperMode::Leave(bool discard) {
  if (!active_) return;
  active_ = false;
  ui::HideHint();
  ui::CloseMenu();
  const std::string folder = Folder();
  if (discard && newPhoto_ && !photoName_.empty()) {
    unlink(base::JoinPath(folder, photoName_).c_str());
    unlink(base::JoinPath(folder, imageName_).c_str());
  }
  background_.reset();
  panel_.reset();
  stack_.Clear();
  current_ = nullptr;
  added_ = newPhoto_ = false;
  photoName_.clear();
  imageName_.clear();
  storedOnEntry_.clear();
  const platform::WindowId window = MainWindowId();
  if (!fullScreenOnEntry_) platform::SetFullScreen(window, false);
  ui::RecomposeVisible(ui::Screen().ScreenRect());
}

// The photos only borrow the items' images for the length of the call; the caller owns the
// returned raster.
imaging::Raster* WallpaperMode::ComposeWall() const {
  std::vector<WallPhoto> photos;
  for (const ui::Control* c : stack_.objects())
    photos.push_back({static_cast<const WallItem*>(c)->image(), c->bounds.origin()});
  return wall::ComposeWall(background_.get(), wallSize_, photos);
}

bool WallpaperMode::SaveLayout() {
  const std::string folder = Folder();
  // The old records must be read before WriteLayout replaces them, or the files of photos taken
  // off the wall could no longer be found.
  std::vector<LayoutRecord> stored = ReadLayout(folder);
  // A photo added on entry and then deleted is in neither the old nor the new layout; listing it
  // here lets its files be removed too.
  if (!photoName_.empty()) stored.push_back({imageName_, photoName_, 0, 0});
  std::vector<LayoutRecord> records;
  std::vector<std::string> onWall;
  for (const ui::Control* c : stack_.objects()) {
    const auto* item = static_cast<const WallItem*>(c);
    onWall.push_back(item->name());
    if (IsWallPhotoName(item->name()))
      records.push_back({ImageNameFor(item->name()), item->name(), c->bounds.left, c->bounds.top});
  }
  bool ok = WriteLayout(folder, records);
  // The background is written even if the layout failed, as the call stands before "&& ok".
  if (background_)
    ok = imaging::NU_PutBITMAPFile(base::JoinPath(folder, kBackupFileName).c_str(), background_.get()) && ok;
  // Files go only after both writes succeed, since an older layout left on disk may still name
  // them.
  if (ok) RemoveOrphanedFiles(folder, stored, onWall);
  return ok;
}

// Leaves the wall even when a step fails and reports that in the result. The desktop is pointed at
// the bitmap only once it is written. The inner block ends BusyScope before the host is told.
bool WallpaperMode::SetAsWallpaper() {
  if (!active_) return false;
  bool ok = false;
  {
    BusyScope busy;
    ui::HideHint();
    const std::string path = base::JoinPath(Folder(), kWallpaperFileName);
    imaging::RasterPtr composed(ComposeWall());
    ok = composed && imaging::NU_PutBITMAPFile(path.c_str(), composed.get());
    if (ok) platform::SetDesktopWallpaper(path);
    ok = SaveLayout() && ok;
    Leave(false);
  }
  host_->WallpaperSet();
  return ok;
}

bool WallpaperMode::SetBackgroundPicture(const imaging::Raster* picture, int mode, uint32_t backColour) {
  // The new background is built completely before the old one is given up, so a failure leaves the
  // wall as it was.
  imaging::RasterPtr placed(PlaceBackgroundPicture(picture, wallSize_, mode, backColour));
  if (!placed) return false;
  background_ = std::move(placed);
  imaging::NU_PutBITMAPFile(base::JoinPath(Folder(), kBackupFileName).c_str(), background_.get());
  ui::RecomposeVisible({0, 0, wallSize_.width, wallSize_.height});
  return true;
}

bool WallpaperMode::SaveWallAsPicture() {
  WallHost& host = *host_;
  std::string path;
  int type = kSaveJpg;
  if (!host.ChooseSavePath(&path, &type)) return false;
  // Begins after the dialog, so the busy pointer and capture do not cover the user's choice.
  BusyScope busy;
  imaging::RasterPtr composed(ComposeWall());
  return WriteWallPicture(composed.get(), path, type);
}

bool WallpaperMode::LoadBackgroundPicture() {
  WallHost& host = *host_;
  std::string path;
  // The dialog works on copies, so cancelling changes nothing. An accepted choice is kept even if
  // the picture cannot be imported, and is offered again next time.
  int placement = placement_;
  uint32_t colour = backColour_;
  if (!host.ChooseBackgroundPicture(&path, &placement, &colour)) return false;
  placement_ = placement;
  backColour_ = colour;
  imaging::RasterPtr picture;
  {
    BusyScope busy;
    picture.reset(codecs::ImportImageFile(path));
  }
  return picture && SetBackgroundPicture(picture.get(), placement_, backColour_);
}

// Draws from back to front: background, photos, panel, then message boxes, menus and hint above
// everything.
void WallpaperMode::Paint(imaging::Raster* target, const base::Rect& dirty) {
  if (!active_) return;
  PaintWallBackground(target, background_.get(), wallSize_, dirty);
  stack_.Paint(target, dirty);
  if (panel_ && !panel_->bounds.Intersect(dirty).empty())
    panel_->Paint(target, panel_->bounds.origin(), dirty);
  ui::PaintMessageBox(target, dirty);
  ui::PaintMenus(target, dirty);
  ui::PaintHint(target, dirty);
}

bool WallpaperMode::OnKey(uint32_t key) {
  switch (key) {
    case platform::kKeyEnter: SetAsWallpaper(); break;
    case platform::kKeyEscape: Leave(true); break;
    case platform::kKeyDelete:
      if (ui::Control* top = stack_.top()) {
        // current_ must not outlive the item it points to.
        if (top == current_) current_ = nullptr;
        stack_.Remove(top, true);
      }
      break;
    default: break;
  }
  return true;
}

bool WallpaperMode::OnPointer(const platform::Message& m) {
  ui::PointerEvent e;
  if (!ui::DecodePointerMessage(m, ui::Screen().MainWindow(), &e)) return false;
  if (e.kind == ui::PointerKind::kLButtonDown) ui::HideHint();
  // The panel is painted over the photos, so it is asked first; a photo beneath it must not take
  // the click.
  if (panel_ && panel_->OnPointer(e)) return true;
  if (stack_.OfferPointer(e)) return true;
  // Nothing under the pointer claimed the move, so the move pointer a photo may have set is taken
  // back.
  if (e.kind == ui::PointerKind::kMove) ui::Pointer().SetPointer(ui::kNormalPointer);
  return true;
}

// While active, keys, characters and close requests are all taken here, so none of them reaches
// the screen behind the wall.
bool WallpaperMode::OnMessage(const platform::Message& m) {
  if (!active_) return false;
  switch (m.kind) {
    case platform::kKeyDown: return OnKey(static_cast<uint32_t>(m.wParam));
    case platform::kKeyUp:
    case platform::kChar:
    case platform::kClose: return true;
    default: return OnPointer(m);
  }
}

void WallpaperMode::ItemMenu(WallItem* item, base::Point p) {
  current_ = item;
  // current_ is what the chosen menu command will act on later.
  ui::ShowMenu(p, added_ ? ui::kWallItemShortMenu : ui::kWallItemMenu);
}

void WallpaperMode::EditItem(WallItem* item) {
  current_ = item;
  RunCommand(kWallEdit);
}

bool WallpaperMode::ItemCommand(int id) {
  // The photo may have left the stack since current_ was set; the command then counts as handled
  // without effect.
  if (!current_ || !stack_.Find(current_)) return true;
  WallItem* item = current_;
  switch (id) {
    case kWallDelete:
      current_ = nullptr;
      stack_.Remove(item, true);
      return true;
    case kWallToTop: stack_.BringToTop(item); break;
    case kWallToBottom: stack_.PushToBottom(item); break;
    case kWallEdit: {
      picture::Picture* loaded = nullptr;
      {
        BusyScope busy;
        // Loaded before Leave, because item belongs to the stack that Leave empties.
        loaded = picture::LoadLayeredPicture(base::JoinPath(Folder(), item->name()));
      }
      Leave(!loaded);
      if (loaded) host_->EditPicture(loaded);
      return true;
    }
    default: return false;
  }
  // Only the two restacking commands get here; after deleting or editing, item may no longer be
  // used.
  item->Redraw();
  return true;
}

bool WallpaperMode::RunCommand(int id) {
  switch (id) {
    // "|| true" marks the command as taken whatever the outcome, and active_ in front prevents a
    // second entry.
    case ui::kCommandPhotoToWall: return active_ || PutCurrentPictureOnWall() || true;
    case ui::kCommandGoToWall: return active_ || Enter(nullptr, "") || true;
    default: break;
  }
  if (!active_) return false;
  switch (id) {
    case kWallDelete:
    case kWallEdit:
    case kWallToTop:
    case kWallToBottom: return ItemCommand(id);
    case kWallSetWallpaper: SetAsWallpaper(); return true;
    case kWallDiscard: Leave(true); return true;
    case kWallSaveAs: SaveWallAsPicture(); return true;
    case kWallLoadBackground: LoadBackgroundPicture(); return true;
    default: return false;
  }
}

bool WallpaperMode::OnCommand(uint32_t event, int32_t) {
  if (ui::EventCode(event) != ui::kEventClick) return false;
  return RunCommand(ui::EventId(event));
}

bool WallpaperMode::Close() {
  Leave(false);
  return true;
}

// Leaves without discarding, so a newly added photo's files stay in the folder.
void WallpaperMode::Release() { Leave(false); }

}  // namespace wall
