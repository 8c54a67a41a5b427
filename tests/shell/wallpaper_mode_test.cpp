// The wallpaper mode in the program's window chain on the headless backend:
// entering with a photo, dragging it, the item menu, the keys, setting the
// wallpaper, leaving with and without discard, the restore question.
#include <gtest/gtest.h>

#include <vector>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "picture/compose.h"
#include "picture/picture.h"
#include "tests/picture/doc_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "ui/menu_host.h"
#include "ui/message_box.h"
#include "wall/layout_file.h"
#include "wall/screen/wallpaper_mode.h"

namespace {

using shelltest::ShellWindow;

// An opaque red w x h photo with a transparent left half of its top row band.
imaging::RasterPtr Photo(int w, int h) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      p[2] = 255;
      p[3] = (y < 10 && x < w / 2) ? 0 : 255;
    }
  return r;
}

class WallpaperModeTest : public ShellWindow {
 protected:
  void SetUp() override {
    ShellWindow::SetUp();
    folder = base::LayoutFolder();
    ui::SetModalLoop(nullptr);  // message boxes answer at once
    ui::SetMessageBoxObserver([this](int, const std::string&, const std::string& text) { boxes.push_back(text); });
  }
  void TearDown() override {
    wall::Wallpaper().Leave(false);
    ShellWindow::TearDown();
  }
  void Mouse(uint32_t kind, int x, int y, uint32_t flags = 0) {
    Send(kind, flags, static_cast<intptr_t>(platform::PackPoint(x, y)));
  }
  void Drag(base::Point from, base::Point to) {
    Mouse(platform::kLButtonDown, from.x, from.y, platform::kFlagLButton);
    Mouse(platform::kMouseMove, to.x, to.y, platform::kFlagLButton);
    Mouse(platform::kLButtonUp, to.x, to.y);
  }
  void Command(int id) { Send(platform::kCommand, ui::MakeEvent(ui::kEventClick, id), 0); }
  wall::WallItem* Item(size_t i) {
    return static_cast<wall::WallItem*>(wall::Wallpaper().wall().objects().at(i));
  }
  bool Exists(const std::string& name) { return base::FileExists(folder + "/" + name); }

  std::string folder;
  std::vector<std::string> boxes;
};

TEST_F(WallpaperModeTest, PhotoIsDraggedAndTheWallBecomesTheWallpaper) {
  wall::WallpaperMode& mode = wall::Wallpaper();
  imaging::RasterPtr photo = Photo(100, 80);
  ASSERT_TRUE(mode.Enter(photo.get(), "1F.fft"));
  ASSERT_TRUE(mode.Active());
  EXPECT_EQ(platform::WindowRect(window), (base::Rect{0, 0, 1280, 1024}));
  ASSERT_EQ(mode.wall().objects().size(), 1u);
  EXPECT_EQ(Item(0)->bounds, (base::Rect{590, 472, 690, 552}));
  EXPECT_TRUE(Exists("1F.dcx"));

  Drag({640, 520}, {240, 320});  // 400 left, 200 up
  EXPECT_EQ(Item(0)->bounds.origin(), (base::Point{190, 272}));
  Mouse(platform::kLButtonDown, 195, 275);  // transparent corner: nothing to take
  EXPECT_FALSE(Item(0)->dragging());
  Mouse(platform::kLButtonUp, 195, 275);

  Send(platform::kKeyDown, platform::kKeyEnter);
  EXPECT_FALSE(mode.Active());
  const std::string wallpaper = folder + "/wallpaper.bmp";
  EXPECT_EQ(platform::DesktopWallpaper(), wallpaper);
  imaging::RasterPtr saved(imaging::NU_GetBITMAPFile(wallpaper.c_str()));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 1280);
  EXPECT_EQ(imaging::GetMyPixel(saved.get(), 240, 320) & 0xFFFFFF, 0xFF0000u);
  EXPECT_NE(imaging::GetMyPixel(saved.get(), 640, 520) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(wall::ReadLayout(folder), (std::vector<wall::LayoutRecord>{{"1F.dcx", "1F.fft", 190, 272}}));
  EXPECT_TRUE(Exists("backup.bmp"));
  EXPECT_NE(platform::WindowRect(window), (base::Rect{0, 0, 1280, 1024}));

  // Back on the wall: the photo lies where it was left; Esc keeps its files.
  Command(ui::kCommandGoToWall);
  ASSERT_TRUE(mode.Active());
  EXPECT_TRUE(boxes.empty());  // the desktop shows our wallpaper: no question
  ASSERT_EQ(mode.wall().objects().size(), 1u);
  EXPECT_EQ(Item(0)->bounds.origin(), (base::Point{190, 272}));
  EXPECT_FALSE(mode.added());
  Send(platform::kKeyDown, platform::kKeyEscape);
  EXPECT_FALSE(mode.Active());
  EXPECT_TRUE(Exists("1F.dcx"));
}

TEST_F(WallpaperModeTest, DiscardDeletesOnlyThePhotoAddedInThatVisit) {
  wall::WallpaperMode& mode = wall::Wallpaper();
  imaging::RasterPtr photo = Photo(60, 40);
  ASSERT_TRUE(mode.Enter(photo.get(), "A.fft"));
  ASSERT_TRUE(base::WriteFileAtomic(folder + "/A.fft", "layered", 7));
  mode.SetAsWallpaper();
  ASSERT_TRUE(mode.Enter(photo.get(), "B.fft"));
  ASSERT_TRUE(base::WriteFileAtomic(folder + "/B.fft", "layered", 7));
  // The same name again replaces that photo rather than adding a second.
  EXPECT_EQ(mode.wall().objects().size(), 2u);
  Command(wall::kWallDiscard);
  EXPECT_FALSE(mode.Active());
  EXPECT_FALSE(Exists("B.fft"));
  EXPECT_FALSE(Exists("B.dcx"));
  EXPECT_TRUE(Exists("A.fft"));
  EXPECT_TRUE(Exists("A.dcx"));

  // A photo of the wall put on it again (edited) keeps its files on discard.
  ASSERT_TRUE(mode.Enter(photo.get(), "A.fft"));
  EXPECT_EQ(mode.wall().objects().size(), 1u);
  mode.Leave(true);
  EXPECT_TRUE(Exists("A.fft"));
  EXPECT_TRUE(Exists("A.dcx"));
}

TEST_F(WallpaperModeTest, ItemMenuStackingAndDeletion) {
  wall::WallpaperMode& mode = wall::Wallpaper();
  imaging::RasterPtr photo = Photo(100, 80);
  ASSERT_TRUE(mode.Enter(photo.get(), "1.fft"));
  Drag({640, 520}, {140, 120});
  mode.SetAsWallpaper();
  ASSERT_TRUE(mode.Enter(photo.get(), "2.fft"));
  ASSERT_EQ(mode.wall().objects().size(), 2u);
  EXPECT_EQ(Item(1)->name(), "2.fft");

  // A right click on the photo opens the menu without "edit" (a photo was added).
  Mouse(platform::kRButtonDown, 140, 120, platform::kFlagRButton);
  Mouse(platform::kRButtonUp, 140, 120);
  EXPECT_EQ(ui::OpenMenuNumber(), ui::kWallItemShortMenu);
  EXPECT_EQ(mode.currentItem(), Item(0));
  ui::CloseMenu();
  Command(wall::kWallToTop);
  EXPECT_EQ(Item(1)->name(), "1.fft");
  Command(wall::kWallToBottom);
  EXPECT_EQ(Item(0)->name(), "1.fft");
  // A left press raises the photo it lands on.
  Mouse(platform::kLButtonDown, 140, 120, platform::kFlagLButton);
  Mouse(platform::kLButtonUp, 140, 120);
  EXPECT_EQ(Item(1)->name(), "1.fft");

  Send(platform::kKeyDown, platform::kKeyDelete);  // the top-most photo goes
  ASSERT_EQ(mode.wall().objects().size(), 1u);
  EXPECT_EQ(Item(0)->name(), "2.fft");
  EXPECT_TRUE(Exists("1.dcx"));  // its files stay until the next save
  Command(wall::kWallDelete);    // no current item any more: nothing happens
  EXPECT_EQ(mode.wall().objects().size(), 1u);
  mode.SetAsWallpaper();
  EXPECT_FALSE(Exists("1.dcx"));
  EXPECT_TRUE(Exists("2.dcx"));

  // Deleting every photo and setting the wallpaper deletes the layout.
  ASSERT_TRUE(mode.Enter(nullptr, ""));
  Mouse(platform::kRButtonDown, 640, 520, platform::kFlagRButton);
  Mouse(platform::kRButtonUp, 640, 520);
  EXPECT_EQ(ui::OpenMenuNumber(), ui::kWallItemMenu);  // with "edit"
  ui::CloseMenu();
  Command(wall::kWallDelete);
  EXPECT_TRUE(mode.wall().empty());
  mode.SetAsWallpaper();
  EXPECT_FALSE(Exists("layout.wal"));
  EXPECT_FALSE(Exists("2.dcx"));
}

TEST_F(WallpaperModeTest, ChangedDesktopWallpaperAsksWhetherToRestore) {
  wall::WallpaperMode& mode = wall::Wallpaper();
  hb->SetScreenContent(0x404040);
  ASSERT_TRUE(mode.Enter(nullptr, ""));
  mode.SetAsWallpaper();  // backup.bmp holds the grey desktop
  platform::SetDesktopWallpaper("/usr/share/backgrounds/other.jpg");
  hb->SetScreenContent(0x00FF00);
  ASSERT_TRUE(mode.Enter(nullptr, ""));
  ASSERT_EQ(boxes.size(), 1u);  // answered "no" (no loop): the desktop as it is now
  EXPECT_EQ(imaging::GetMyPixel(mode.background(), 5, 5) & 0xFFFFFF, 0x00FF00u);
  mode.Leave(false);

  platform::SetDesktopWallpaper(folder + "/wallpaper.bmp");
  ASSERT_TRUE(mode.Enter(nullptr, ""));
  EXPECT_EQ(boxes.size(), 1u);  // not asked: restoring is the default
  EXPECT_EQ(imaging::GetMyPixel(mode.background(), 5, 5) & 0xFFFFFF, 0x404040u);
}

// Command 50147: the current framed picture gets a fresh wall name, is
// saved there as a layered picture and lies on the wall; discard removes its
// two files again. Put on the wall again after saving, it keeps its name.
TEST_F(WallpaperModeTest, CurrentPictureGoesOnTheWallUnderAFreshName) {
  wall::WallpaperMode& mode = wall::Wallpaper();
  fixture::Doc d(300, 200, 20, 30, fixture::FrameRaster(120, 90, 8));
  d.AddPhoto(fixture::Solid(120, 90, fixture::kRed), 20, 30);
  picture::ComposeGroup(&d.pic, nullptr);
  picture::SetCurrentPicture(&d.pic);
  Command(ui::kCommandPhotoToWall);
  ASSERT_TRUE(mode.Active());
  const std::string name = d.pic.fileName;
  ASSERT_TRUE(wall::IsWallPhotoName(name)) << name;
  EXPECT_EQ(d.pic.folder, folder);
  EXPECT_TRUE(Exists(name));
  EXPECT_TRUE(Exists(wall::ImageNameFor(name)));
  ASSERT_EQ(mode.wall().objects().size(), 1u);
  EXPECT_EQ(Item(0)->name(), name);
  EXPECT_EQ(Item(0)->bounds.width(), 120);
  Send(platform::kKeyDown, platform::kKeyEscape);
  EXPECT_FALSE(Exists(name));
  EXPECT_FALSE(Exists(wall::ImageNameFor(name)));

  Command(ui::kCommandPhotoToWall);
  const std::string kept = d.pic.fileName;
  mode.SetAsWallpaper();
  Command(ui::kCommandPhotoToWall);  // the wall photo, edited again
  EXPECT_EQ(d.pic.fileName, kept);
  EXPECT_EQ(mode.wall().objects().size(), 1u);
  mode.Leave(true);
  EXPECT_TRUE(Exists(kept));  // it was on the wall before this visit
  picture::SetCurrentPicture(nullptr);
}

}  // namespace
