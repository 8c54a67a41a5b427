// The wallpaper mode: the main window becomes a full-screen photo wall. The
// background (the wall's saved one or the desktop) fills the screen, the
// photos of "layout.wal" lie on it, a four-button panel sits at the top
// right; the user drags, stacks and deletes photos, loads another background,
// saves the wall as a picture and finally makes it the desktop wallpaper.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "imaging/raster.h"
#include "ui/object_stack.h"
#include "ui/popup_panel.h"
#include "ui/screen_mode.h"
#include "wall/layout_file.h"
#include "wall/screen/wall_item.h"

namespace picture {
struct Picture;
}  // namespace picture

namespace wall {

// What the wall hands back to the main screen.
class WallHost {
 public:
  virtual ~WallHost() = default;
  // A wall photo's layered picture, loaded to be edited again: it becomes the
  // current picture (the host takes it).
  virtual void EditPicture(picture::Picture* loaded);
  // The wall became the wallpaper and the mode was left: a new picture
  // without a photo, and the pointer tool.
  virtual void WallpaperSet();
  // The save dialog "Save Wallpaper": the chosen path and WallSaveType;
  // false when cancelled.
  virtual bool ChooseSavePath(std::string* path, int* type);
  // The open dialog "Load Background Picture" with its "Position" choice
  // (*placement, 0 centre, 1 stretch, 2 tile) and its "Back color"
  // (*colour); false when cancelled.
  virtual bool ChooseBackgroundPicture(std::string* path, int* placement, uint32_t* colour);
};

WallHost& DefaultWallHost();

enum WallCommand : int {
  kWallDelete = 50155,
  kWallEdit = 50156,
  kWallToTop = 50157,
  kWallToBottom = 50158,
  kWallSetWallpaper = 50159,
  kWallDiscard = 50160,
  kWallSaveAs = 50161,
  kWallLoadBackground = 50162,
};

// Panel placement on a screen of width w: 114 x 112 at (w - 124, 10).
base::Rect WallPanelBounds(int screenWidth);

class WallpaperMode : public ui::ScreenMode, public WallItemOwner {
 public:
  WallpaperMode();
  ~WallpaperMode() override;

  // Null restores the default host (no dialogs).
  void SetHost(WallHost* host) { host_ = host ? host : &DefaultWallHost(); }

  // Command 50147: the current picture is saved into the layout folder under
  // its wall name and put on the wall. False (nothing entered) without one.
  bool PutCurrentPictureOnWall();
  // Enters with a flattened picture and its name (both may be empty: 50148).
  bool Enter(const imaging::Raster* flattened, const std::string& name);
  // Leaves; with discard the files of the photo added on entry go.
  void Leave(bool discard);

  // Enter and 50159: composes the wall into "wallpaper.bmp", points the
  // desktop at it, saves the layout, leaves.
  bool SetAsWallpaper();
  // The stack's photos written to "layout.wal" (bottom first), the
  // background to "backup.bmp", then the orphaned files removed.
  bool SaveLayout();
  // A new 24-bit raster of the wall's size: background and photos.
  imaging::Raster* ComposeWall() const;
  // Replaces the background (and "backup.bmp") with picture placed on the
  // back colour by mode (0 centre, 1 stretch, 2 tile).
  bool SetBackgroundPicture(const imaging::Raster* picture, int mode, uint32_t backColour);
  // 50161 and 50162 through the host's dialogs.
  bool SaveWallAsPicture();
  bool LoadBackgroundPicture();
  int placement() const { return placement_; }
  uint32_t backColour() const { return backColour_; }

  // ui::ScreenMode
  bool Active() const override { return active_; }
  bool OnMessage(const platform::Message& message) override;
  bool OnCommand(uint32_t event, int32_t value) override;
  void Paint(imaging::Raster* target, const base::Rect& dirty) override;
  bool Close() override;
  void Release() override;

  // WallItemOwner
  void ItemMenu(WallItem* item, base::Point p) override;
  void EditItem(WallItem* item) override;

  ui::ObjectStack& wall() { return stack_; }
  const imaging::Raster* background() const { return background_.get(); }
  base::Size wallSize() const { return wallSize_; }
  bool added() const { return added_; }
  WallItem* currentItem() const { return current_; }
  ui::PopupPanel* panel() const { return panel_.get(); }

 private:
  bool ShouldOfferRestore() const;
  void ChooseBackground(bool restore);
  void LoadLayoutItems();
  void CreatePanel();
  bool OnKey(uint32_t key);
  bool OnPointer(const platform::Message& message);
  bool ItemCommand(int id);
  bool RunCommand(int id);
  std::string Folder() const;

  WallHost* host_;
  bool active_ = false;
  bool added_ = false;
  bool newPhoto_ = false;  // the added photo was not on the wall before
  std::string photoName_, imageName_;
  std::vector<LayoutRecord> storedOnEntry_;
  imaging::RasterPtr background_;
  base::Size wallSize_;
  std::unique_ptr<ui::PopupPanel> panel_;
  ui::ObjectStack stack_;
  WallItem* current_ = nullptr;
  bool fullScreenOnEntry_ = false;
  int placement_ = 0;
  uint32_t backColour_ = 8421504;  // grey 128
};

// The program's one wallpaper mode.
WallpaperMode& Wallpaper();

}  // namespace wall
