/*
 * Checks the filters that compute a pixel from its surroundings, on pictures small enough to work
 * out by hand. Each test makes a source and a destination raster, runs a filter, often through the
 * common Filter signature that hides extra arguments in a lambda, and compares single pixels or
 * whole rasters. The destination gets known contents first, because much depends on which pixels a
 * filter writes and which it leaves alone. A true result means the rasters were accepted, even if
 * nothing was written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "adjust/blur_sharpen.h"
#include "adjust/rank.h"
#include "adjust/relief.h"
#include "tests/adjust/fixtures.h"

using fx::Get;
using fx::Word;

namespace {

using Filter = std::function<bool(imaging::Raster* d, const imaging::Raster* s)>;

TEST(Neighbourhood, AmountZeroReturnsTheSource) {
  for (const Filter& f : {Filter([](imaging::Raster*d, const imaging::Raster*s) {
                            return adjust::BlurFilter(d, s, 0);
                          }),
                          Filter([](imaging::Raster*d, const imaging::Raster*s) {
                            return adjust::SharpenFilter(d, s, 0);
                          })}) {
    // The seeds differ, so d starts out unlike s, and a filter that took amount 0 as nothing to do
    // and returned early would fail the comparison.
    imaging::RasterPtr s = fx::RandomImage(9, 8, 5), d = fx::RandomImage(9, 8, 6);
    ASSERT_TRUE(f(d.get(), s.get()));
    EXPECT_EQ(fx::Difference(d.get(), s.get()), "");
  }
}

// On a flat picture the result away from the border depends only on the sum of the weights.
// Sharpen has 5 - 4 = 1 and keeps the colour, emboss has 1 - 1 = 0 and gives grey 128, and outline
// turns its 0 into 255 - 0. The corner shows how outside positions are counted.
TEST(Neighbourhood, UniformOpaquePicture) {
  // The smallest channel is 30, so the corner sums 7 * 30 = 210 and 9 * 30 = 270 pass their limits
  // of 127 and 255 in every colour channel.
  const uint32_t colour = Word(30, 90, 200, 255);
  const uint32_t grey = Word(128, 128, 128, 255);
  struct Case {
    const char* name;
    Filter filter;
    uint32_t inner;  // expected away from the border
    uint32_t edge;   // expected at the top-left corner
  } cases[] = {
      {"blur",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::BlurFilter(d, s, 256); },
       colour, colour},
      {"sharpen",
       [](imaging::Raster* d, const imaging::Raster* s) {
         return adjust::SharpenFilter(d, s, 256);
       },
       colour, colour},
      {"emboss",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::EmbossFilter(d, s, 0); },
       grey, grey},
      {"outline",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::OutlineFilter(d, s); },
       Word(255, 255, 255, 255), Word(255, 255, 255, 255)},
      // Corner: five outside positions add the centre: 4p - 2p + 5p = 7p, clamped to 127.
      {"laplacian",
       [](imaging::Raster* d, const imaging::Raster* s) {
         return adjust::LaplacianReliefFilter(d, s);
       },
       grey, Word(255, 255, 255, 255)},
      // Corner of direction 0: inside weights sum to 1 + 1 + 1 + 1 = 4 minus nothing, plus 5
      // outside.
      {"color emboss",
       [](imaging::Raster* d, const imaging::Raster* s) {
         return adjust::ColorEmbossFilter(d, s, 0);
       },
       colour, Word(255, 255, 255, 255)},
  };
  for (auto& c : cases) {
    // Five rows are just enough: the 5 x 5 blur window around (2, 2) covers rows 0 to 4 and no
    // outside position.
    imaging::RasterPtr s = fx::Uniform(6, 5, colour), d = fx::Uniform(6, 5, 0);
    ASSERT_TRUE(c.filter(d.get(), s.get())) << c.name;
    EXPECT_EQ(Get(d.get(), 2, 2), c.inner) << c.name;
    EXPECT_EQ(Get(d.get(), 0, 0), c.edge) << c.name;
  }
}

TEST(Neighbourhood, EmbossDirectionsThreeAndSeven) {
  // One row: 100 100 100 200 200 200.
  imaging::RasterPtr s(imaging::NewRGBAPic(6, 1));
  for (int x = 0; x < 6; ++x) fx::Set(s.get(), x, 0, x < 3 ? Word(100, 100, 100, 255) : Word(200, 200, 200, 255));
  imaging::RasterPtr d(imaging::NewRGBAPic(6, 1));
  ASSERT_TRUE(adjust::EmbossFilter(d.get(), s.get(), 3));  // centre - right
  // Only x = 2 has a right neighbour of another value: 128 + 100 - 200 = 28. At x = 5 the
  // neighbour is outside and counts as the centre, which gives 128 again.
  const int three[6] = {128, 128, 28, 128, 128, 128};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(fx::Ch(Get(d.get(), x, 0), 2), three[x]) << x;
  ASSERT_TRUE(adjust::EmbossFilter(d.get(), s.get(), 7));  // right - left
  // Both pixels beside the step have 100 on the left and 200 on the right: 128 + 200 - 100 = 228.
  const int seven[6] = {128, 128, 228, 228, 128, 128};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(fx::Ch(Get(d.get(), x, 0), 2), seven[x]) << x;
}

TEST(Neighbourhood, MedianOfNineIsTheFifthSmallest) {
  const int values[9] = {90, 10, 70, 30, 50, 80, 20, 60, 40};
  imaging::RasterPtr s(imaging::NewRGBAPic(3, 3));
  // The channels order the nine pixels differently, which shows that each is ranked by itself. The
  // minimum (10, 165, 10) exists in no source pixel: its parts come from the second, first and
  // eighth pixel.
  for (int i = 0; i < 9; ++i) fx::Set(s.get(), i % 3, i / 3, Word(values[i], 255 - values[i], values[8 - i], 255));
  struct Case {
    int mode;
    uint32_t centre;
  } cases[] = {{adjust::kRankMedian, Word(50, 205, 50, 255)},
               {adjust::kRankMinimum, Word(10, 165, 10, 255)},
               {adjust::kRankMaximum, Word(90, 245, 90, 255)}};
  for (const auto& c : cases) {
    imaging::RasterPtr d = fx::Copy(s.get());
    ASSERT_TRUE(adjust::RankFilter(d.get(), s.get(), c.mode));
    EXPECT_EQ(Get(d.get(), 1, 1), c.centre) << c.mode;
  }
}

// Each mode has to remove light and dark specks alike. A lone speck leaves some run of three
// neighbours untouched, which is enough for the largest minimum or the smallest maximum to be the
// ground. The transparent speck also needs its alpha restored.
TEST(Neighbourhood, DenoiseRemovesIsolatedSpecksInBothModes) {
  const uint32_t ground = Word(100, 110, 120, 255);
  for (uint32_t speck : {Word(255, 255, 255, 255), Word(0, 0, 0, 255), Word(0, 0, 0, 0)})
    for (int mode : {adjust::kDenoiseWhiteSpecks, adjust::kDenoiseBlackSpecks}) {
      imaging::RasterPtr s = fx::Uniform(7, 7, ground);
      fx::Set(s.get(), 3, 3, speck);
      imaging::RasterPtr d = fx::Copy(s.get());
      ASSERT_TRUE(adjust::DenoiseFilter(d.get(), s.get(), mode));
      EXPECT_EQ(Get(d.get(), 3, 3), ground) << std::hex << speck << " mode " << mode;
    }
}

TEST(Neighbourhood, BordersKeepTheDestination) {
  struct Case {
    const char* name;
    Filter filter;
    int left, top, right, bottom;  // width of the untouched border on each side
  } cases[] = {
      {"unsharp",
       [](imaging::Raster* d, const imaging::Raster* s) {
         return adjust::UnsharpMaskFilter(d, s, 70);
       },
       0, 0, 2, 2},
      {"rank",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::RankFilter(d, s, 2); }, 1,
       1, 1, 1},
      {"denoise",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::DenoiseFilter(d, s, 1); },
       2, 2, 2, 2},
  };
  for (auto& c : cases) {
    imaging::RasterPtr s = fx::RandomImage(12, 10, 7), d = fx::Uniform(12, 10, Word(1, 2, 3, 4));
    ASSERT_TRUE(c.filter(d.get(), s.get()));
    // A filter might produce the fill value by chance, so inner pixels are only counted and one
    // changed pixel is enough.
    int written = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool border = x < c.left || y < c.top || x >= 12 - c.right || y >= 10 - c.bottom;
        if (border)
          EXPECT_EQ(Get(d.get(), x, y), Word(1, 2, 3, 4)) << c.name << " " << x << "," << y;
        else
          written += Get(d.get(), x, y) != Word(1, 2, 3, 4);
      }
    EXPECT_GT(written, 0) << c.name;
  }
  // Too small for any window: nothing written.
  imaging::RasterPtr s = fx::RandomImage(12, 2, 8), d = fx::Uniform(12, 2, Word(1, 2, 3, 4));
  // Two rows are fewer than the mask needs, yet the call has to succeed: a small picture is not an
  // error.
  ASSERT_TRUE(adjust::UnsharpMaskFilter(d.get(), s.get(), 70));
  EXPECT_EQ(fx::Difference(d.get(), fx::Uniform(12, 2, Word(1, 2, 3, 4)).get()), "");
}

TEST(Neighbourhood, RefusesMissingOrMismatchedRasters) {
  const Filter filters[] = {
      [](imaging::Raster* d, const imaging::Raster* s) { return adjust::BlurFilter(d, s, 100); },
      [](imaging::Raster* d, const imaging::Raster* s) { return adjust::SharpenFilter(d, s, 100); },
      [](imaging::Raster* d, const imaging::Raster* s) {
        return adjust::UnsharpMaskFilter(d, s, 100);
      },
      [](imaging::Raster* d, const imaging::Raster* s) { return adjust::EmbossFilter(d, s, 1); },
      [](imaging::Raster* d, const imaging::Raster* s) {
        return adjust::ColorEmbossFilter(d, s, 1);
      },
      [](imaging::Raster* d, const imaging::Raster* s) { return adjust::OutlineFilter(d, s); },
      [](imaging::Raster* d, const imaging::Raster* s) {
        return adjust::LaplacianReliefFilter(d, s);
      },
      [](imaging::Raster* d, const imaging::Raster* s) { return adjust::RankFilter(d, s, 0); },
      [](imaging::Raster* d, const imaging::Raster* s) { return adjust::DenoiseFilter(d, s, 0); },
  };
  // Each refusal has a single cause: other is one row short, while rgb has the right size but is
  // made by NewRGBPic.
  imaging::RasterPtr s = fx::RandomImage(8, 8, 1), other = fx::Uniform(8, 7, 0),
                     d = fx::Uniform(8, 8, 0);
  imaging::RasterPtr rgb(imaging::NewRGBPic(8, 8));
  for (const Filter& f : filters) {
    EXPECT_FALSE(f(d.get(), nullptr));
    EXPECT_FALSE(f(nullptr, s.get()));
    EXPECT_FALSE(f(other.get(), s.get()));
    EXPECT_FALSE(f(rgb.get(), s.get()));
  }
  // d was passed only beside the null source, so it must still hold its zeros.
  EXPECT_EQ(fx::Difference(d.get(), fx::Uniform(8, 8, 0).get()), "");
}

}  // namespace
