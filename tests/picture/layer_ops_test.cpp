// Layer stack operations and whole-picture transforms on a small
// three-layer picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "imaging/blit.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/layer_ops.h"

namespace {

using picture::Layer;
using picture::Picture;

// Every pixel differs, so any misplaced pixel shows.
imaging::Raster* Pattern(int w, int h, uint32_t seed) {
  // 7 and 1009 share no factor, so two pixels could only match if they lay at least 1009 columns
  // apart, and the widest raster here has 800. The largest value, near 610000, stays far below the
  // 24-bit mask. The top byte 0x80 makes each pixel half transparent, so blending has an effect.
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      imaging::BlockSet(r, x, y, 1, 1, 0x80000000u | ((seed * 131 + x * 7 + y * 1009) & 0xFFFFFF));
  return r;
}

// Compares sizes first so that the loops stay inside both rasters, then pixel values, which leaves
// row padding out. Neither pointer may be null.
bool Same(const imaging::Raster* a, const imaging::Raster* b) {
  if (a->width != b->width || a->height != b->height) return false;
  for (int y = 0; y < a->height; ++y)
    for (int x = 0; x < a->width; ++x)
      if (imaging::GetMyPixel(a, x, y) != imaging::GetMyPixel(b, x, y)) return false;
  return true;
}

// Canvas 800 x 600; layers from the top: "Top" 100 x 50 at (10, 20),
// "Middle" 300 x 200 at (50, 60), "Bottom" 800 x 600 at (0, 0).
struct ThreeLayers {
  Picture pic;
  // Plain pointers into the picture's list, in the order top, middle, bottom. An entry must not be
  // used once its layer has been deleted.
  Layer* layers[3] = {};
  ThreeLayers() {
    pic.width = 800;
    pic.height = 600;
    picture::ComputeThumbnailSizes(&pic);
    const char* names[3] = {"Top", "Middle", "Bottom"};
    const int geo[3][4] = {{10, 20, 100, 50}, {50, 60, 300, 200}, {0, 0, 800, 600}};
    for (int i = 0; i < 3; ++i) {
      Layer* l = picture::NewLayerRecord(picture::kImageLayer, names[i]);
      l->displayed.reset(Pattern(geo[i][2], geo[i][3], uint32_t(i + 1)));
      // A separate copy, so an operation on the displayed raster leaves the source as it was.
      l->source.reset(imaging::BackupDIB(l->displayed.get()));
      l->x = int16_t(geo[i][0]);
      l->y = int16_t(geo[i][1]);
      // With nullptr as the neighbour the layer goes to the bottom of the stack, so adding them in
      // this order puts "Top" first.
      picture::InsertLayer(&pic, nullptr, l);
      layers[i] = l;
    }
    pic.composite.reset(imaging::NewRGBAPic(800, 600));
    picture::SetCurrentLayer(&pic, layers[0]);
  }
  std::string Names() const {
    std::string s;
    for (Layer* l = pic.top; l; l = l->below) s += std::string(l->name) + (l->below ? "," : "");
    return s;
  }
  // Every layer's raster and position, top first.
  struct Shot {
    std::vector<imaging::RasterPtr> r;
    std::vector<std::pair<int, int>> at;
  };
  // Copies the rasters instead of keeping pointers, since the transforms under test change the
  // layers.
  Shot Take() const {
    Shot s;
    for (Layer* l = pic.top; l; l = l->below) {
      s.r.emplace_back(imaging::BackupDIB(l->displayed.get()));
      s.at.emplace_back(l->x, l->y);
    }
    return s;
  }
  // Walks the picture's list and indexes the shot without a bounds check, so the shot must hold at
  // least as many layers as the picture.
  bool Matches(const Shot& s) const {
    size_t i = 0;
    for (Layer* l = pic.top; l; l = l->below, ++i)
      if (!Same(l->displayed.get(), s.r[i].get()) || s.at[i] != std::make_pair(int(l->x), int(l->y)))
        return false;
    return true;
  }
};

// A new layer goes to the bottom and becomes current, while a duplicate goes above its original
// and leaves the original current. After a delete the layer below becomes current, or the one
// above when the bottom layer went. A merge keeps the lower layer's name and is refused when
// nothing lies below.
TEST(LayerOps, StackOperations) {
  struct Case {
    const char* what;
    int select;  // position made current first
    bool (*op)(Picture*);
    bool changes;
    const char* names;
    const char* current;
  };
  const Case cases[] = {
      {"new", 0, [](Picture* p) { return picture::NewLayer(p) != nullptr; }, true,
       "Top,Middle,Bottom,Layer 3", "Layer 3"},
      {"delete middle", 1, picture::DeleteLayer, true, "Top,Bottom", "Bottom"},
      {"delete bottom", 2, picture::DeleteLayer, true, "Top,Middle", "Middle"},
      {"duplicate", 1, [](Picture* p) { return picture::DuplicateLayer(p) != nullptr; }, true,
       "Top,Middle copy,Middle,Bottom", "Middle"},
      {"merge bottom", 2, [](Picture* p) { return picture::MergeDown(p) != nullptr; }, false,
       "Top,Middle,Bottom", "Bottom"},
      {"merge top", 0, [](Picture* p) { return picture::MergeDown(p) != nullptr; }, true,
       "Middle,Bottom", "Middle"},
  };
  for (const Case& c : cases) {
    ThreeLayers t;
    ASSERT_TRUE(picture::SelectLayer(&t.pic, c.select)) << c.what;
    // Cleared after the selection, so the flag checked below can come only from the operation.
    t.pic.modified = 0;
    EXPECT_EQ(c.op(&t.pic), c.changes) << c.what;
    EXPECT_EQ(t.Names(), c.names) << c.what;
    ASSERT_NE(t.pic.current, nullptr) << c.what;
    EXPECT_STREQ(t.pic.current->name, c.current) << c.what;
    // The index and the pointer to the current layer are stored separately and must agree after
    // each operation.
    EXPECT_EQ(t.pic.currentIndex, picture::LayerPosition(&t.pic, t.pic.current)) << c.what;
    EXPECT_EQ(t.pic.modified, c.changes ? 1 : 0) << c.what;
  }
}

TEST(LayerOps, DeletingTheOnlyLayerIsRefused) {
  ThreeLayers t;
  // Deletes "Top" and then "Middle", each time making the layer below current, so the third call
  // meets "Bottom" alone.
  EXPECT_TRUE(picture::DeleteLayer(&t.pic));
  EXPECT_TRUE(picture::DeleteLayer(&t.pic));
  EXPECT_FALSE(picture::DeleteLayer(&t.pic));
  EXPECT_EQ(picture::CountLayers(&t.pic), 1);
  EXPECT_STREQ(t.pic.current->name, "Bottom");
}

TEST(LayerOps, DuplicateNamesStayWithin39Bytes) {
  ThreeLayers t;
  picture::SetLayerName(t.layers[0], std::string(30, 'a').c_str());
  Layer* once = picture::DuplicateLayer(&t.pic);
  EXPECT_EQ(std::string(once->name), std::string(30, 'a') + " copy");
  // The original stays current after a duplicate, so the copy now at position 0 has to be selected
  // before it can be copied in turn.
  picture::SelectLayer(&t.pic, 0);
  Layer* twice = picture::DuplicateLayer(&t.pic);
  // 30 letters and " copy" make 35 bytes and fit; a second " copy" makes 40, so the last letter is
  // cut.
  EXPECT_EQ(std::string(twice->name), (std::string(30, 'a') + " copy copy").substr(0, 39));
  EXPECT_TRUE(Same(twice->displayed.get(), t.layers[0]->displayed.get()));
}

TEST(LayerOps, OpacityAndBlendMode) {
  ThreeLayers t;
  t.pic.modified = 0;
  // The layer already has opacity 255, so setting it again changes nothing and must not mark the
  // picture modified. 256 is refused further down because it lies outside the range.
  EXPECT_FALSE(picture::SetLayerOpacity(&t.pic, 255));
  EXPECT_EQ(t.pic.modified, 0);
  EXPECT_TRUE(picture::SetLayerOpacity(&t.pic, 90));
  EXPECT_EQ(t.layers[0]->opacity, 90);
  EXPECT_FALSE(picture::SetLayerOpacity(&t.pic, 256));
  EXPECT_TRUE(picture::SetLayerBlendMode(&t.pic, 4));
  EXPECT_EQ(t.layers[0]->blendMode, 4);
  // Valid modes run from 0 to kBlendModeCount - 1, so the count itself is refused.
  EXPECT_FALSE(picture::SetLayerBlendMode(&t.pic, picture::kBlendModeCount));
  EXPECT_EQ(t.pic.modified, 1);
}

// The merged layer draws on a clear canvas exactly as the two layers did.
TEST(LayerOps, MergeMatchesCompositingTheTwoLayers) {
  ThreeLayers t;
  t.layers[0]->opacity = 128;
  t.layers[1]->opacity = 200;
  t.layers[1]->blendMode = 4;
  imaging::RasterPtr expected(imaging::NewRGBAPic(800, 600));
  // Drawn from the lower layer up, since each blend depends on what already lies beneath it.
  for (Layer* l : {t.layers[1], t.layers[0]})
    imaging::BlockBlt(expected.get(), l->x, l->y, l->displayed->width, l->displayed->height,
                      l->displayed.get(), 0, 0, l->opacity, l->blendMode);
  Layer* m = picture::MergeDown(&t.pic);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->name, "Middle");
  // Both opacities are already worked into the merged pixels, so the layer itself must be fully
  // opaque or they would count twice.
  EXPECT_EQ(m->opacity, 255);
  EXPECT_EQ(m->blendMode, 4);
  // "Top" covers x 10 to 110 and y 20 to 70, "Middle" x 50 to 350 and y 60 to 260, so their union
  // starts at (10, 20).
  EXPECT_EQ(m->x, 10);
  EXPECT_EQ(m->y, 20);
  EXPECT_EQ(m->displayed->width, 340 + 1);  // union 10..350, one pixel wider
  EXPECT_TRUE(Same(m->source.get(), m->displayed.get()));
  imaging::RasterPtr got(imaging::NewRGBAPic(800, 600));
  imaging::BlockBlt(got.get(), m->x, m->y, m->displayed->width, m->displayed->height,
                    m->displayed.get(), 0, 0, 255, 0);
  EXPECT_TRUE(Same(got.get(), expected.get()));
}

// The wanted rectangle is relative to the layer's own corner. Growth goes in steps of 100 on the
// side that needs it, and a layer that grows at all gains one extra pixel each way. In the last
// case 150 above becomes 200 and 210 below becomes 300, so the height is 200 + 200 + 300 + 1 =
// 701.
TEST(LayerOps, GrowKeepsPixelsInPlace) {
  struct Case {
    base::Rect want;
    int width, height, shiftX, shiftY;
  };
  const Case cases[] = {
      {{0, 0, 300, 200}, 300, 200, 0, 0},     // already inside
      {{0, 0, 351, 10}, 401, 201, 0, 0},      // x = 350 included
      {{-20, 0, 10, 10}, 401, 201, -100, 0},  // x = -20 included
      {{10, -150, 20, 410}, 301, 701, 0, -200},  // 200 + 100 above, 300 below,
  };
  for (const Case& c : cases) {
    ThreeLayers t;
    Layer* l = t.layers[1];
    picture::SelectLayer(&t.pic, 1);
    imaging::RasterPtr before(imaging::BackupDIB(l->displayed.get()));
    const base::Point shift = picture::GrowLayer(&t.pic, l, c.want);
    EXPECT_EQ(shift.x, c.shiftX);
    EXPECT_EQ(shift.y, c.shiftY);
    EXPECT_EQ(l->displayed->width, c.width);
    EXPECT_EQ(l->displayed->height, c.height);
    EXPECT_EQ(l->x, 50 + c.shiftX);
    EXPECT_EQ(l->y, 60 + c.shiftY);
    // The backup of the current layer has to grow with it, or the two would no longer line up.
    EXPECT_EQ(t.pic.currentBackup->width, c.width);
    for (int y : {0, 199})
      for (int x : {0, 150, 299})
        EXPECT_EQ(imaging::GetMyPixel(l->displayed.get(), x - c.shiftX, y - c.shiftY),
                  imaging::GetMyPixel(before.get(), x, y));
  }
}

TEST(PictureTransform, ScaleHalvesLayersAndPositions) {
  ThreeLayers t;
  ASSERT_TRUE(picture::ScaleCanvas(&t.pic, 400, 300));
  EXPECT_EQ(t.pic.width, 400);
  EXPECT_EQ(t.pic.composite->width, 400);
  const int want[3][4] = {{5, 10, 50, 25}, {25, 30, 150, 100}, {0, 0, 400, 300}};
  for (int i = 0; i < 3; ++i) {
    const Layer* l = t.layers[i];
    EXPECT_EQ(l->x, want[i][0]);
    EXPECT_EQ(l->y, want[i][1]);
    EXPECT_EQ(l->displayed->width, want[i][2]);
    EXPECT_EQ(l->displayed->height, want[i][3]);
    EXPECT_EQ(l->source->width, want[i][2] * 2);  // sources untouched
  }
  // The canvas already has this size, so the call reports no change; a zero width is refused as
  // well.
  EXPECT_FALSE(picture::ScaleCanvas(&t.pic, 400, 300));
  EXPECT_FALSE(picture::ScaleCanvas(&t.pic, 0, 300));
  // 0.5 rounds up: 11 * 400 / 800 = 5.5.
  t.layers[0]->x = 11;
  ASSERT_TRUE(picture::ScaleCanvas(&t.pic, 800, 600));
  EXPECT_EQ(t.layers[0]->x, 22);
}

TEST(PictureTransform, QuarterTurnPlacesLayers) {
  ThreeLayers t;
  ASSERT_TRUE(picture::Rotate90(&t.pic));
  EXPECT_EQ(t.pic.width, 600);
  EXPECT_EQ(t.pic.height, 800);
  // The turn is clockwise: the layer's bottom edge at 20 + 50 = 70 sets the new left edge, 600 -
  // 70 = 530, and the old x of 10 becomes the new y.
  EXPECT_EQ(t.layers[0]->x, 530);
  EXPECT_EQ(t.layers[0]->y, 10);
  EXPECT_EQ(t.layers[0]->displayed->width, 50);
  // The top-left pixel of the layer ends at its top-right corner.
  imaging::RasterPtr fresh(Pattern(100, 50, 1));
  // Seed 1 is the one the fixture used for "Top", so the fresh pattern equals that layer before
  // the turn.
  EXPECT_EQ(imaging::GetMyPixel(t.layers[0]->displayed.get(), 49, 0),
            imaging::GetMyPixel(fresh.get(), 0, 0));
}

TEST(PictureTransform, RepeatedTransformsAreIdentity) {
  struct Case {
    const char* what;
    bool (*op)(Picture*);
    int times;
  };
  const Case cases[] = {{"flip vertical", picture::FlipVertical, 2},
                        {"flip horizontal", picture::FlipHorizontal, 2},
                        {"half turn", picture::Rotate180, 2},
                        {"quarter turn", picture::Rotate90, 4}};
  for (const Case& c : cases) {
    ThreeLayers t;
    const auto before = t.Take();
    for (int i = 0; i < c.times; ++i) {
      ASSERT_TRUE(c.op(&t.pic)) << c.what;
      // One step must change the picture, otherwise an operation that does nothing would pass as
      // its own inverse.
      if (i == 0) EXPECT_FALSE(t.Matches(before)) << c.what;
    }
    EXPECT_TRUE(t.Matches(before)) << c.what;
    EXPECT_EQ(t.pic.width, 800) << c.what;
    EXPECT_STREQ(t.pic.current->name, "Top") << c.what;
  }
}

TEST(PictureTransform, CompositePixel) {
  ThreeLayers t;
  imaging::BlockSet(t.pic.composite.get(), 3, 4, 1, 1, 0xFF102030u);
  EXPECT_EQ(picture::CompositePixel(&t.pic, 3, 4), 0xFF102030u);
  EXPECT_EQ(picture::CompositePixel(&t.pic, -1, 4), 0u);
  // Columns run from 0 to 799, so 800 is the first one outside and reads as 0, like a negative
  // coordinate.
  EXPECT_EQ(picture::CompositePixel(&t.pic, 800, 4), 0u);
}

}  // namespace
