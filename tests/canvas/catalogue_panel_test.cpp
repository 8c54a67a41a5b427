// The catalogue album: sliding, paging, applying a frame with a click, moving
// a frame by dragging it onto a category, selecting categories and keys.
#include "canvas/catalogue_panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/paths.h"
#include "frames/category_tree.h"
#include "frames/frame_file.h"
#include "imaging/fill.h"
#include "picture/picture.h"
#include "platform/message.h"
#include "tests/support/testenv.h"
#include "tests/ui/fakes.h"

namespace {

struct RecordingView : picture::FramingView {
  std::vector<std::string> applied;
  void FrameApplied(const std::string& path) override { applied.push_back(path); }
};

void writeFrame(const std::string& path, uint32_t colour) {
  imaging::RasterPtr preview(imaging::NewRGBPic(60, 50));
  imaging::RasterPtr image(imaging::NewRGBAPic(300, 200));
  imaging::BlockSet(image.get(), 0, 0, 300, 200, colour);
  imaging::BlockSet(image.get(), 30, 30, 240, 140, 0);
  ASSERT_TRUE(frames::WriteFrameDocument(path, preview.get(), image.get()));
}

class CataloguePanelTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder = testenv::NewTempDir() + "/frame";
    ASSERT_TRUE(base::MakeFolders(folder + "/a"));
    ASSERT_TRUE(base::MakeFolders(folder + "/b"));
    for (int i = 0; i < 13; ++i) writeFrame(folder + "/a/f" + std::to_string(10 + i) + ".sfm", 0xFF0000FF);
    writeFrame(folder + "/b/green.sfm", 0xFF00FF00);
    session.SetView(&view);
    session.SetClientSize(640, 480);
    panel = std::make_unique<canvas::CataloguePanel>(&session, folder);
  }
  void TearDown() override {
    panel.reset();
    if (picture::Picture* p = picture::CurrentPicture()) {
      picture::SetCurrentPicture(nullptr);
      delete p;
    }
    session.SetView(nullptr);
    UiTest::TearDown();
  }
  // A pointer event at a point of the panel (panel coordinates).
  int send(ui::PointerKind kind, base::Point p) {
    ui::PointerEvent e;
    e.kind = kind;
    e.at = p.Offset(panel->bounds.left, panel->bounds.top);
    return panel->OnPointer(e);
  }
  void click(base::Point p) {
    send(ui::PointerKind::kLButtonDown, p);
    send(ui::PointerKind::kLButtonUp, p);
  }
  void open() {
    send(ui::PointerKind::kLButtonDown, {15, 100});  // the tab
    panel->FinishSlide();
    ASSERT_EQ(panel->slide(), canvas::CataloguePanel::kOpen);
  }
  base::Point centre(int index) {
    const base::Rect r = panel->CellRect(index);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  base::Point labelOf(const std::string& name) {
    for (auto& c : panel->root()->children)
      if (c->name == name) {
        const base::Rect r = panel->tree()->RowRect(c.get());
        return {panel->tree()->bounds.left + r.right - 3, panel->tree()->bounds.top + r.top + 8};
      }
    return {};
  }

  std::string folder;
  RecordingView view;
  picture::FramingSession session;
  std::unique_ptr<canvas::CataloguePanel> panel;
};

TEST_F(CataloguePanelTest, SlidesOutFromTheTabAndBackWhenThePointerLeaves) {
  EXPECT_EQ(panel->bounds.left, 640 - 57);
  EXPECT_FALSE(panel->built());
  send(ui::PointerKind::kMove, {15, 100});
  EXPECT_EQ(panel->slide(), canvas::CataloguePanel::kSliding);
  EXPECT_EQ(timers.set.back(), std::make_pair(canvas::kCatalogueTimer, 30));
  EXPECT_TRUE(panel->built());
  for (int i = 0; i < 10; ++i) panel->OnTimer(nullptr, canvas::kCatalogueTimer, 0);
  EXPECT_EQ(panel->slide(), canvas::CataloguePanel::kOpen);
  EXPECT_EQ(panel->bounds.left, 640 - (panel->bounds.width() - 45) - 54);
  ui::PointerEvent away;
  away.at = {5, 5};
  panel->OnPointer(away);
  panel->FinishSlide();
  EXPECT_EQ(panel->slide(), canvas::CataloguePanel::kClosed);
  // A slide turns back half way when asked the other way (F9 toggles).
  panel->Toggle();
  for (int i = 0; i < 4; ++i) panel->OnTimer(nullptr, canvas::kCatalogueTimer, 0);
  const int halfway = panel->bounds.left;
  panel->Toggle();
  panel->OnTimer(nullptr, canvas::kCatalogueTimer, 0);
  EXPECT_GT(panel->bounds.left, halfway);
  panel->FinishSlide();
  EXPECT_EQ(panel->slide(), canvas::CataloguePanel::kClosed);
  EXPECT_EQ(panel->bounds.left, 640 - 57);  // where it lay before it opened
}

TEST_F(CataloguePanelTest, ClickAppliesTheFrameAndRemembersIt) {
  open();
  ASSERT_EQ(panel->frames().size(), 14u);
  const std::string first = panel->frames()[0].path;
  click(centre(0));
  ASSERT_TRUE(picture::CurrentPicture());
  ASSERT_TRUE(picture::FrameLayer() && picture::FrameLayer()->displayed);
  EXPECT_EQ(picture::FrameLayer()->displayed->pixel(5, 5)[0], 0xFF);  // blue frame
  EXPECT_EQ(view.applied, std::vector<std::string>{first});
  // A release on another cell applies nothing; a second click changes the frame layer.
  send(ui::PointerKind::kLButtonDown, centre(0));
  send(ui::PointerKind::kLButtonUp, centre(1));
  EXPECT_EQ(view.applied.size(), 1u);
  panel->SelectCategory(panel->root()->children[1].get());
  click(centre(0));
  EXPECT_EQ(picture::FrameLayer()->displayed->pixel(5, 5)[1], 0xFF);  // green frame
  EXPECT_EQ(view.applied.back(), folder + "/b/green.sfm");
}

TEST_F(CataloguePanelTest, PageButtonsAndKeysTurnPages) {
  open();
  EXPECT_TRUE(panel->paging().paged());
  click({455, 384});  // next
  EXPECT_EQ(panel->paging().first, 4);  // 14 frames: 4 columns, the last page flush
  click({455, 384});
  EXPECT_EQ(panel->paging().first, 4);
  click({445, 384});  // previous
  EXPECT_EQ(panel->paging().first, 0);
  panel->OnKeyDown(nullptr, platform::kKeyPageDown, 0);
  EXPECT_EQ(panel->paging().first, 4);
  panel->OnKeyDown(nullptr, platform::kKeyPageUp, 0);
  EXPECT_EQ(panel->paging().first, 0);
  // Down selects category "a": 13 frames, paged; again "b": one frame, no paging.
  panel->OnKeyDown(nullptr, platform::kKeyArrowDown, 0);
  EXPECT_EQ(panel->frames().size(), 13u);
  panel->OnKeyDown(nullptr, platform::kKeyArrowDown, 0);
  EXPECT_EQ(panel->frames().size(), 1u);
  EXPECT_FALSE(panel->paging().paged());
  panel->OnKeyDown(nullptr, platform::kKeyArrowRight, 0);
  panel->OnKeyDown(nullptr, platform::kKeyEnter, 0);
  EXPECT_EQ(view.applied, std::vector<std::string>{folder + "/b/green.sfm"});
  panel->OnKeyDown(nullptr, platform::kKeyEscape, 0);
  EXPECT_EQ(panel->slide(), canvas::CataloguePanel::kSliding);
}

TEST_F(CataloguePanelTest, ScrollBarThumbDragsAndSnapsToAColumn) {
  open();
  const base::Rect track = canvas::CataloguePanel::ScrollTrack();
  const int y = (track.top + track.bottom) / 2;
  // 14 frames: range 89. The thumb starts at the left; dragged to the far
  // right it snaps to the last column start; a press on the track left of it
  // turns back a page.
  send(ui::PointerKind::kLButtonDown, {track.left + 5, y});
  send(ui::PointerKind::kMove, {track.right + 40, y});
  EXPECT_EQ(panel->paging().first, 0);  // unchanged until the release
  send(ui::PointerKind::kLButtonUp, {track.right + 40, y});
  EXPECT_EQ(panel->paging().first, 4);
  click({track.left + 2, y});
  EXPECT_EQ(panel->paging().first, 0);
  click({track.right - 2, y});
  EXPECT_EQ(panel->paging().first, 4);
}

TEST_F(CataloguePanelTest, DraggingAPreviewOntoACategoryMovesTheFrame) {
  open();
  click(labelOf("a"));
  ASSERT_EQ(panel->tree()->selected()->name, "a");
  ASSERT_EQ(panel->frames().size(), 13u);
  const std::string moved = panel->frames()[0].path;
  send(ui::PointerKind::kLButtonDown, centre(0));
  send(ui::PointerKind::kLButtonUp, labelOf("b"));
  EXPECT_TRUE(base::FileExists(folder + "/b/f10.sfm"));
  EXPECT_FALSE(base::FileExists(moved));
  EXPECT_EQ(panel->frames().size(), 12u);
  EXPECT_TRUE(view.applied.empty());
  // Onto its own category: nothing moves, nothing is applied.
  send(ui::PointerKind::kLButtonDown, centre(0));
  send(ui::PointerKind::kLButtonUp, labelOf("a"));
  EXPECT_EQ(panel->frames().size(), 12u);
  EXPECT_TRUE(view.applied.empty());
}

TEST_F(CataloguePanelTest, PaintsTheAlbumWithPreviewsAndTheTree) {
  open();
  imaging::RasterPtr target(imaging::NewRGBPic(640, 480));
  const base::Rect all{0, 0, 640, 480};
  panel->Paint(target.get(), {panel->bounds.left, panel->bounds.top}, all);
  // The preview is black, under a light veil: the cell centre is dark grey,
  // the album page around it is not.
  const base::Point c = centre(0).Offset(panel->bounds.left, panel->bounds.top);
  const uint8_t* inside = target->pixel(c.x, c.y);
  EXPECT_LT(inside[1], 80);
  const uint8_t* page = target->pixel(panel->bounds.left + 188, panel->bounds.top + 16);
  EXPECT_GT(page[1], 120);
}

}  // namespace

namespace {

class CategoryTreeViewTest : public uitest::UiTest {};

// 30 categories in a 338-pixel page: a scroll bar that scrolls the rows;
// collapsing the root removes it and the offset.
TEST_F(CategoryTreeViewTest, ScrollBarWhileTallerThanItsPage) {
  const std::string folder = testenv::NewTempDir();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(base::MakeFolders(folder + "/c" + std::to_string(10 + i)));
  auto root = frames::BuildCategoryTree(folder, "all");
  canvas::CategoryTreeView tree({38, 22, 178, 360}, root.get(), nullptr);
  ASSERT_NE(tree.scrollBar(), nullptr);
  EXPECT_EQ(tree.scrollBar()->maximum(), 31 * 16 - 338);
  const base::Rect thumb = tree.scrollBar()->ThumbRect();
  ui::PointerEvent e;
  e.kind = ui::PointerKind::kLButtonDown;
  e.at = {38 + thumb.left + 2, 22 + thumb.top + 2};
  ASSERT_TRUE(tree.OnPointer(e));
  e.kind = ui::PointerKind::kMove;
  e.at.y += 400;
  tree.OnPointer(e);
  e.kind = ui::PointerKind::kLButtonUp;
  tree.OnPointer(e);
  EXPECT_EQ(tree.scroll(), 31 * 16 - 338);
  int part = 0;
  EXPECT_EQ(tree.NodeAt({40, 0}, &part)->name, "c18");  // row 158 / 16 = 9 at the top now
  tree.Toggle(root.get());
  EXPECT_EQ(tree.scrollBar(), nullptr);
  EXPECT_EQ(tree.scroll(), 0);
}

}  // namespace
