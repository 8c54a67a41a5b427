/*
 * Runs the effect filters on small pictures whose results can be worked out by hand. Filters that
 * use chance draw from the shared generator of base::Random, so those tests seed it right before
 * the call, with a seed picked for its first draws or with one whose first draw was read
 * beforehand. The canvas texture tests point the share folder at a temporary one through the
 * environment and set it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "adjust/cells.h"
#include "adjust/strokes.h"
#include "adjust/texture.h"
#include "adjust/tone.h"
#include "base/paths.h"
#include "base/random.h"
#include "imaging/bmp_file.h"
#include "tests/adjust/fixtures.h"
#include "tests/support/testenv.h"

using fx::Get;
using fx::Word;

namespace {

// The first seed whose first two draws satisfy ok(first, second).
template <class Ok>
uint32_t SeedWhere(Ok ok) {
  // There is no upper limit: the search ends only when a seed fits. It leaves the generator two
  // draws on, so callers must seed again with the result.
  for (uint32_t seed = 0;; ++seed) {
    base::SeedRandom(seed);
    const int first = base::Random(), second = base::Random();
    if (ok(first, second)) return seed;
  }
}

TEST(Effects, MosaicRemaindersAndTransparentCells) {
  // 5 x 3 in cells of 2 x 2: columns 0-1, 2-3, 4; rows 0-1, 2.
  imaging::RasterPtr s(imaging::NewRGBAPic(5, 3));
  // Blue holds 10x + y, so an average tells which pixels went into it: the first cell counts 1, 10
  // and 11, giving 22 / 3 = 7.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) fx::Set(s.get(), x, y, Word(10 * x + y, 0, 0, 255));
  fx::Set(s.get(), 0, 0, Word(0, 0, 0, 0));  // not counted in its cell
  // The colour 7 under alpha 0 must not come through: a cell without a visible pixel ends as four
  // zero bytes.
  for (int y = 0; y < 2; ++y) fx::Set(s.get(), 2, y, Word(7, 7, 7, 0)), fx::Set(s.get(), 3, y, Word(7, 7, 7, 0));
  imaging::RasterPtr d(imaging::NewRGBAPic(5, 3));
  ASSERT_TRUE(adjust::MosaicFilter(d.get(), s.get(), 2, 2));
  EXPECT_EQ(Get(d.get(), 0, 0), Word((1 + 10 + 11) / 3, 0, 0, 255));  // transparent pixel takes the average
  EXPECT_EQ(Get(d.get(), 3, 1), Word(0, 0, 0, 0));                    // all-transparent cell
  EXPECT_EQ(Get(d.get(), 4, 0), Word((40 + 41) / 2, 0, 0, 255));      // one-column remainder
  EXPECT_EQ(Get(d.get(), 4, 2), Word(42, 0, 0, 255));                 // one-pixel corner cell
  EXPECT_FALSE(adjust::MosaicFilter(d.get(), s.get(), 0, 2));
}

TEST(Effects, FragmentsMoveBlocksOnlyOnTheTopDraw) {
  imaging::RasterPtr s = fx::RandomImage(2, 2, 9);
  // Made opaque with the random colours kept, so a moved pixel can be recognised by its word.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) fx::Set(s.get(), x, y, Get(s.get(), x, y) | 0xFF000000u);
  const uint32_t background = 0x0000FF;  // red
  for (int a : {1, 2, 3}) {
    imaging::RasterPtr d = fx::Copy(s.get());
    // 32766 is one below the top draw of 32767, and the second draw is below the top as well, so
    // no block moves at any of the three sizes.
    base::SeedRandom(SeedWhere([](int x, int y) { return x == 32766 && y < 32767; }));
    ASSERT_TRUE(adjust::FragmentsFilter(d.get(), s.get(), a, background));
    EXPECT_EQ(fx::Difference(d.get(), s.get()), "") << a;
  }
  // Block size 2 with a first draw of 32767: the block moves one pixel right.
  imaging::RasterPtr d = fx::Copy(s.get());
  base::SeedRandom(SeedWhere([](int x, int y) { return x == 32767 && y < 32767; }));
  ASSERT_TRUE(adjust::FragmentsFilter(d.get(), s.get(), 2, background));
  // Column 1 receives source column 0, the uncovered column 0 shows the background, and source
  // column 1 is pushed out of the picture.
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(Get(d.get(), 0, y), Word(0, 0, 255, 255));
    EXPECT_EQ(Get(d.get(), 1, y), Get(s.get(), 0, y));
  }
}

TEST(Effects, WindAtFullStrengthFadesOverTheFirstDraw) {
  imaging::RasterPtr s(imaging::NewRGBAPic(300, 1));
  fx::Set(s.get(), 0, 0, Word(255, 255, 255, 255));
  imaging::RasterPtr d = fx::Copy(s.get());
  // Keeps f within 201..255: the tail is long enough to measure and still ends inside the 300
  // pixels.
  const uint32_t seed = SeedWhere([](int first, int) { return first * 255 / 32767 > 200; });
  base::SeedRandom(seed);
  const int f = base::Random() * 255 / 32767;
  // Reading f used up the first draw; seeding again hands the same draw to the filter.
  base::SeedRandom(seed);
  ASSERT_TRUE(adjust::WindFilter(d.get(), s.get(), 0, adjust::kWindRight, false));
  // Step 0: f falls by 1 a pixel; pixel 1 gets 0 + (f - 1) x 255 / 255.
  EXPECT_EQ(Get(d.get(), 0, 0), Word(255, 255, 255, 255));
  EXPECT_EQ(fx::Ch(Get(d.get(), 1, 0), 3), f - 1);
  for (int x = 2; x < 300; ++x) EXPECT_LE(fx::Ch(Get(d.get(), x, 0), 3), fx::Ch(Get(d.get(), x - 1, 0), 3));
  EXPECT_GT(fx::Ch(Get(d.get(), 5, 0), 3), 0);  // each step keeps (f - k) / 255 of the last
  // The strength falls by 1 a pixel, so it has run out at pixel f and the rest stays empty.
  for (int x = f; x < 300; ++x) EXPECT_EQ(Get(d.get(), x, 0), 0u) << x;
}

TEST(Effects, GaleDrawsNothingWhenTheFirstDrawIsSmall) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    base::SeedRandom(seed);
    const int f = base::Random() * 255 / 32767;
    imaging::RasterPtr s(imaging::NewRGBAPic(300, 1));
    fx::Set(s.get(), 299, 0, Word(1, 2, 3, 255));
    // Not a copy of the source, so the count below sees just what the filter wrote; for a small f
    // not even the source's own pixel at 299 is written.
    imaging::RasterPtr d = fx::Uniform(300, 1, Word(9, 9, 9, 9));
    base::SeedRandom(seed);
    ASSERT_TRUE(adjust::WindFilter(d.get(), s.get(), 0, adjust::kWindLeft, true));
    int solid = 0;
    for (int x = 0; x < 300; ++x) solid += Get(d.get(), x, 0) == Word(1, 2, 3, 255);
    // The first 50 units of strength are lost: f = 50 draws nothing, f = 120 draws 70 solid
    // pixels.
    EXPECT_EQ(solid, f <= 50 ? 0 : f - 50) << "seed " << seed;  // step 0: one pixel per unit
  }
}

TEST(Effects, SketchAndCrossHatchRepeat) {
  imaging::RasterPtr s = fx::RandomImage(40, 30, 11);
  for (auto filter : {adjust::SketchFilter, adjust::CrossHatchFilter}) {
    imaging::RasterPtr a = fx::Copy(s.get()), b = fx::Copy(s.get());
    // Different seeds must give the same picture: the result may not depend on the state the
    // generator had before the call.
    base::SeedRandom(1);
    ASSERT_TRUE(filter(a.get(), s.get(), 5, 100));
    base::SeedRandom(999);
    ASSERT_TRUE(filter(b.get(), s.get(), 5, 100));
    EXPECT_EQ(fx::Difference(a.get(), b.get()), "");
    // Without this check a filter that does nothing would pass.
    EXPECT_NE(fx::Difference(a.get(), s.get()), "");
  }
}

TEST(Effects, ToneEffects) {
  imaging::RasterPtr s = fx::RandomImage(13, 7, 12);
  imaging::RasterPtr once = fx::Uniform(13, 7, 0), twice = fx::Uniform(13, 7, 0);
  ASSERT_TRUE(adjust::InvertFilter(once.get(), s.get()));
  ASSERT_TRUE(adjust::InvertFilter(twice.get(), once.get()));
  // Inverting twice restores alpha and the colour bytes of transparent pixels too, since
  // Difference compares whole words.
  EXPECT_EQ(fx::Difference(twice.get(), s.get()), "");
  imaging::RasterPtr red = fx::Uniform(1, 1, Word(0, 0, 255, 77)), grey = fx::Uniform(1, 1, 0);
  ASSERT_TRUE(adjust::GrayscaleFilter(grey.get(), red.get()));
  // 128 is (255 + 0) / 2 rounded up, from the largest and smallest channel; a mean of the three
  // would be 85. Alpha 77 is kept.
  EXPECT_EQ(Get(grey.get(), 0, 0), Word(128, 128, 128, 77));
}

// Gives each test its own share folder with an empty "paper" folder in it. The environment belongs
// to the whole process, so TearDown must set the variable back or later tests would look in the
// temporary folder.
class CanvasTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    share_ = testenv::NewTempDir();
    ASSERT_TRUE(base::MakeFolders(share_ + "/paper"));
    setenv("LUMENTA_SHARE_DIR", share_.c_str(), 1);
  }
  void TearDown() override { setenv("LUMENTA_SHARE_DIR", testenv::ShareDir().c_str(), 1); }
  std::string share_;
};

TEST_F(CanvasTexture, BlendsTheTiledTextureInPlace) {
  imaging::RasterPtr texture(imaging::NewRGBPic(2, 1));  // (R, G, B): (0, 0, 0) then (255, 128, 0)
  texture->pixel(1, 0)[2] = 255, texture->pixel(1, 0)[1] = 128;
  ASSERT_TRUE(imaging::NU_PutBITMAPFile((share_ + "/paper/canvas.brh").c_str(), texture.get()));
  // Three pixels wide over a texture of two, so column 2 shows that the texture starts again.
  imaging::RasterPtr layer = fx::Uniform(3, 2, Word(100, 100, 100, 40));
  ASSERT_TRUE(adjust::CanvasTextureFilter(layer.get()));
  const uint32_t plain = Word(78, 78, 78, 40);  // 200 x 100 >> 8
  // Weights 200 and 56 add up to 256: green is 27168 >> 8 = 106 and red 34280 >> 8 = 133. The
  // layer's alpha of 40 is kept.
  const uint32_t tinted = Word(78, (20000 + 56 * 128) >> 8, (20000 + 56 * 255) >> 8, 40);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(Get(layer.get(), 0, y), plain);
    EXPECT_EQ(Get(layer.get(), 1, y), tinted);
    EXPECT_EQ(Get(layer.get(), 2, y), plain);
  }
}

TEST_F(CanvasTexture, MissingOrDamagedTextureLeavesTheLayer) {
  imaging::RasterPtr layer = fx::RandomImage(4, 4, 13), before = fx::Copy(layer.get());
  EXPECT_FALSE(adjust::CanvasTextureFilter(layer.get()));
  // Starts with the bitmap signature but breaks off inside the header, so reading fails later than
  // for a missing file.
  ASSERT_TRUE(testenv::WriteFile(share_ + "/paper/canvas.brh", {'B', 'M', 1, 2, 3}));
  EXPECT_FALSE(adjust::CanvasTextureFilter(layer.get()));
  EXPECT_EQ(fx::Difference(layer.get(), before.get()), "");
}

}  // namespace
