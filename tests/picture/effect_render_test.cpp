// The fast mask renderers against direct implementations of their
// definitions, on random alpha images, radii and rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "imaging/effect_mask.h"
#include "imaging/parallel.h"
#include "picture/effect_render.h"
#include "picture/mask_filters.h"

using namespace picture;

namespace {

using Grid = std::vector<std::vector<int>>;  // [y][x]

// Pixels outside the source count as transparent, so the reference loops may run over its edges.
// In a 40-bit raster the fifth byte decides and the fourth is ignored.
int AlphaAt(const imaging::Raster* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
  return s->pixel(x, y)[s->bitsPerPixel == 40 ? 4 : 3];
}

// Direct definitions, whole mask.
Grid RefOuter(const imaging::Raster* s, int W, int H, int size, int blur, int opacity) {
  // The mask reaches u pixels beyond the source on each side, so mask pixel (i, j) lies over
  // source pixel (i - u, j - u).
  const int u = size + blur;
  Grid S(H, std::vector<int>(W));
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) {
      // Spread: the largest alpha in a square of 2 * size + 1 pixels, which grows opaque areas by
      // size in all directions, corners included.
      int m = 0;
      for (int b = -size; b <= size; ++b)
        for (int a = -size; a <= size; ++a) m = std::max(m, AlphaAt(s, i - u + a, j - u + b));
      S[j][i] = m;
    }
  // The divisor is the full window area even where the window hangs over the mask's edge; the
  // pixels missing there count as 0.
  const int d = (2 * blur + 1) * (2 * blur + 1);
  Grid M(H, std::vector<int>(W));
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) {
      int sum = 0;
      for (int b = -blur; b <= blur; ++b)
        for (int a = -blur; a <= blur; ++a) {
          const int x = i + a, y = j + b;
          if (x >= 0 && y >= 0 && x < W && y < H) sum += S[y][x];
        }
      // The mean is cut to a whole number before the opacity is applied. Swapping the two steps
      // would change the rounding, and the comparison is exact.
      M[j][i] = ScaleByOpacity(sum / d, opacity);
    }
  return M;
}

Grid RefInnerShadow(const imaging::Raster* s, int size, int dx, int dy, int opacity) {
  const int W = s->width, H = s->height, d = (2 * size + 1) * (2 * size + 1);
  Grid M(H, std::vector<int>(W));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Sums the window around the pixel the shadow comes from, (x - dx, y - dy). Alpha beyond the
      // source is 0, so the raster's edge casts a shadow like the edge of an opaque area.
      int A = 0;
      for (int b = -size; b <= size; ++b)
        for (int a = -size; a <= size; ++a) A += AlphaAt(s, x - dx + a, y - dy + b);
      // With size 1, d is 9. A fully opaque window gives 255 - 2295 / 9 = 0, and one with a
      // transparent column gives 255 - 1530 / 9 = 85.
      int v = 255 - A / d;
      // Capped by the pixel's own alpha, so nothing falls on transparent parts.
      v = std::min(v, AlphaAt(s, x, y));
      M[y][x] = ScaleByOpacity(v, opacity);
    }
  return M;
}

Grid RefInnerGlow(const imaging::Raster* s, int size, int blur, int opacity) {
  const int W = s->width, H = s->height;
  // Widened area: the mask grown by size, stored with offset size.
  const int WW = W + 2 * size, WH = H + 2 * size;
  Grid E(WH, std::vector<int>(WW));
  for (int j = 0; j < WH; ++j)
    for (int i = 0; i < WW; ++i) {
      const int px = i - size, py = j - size;
      // Starts at 255 and skips pixels outside the source, so the raster's edge does not shrink
      // the shape by itself. Even at the corners of the widened area the window reaches one source
      // pixel, so the minimum always comes from real alpha.
      int m = 255;
      for (int b = -size; b <= size; ++b)
        for (int a = -size; a <= size; ++a) {
          const int x = px + a, y = py + b;
          if (x >= 0 && y >= 0 && x < W && y < H) m = std::min(m, AlphaAt(s, x, y));
        }
      E[j][i] = m;
    }
  const int d = (2 * blur + 1) * (2 * blur + 1);
  Grid M(H, std::vector<int>(W));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int sum = 0;
      for (int b = -blur; b <= blur; ++b)
        for (int a = -blur; a <= blur; ++a) {
          // Adding size turns a source position into an index of the widened area.
          const int i = x + a + size, j = y + b + size;
          // Positions beyond the widened area add 0, so a blur larger than size makes the raster's
          // edge glow. For an opaque source with size 0 and blur 1, a pixel halfway along a side
          // gets 255 - 1530 / 9 = 85.
          if (i >= 0 && j >= 0 && i < WW && j < WH) sum += E[j][i];
        }
      int v = 255 - sum / d;
      v = std::min(v, AlphaAt(s, x, y));
      M[y][x] = ScaleByOpacity(v, opacity);
    }
  return M;
}

// Random alpha: transparent margins, opaque blocks, holes and noise.
imaging::RasterPtr RandomSource(std::mt19937& rng, int w, int h, int bits) {
  imaging::RasterPtr r(imaging::NewRaster(w, h, bits));
  // One style for the whole image: noise, a pattern of transparent and opaque blocks, or a central
  // block with alpha 255, 195 or 135 inside transparent margins.
  const int style = rng() % 3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int a;
      if (style == 0) a = rng() % 256;
      else if (style == 1) a = ((x / 5 + y / 7) % 3 == 0) ? 0 : 255;
      else a = (x > w / 4 && x < 3 * w / 4 && y > h / 5 && y < 4 * h / 5) ? 255 - int(rng() % 3) * 60 : 0;
      uint8_t* p = r->pixel(x, y);
      // The colour bytes are random too, so a renderer that read one of them as alpha would not
      // match the reference.
      p[0] = uint8_t(rng()), p[1] = uint8_t(rng()), p[2] = uint8_t(rng());
      // In a 40-bit raster the first alpha is unrelated noise and the alpha that counts goes into
      // the fifth byte.
      p[3] = uint8_t(bits == 40 ? rng() : a);
      if (bits == 40) p[4] = uint8_t(a);
    }
  return r;
}

// Random coverage beforehand makes a write outside the work area show up, which a zeroed mask
// could hide.
imaging::EffectMaskPtr GarbageMask(std::mt19937& rng, int w, int h) {
  imaging::EffectMaskPtr m(imaging::NewEffectMask(w, h, 0));
  for (int i = 0; i < w * h; ++i) m->coverage()[i] = uint8_t(rng());
  return m;
}

// Compares a rendered mask with the reference inside work and with the
// untouched garbage outside it.
void ExpectMask(const imaging::EffectMask* got, const imaging::EffectMask* before, const Grid& ref,
                const base::Rect& work, const char* what, int iter) {
  for (int y = 0; y < got->height; ++y)
    for (int x = 0; x < got->width; ++x) {
      const bool in = x >= work.left && x < work.right && y >= work.top && y < work.bottom;
      const int want = in ? ref[y][x] : before->row(y)[x];
      // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its next
      // iteration.
      ASSERT_EQ(int(got->row(y)[x]), want)
          << what << " iteration " << iter << " at " << x << "," << y << (in ? " (work)" : " (outside)");
    }
}

// Left runs from -5 to w + 4 and top likewise, so the rectangle may hang over the source or miss
// it altogether, which covers clipping and the empty case.
base::Rect RandomRect(std::mt19937& rng, int w, int h) {
  const int l = int(rng() % (w + 10)) - 5, t = int(rng() % (h + 10)) - 5;
  return base::Rect::Sized(l, t, 1 + rng() % w, 1 + rng() % h);
}

// Sets the core budget for one scope and restores the old value on every way out, so a test cannot
// leave its setting to the next one.
struct Threads {
  explicit Threads(int n) : saved(par::CoreBudget()) { par::SetCoreBudget(n); }
  ~Threads() { par::SetCoreBudget(saved); }
  int saved;
};

TEST(MaskRenderers, OuterMatchesTheDirectDefinition) {
  // A fixed seed makes the run repeatable; the iteration number in a failure message identifies
  // the case.
  std::mt19937 rng(1);
  for (int iter = 0; iter < 60; ++iter) {
    const int w = 1 + rng() % 40, h = 1 + rng() % 30;
    const int size = rng() % 21, blur = rng() % 21, u = size + blur;
    // Every fifth round uses full opacity and the others go up to 299. The reference calls the
    // same ScaleByOpacity, so this test compares the filters and not the scaling rule.
    const int opacity = iter % 5 == 0 ? 255 : int(rng() % 300);
    imaging::RasterPtr s = RandomSource(rng, w, h, iter % 4 == 0 ? 40 : 32);
    const int W = w + 2 * u, H = h + 2 * u;
    const Grid ref = RefOuter(s.get(), W, H, size, blur, opacity);
    MaskParams p;
    p.size = size, p.blur = blur, p.opacity = opacity, p.colour = 0x123456;
    const bool partial = iter % 2 == 1;
    const base::Rect rect = RandomRect(rng, w, h);
    imaging::EffectMaskPtr m = GarbageMask(rng, W, H);
    // The copy must be taken before rendering, as it supplies the expected values outside the work
    // area.
    imaging::EffectMaskPtr before(imaging::BackupAlphaBitmap(m.get()));
    const base::Rect work = RenderOuterMask(m.get(), s.get(), p, partial ? &rect : nullptr);
    // The changed source rectangle is moved into mask coordinates and then grown by u, because a
    // source pixel influences the mask up to u away. With u = 3, source columns 0..5 become 3..8
    // and then 0..11, right ends exclusive.
    base::Rect expectWork =
        partial ? rect.Offset(u, u).Grown(u).Intersect({0, 0, W, H}) : base::Rect{0, 0, W, H};
    // An intersection that is empty can still hold odd coordinates, while the renderer returns a
    // plain empty rectangle; without this the comparison would fail.
    if (expectWork.empty()) expectWork = {};
    ASSERT_EQ(work, expectWork) << iter;
    EXPECT_EQ(m->colour, 0x123456u);
    ExpectMask(m.get(), before.get(), ref, work, "outer", iter);
  }
}

TEST(MaskRenderers, InnerShadowMatchesTheDirectDefinition) {
  std::mt19937 rng(2);
  for (int iter = 0; iter < 60; ++iter) {
    const int w = 1 + rng() % 40, h = 1 + rng() % 30, size = rng() % 21;
    // Offsets of -30..30 can exceed the size of a small source, so the shifted window may lie
    // wholly outside it.
    const int dx = int(rng() % 61) - 30, dy = int(rng() % 61) - 30;
    const int opacity = iter % 5 == 0 ? 255 : int(rng() % 256);
    imaging::RasterPtr s = RandomSource(rng, w, h, 32);
    const Grid ref = RefInnerShadow(s.get(), size, dx, dy, opacity);
    MaskParams p;
    p.size = size, p.dx = dx, p.dy = dy, p.opacity = opacity;
    const bool partial = iter % 2 == 1;
    const base::Rect rect = RandomRect(rng, w, h);
    imaging::EffectMaskPtr m = GarbageMask(rng, w, h);
    imaging::EffectMaskPtr before(imaging::BackupAlphaBitmap(m.get()));
    const base::Rect work = RenderInnerShadowMask(m.get(), s.get(), p, partial ? &rect : nullptr);
    // The inner renderers rewrite just the clipped rectangle, without the growth by the radius
    // that the outer mask needs.
    base::Rect expectWork = partial ? rect.Intersect({0, 0, w, h}) : base::Rect{0, 0, w, h};
    if (expectWork.empty()) expectWork = {};
    ASSERT_EQ(work, expectWork) << iter;
    ExpectMask(m.get(), before.get(), ref, work, "inner shadow", iter);
  }
}

TEST(MaskRenderers, InnerGlowMatchesTheDirectDefinition) {
  std::mt19937 rng(3);
  for (int iter = 0; iter < 60; ++iter) {
    const int w = 1 + rng() % 40, h = 1 + rng() % 30;
    // Size and blur are drawn independently, so the blur is often larger than size and reaches
    // past the widened area.
    const int size = rng() % 21, blur = rng() % 21;
    const int opacity = iter % 5 == 0 ? 255 : int(rng() % 256);
    imaging::RasterPtr s = RandomSource(rng, w, h, 32);
    const Grid ref = RefInnerGlow(s.get(), size, blur, opacity);
    MaskParams p;
    p.size = size, p.blur = blur, p.opacity = opacity;
    const bool partial = iter % 2 == 1;
    const base::Rect rect = RandomRect(rng, w, h);
    imaging::EffectMaskPtr m = GarbageMask(rng, w, h);
    imaging::EffectMaskPtr before(imaging::BackupAlphaBitmap(m.get()));
    const base::Rect work = RenderInnerGlowMask(m.get(), s.get(), p, partial ? &rect : nullptr);
    base::Rect expectWork = partial ? rect.Intersect({0, 0, w, h}) : base::Rect{0, 0, w, h};
    if (expectWork.empty()) expectWork = {};
    ASSERT_EQ(work, expectWork) << iter;
    ExpectMask(m.get(), before.get(), ref, work, "inner glow", iter);
  }
}

// Large renders are split into bands over the cores; the result must equal a
// render on one core.
TEST(MaskRenderers, ThreadedRenderEqualsSingleThreaded) {
  std::mt19937 rng(4);
  imaging::RasterPtr s = RandomSource(rng, 2000, 1100, 32);  // above the parallel threshold
  MaskParams p;
  p.size = 5, p.blur = 7, p.opacity = 200, p.dx = 6, p.dy = -3;
  const int u = p.size + p.blur;
  auto render = [&](int threads, int which) {
    // Lives until the lambda returns, so the budget covers exactly this one render.
    Threads t(threads);
    const bool outer = which == 0;
    imaging::EffectMaskPtr m(
        imaging::NewEffectMask(2000 + (outer ? 2 * u : 0), 1100 + (outer ? 2 * u : 0), 0));
    if (which == 0) RenderOuterMask(m.get(), s.get(), p, nullptr);
    if (which == 1) RenderInnerShadowMask(m.get(), s.get(), p, nullptr);
    if (which == 2) RenderInnerGlowMask(m.get(), s.get(), p, nullptr);
    return m;
  };
  for (int which = 0; which < 3; ++which) {
    imaging::EffectMaskPtr one = render(1, which), many = render(6, which);
    const size_t n = size_t(one->width) * one->height;
    // Compares the coverage bytes in one go, including those where two bands meet.
    EXPECT_EQ(0, std::memcmp(one->coverage(), many->coverage(), n)) << which;
  }
}

TEST(MaskRenderers, RefusesWrongSourceKinds) {
  // The outer renderer refuses a raster without alpha. The inner ones also refuse the two-alpha
  // kind, which the outer one accepts. A refusal, like a null mask, shows as an empty work
  // rectangle.
  imaging::RasterPtr rgb(imaging::NewRGBPic(4, 4)), rgbaa(imaging::NewRGBAAPic(4, 4));
  imaging::EffectMaskPtr m(imaging::NewEffectMask(4, 4, 0));
  MaskParams p;
  EXPECT_TRUE(RenderOuterMask(m.get(), rgb.get(), p, nullptr).empty());
  EXPECT_TRUE(RenderInnerShadowMask(m.get(), rgbaa.get(), p, nullptr).empty());
  EXPECT_TRUE(RenderInnerGlowMask(m.get(), rgbaa.get(), p, nullptr).empty());
  EXPECT_TRUE(RenderOuterMask(nullptr, rgbaa.get(), p, nullptr).empty());
}

TEST(MaskRenderers, ShadowOffsetTruncatesTowardsZero) {
  // The shadow falls away from the light, with y pointing down: dx is -cos(angle) * distance and
  // dy is sin(angle) * distance. For 45 degrees and distance 3, dx is -2.12, which must become -2;
  // rounding down would give -3.
  struct Case {
    int angle, distance, dx, dy;
  } cases[] = {{135, 10, 7, 7}, {0, 10, -10, 0}, {90, 5, 0, 5}, {270, 5, 0, -5}, {45, 3, -2, 2}};
  for (const Case& c : cases) {
    int dx, dy;
    ShadowOffset(c.angle, c.distance, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.angle;
    EXPECT_EQ(dy, c.dy) << c.angle;
  }
}

}  // namespace

namespace {

TEST(MaskFilters, WindowMeansAreExactFloors) {
  // Up to radius 20 each possible sum is tried; above that every 97th, to keep the run short.
  for (int r : {0, 1, 2, 4, 7, 12, 19, 20, 21, 40, 128}) {
    const uint32_t d = uint32_t((2 * r + 1) * (2 * r + 1));
    std::vector<uint32_t> sums;
    for (uint32_t n = 0; n <= 255 * d; n += (r <= 20 ? 1 : 97)) sums.push_back(n);
    // Steps of 97 can miss the largest sum, so it is added explicitly. For small radii it merely
    // appears twice.
    sums.push_back(255 * d);
    std::vector<uint8_t> out(sums.size());
    WindowMeans(sums.data(), int(sums.size()), r, out.data());
    // Exact equality matters because the mask tests compare pixel by pixel against plain integer
    // division.
    for (size_t i = 0; i < sums.size(); ++i) ASSERT_EQ(out[i], sums[i] / d) << sums[i] << "/" << d;
  }
}

TEST(MaskFilters, LargestRadiusSumsDoNotOverflow) {
  const int r = kMaxMaskRadius, n = 2 * r + 1;
  // A window of side n fits (n + 2) - n + 1 = 3 times across and (n + 1) - n + 1 = 2 times down.
  Plane<uint8_t> in(n + 2, n + 1, 255);  // 3 x 2 windows
  Plane<uint32_t> out;
  SquareSum(in, r, &out);
  ASSERT_EQ(out.width, 3);
  ASSERT_EQ(out.height, 2);
  // With all inputs at 255, this last window holds the largest sum that can occur, so a narrower
  // accumulator would wrap and fail here.
  EXPECT_EQ(out.row(1)[2], uint32_t(255) * n * n);
}

}  // namespace
