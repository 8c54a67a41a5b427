// Stretch and rotation geometry: sizes, known patterns, exact quarter turns,
// no dark fringe on transparent borders, clipping, stopping early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "imaging/rotate.h"
#include "imaging/stretch.h"
#include "raster_testing.h"

using namespace imaging;

namespace {

// Reads only the lowest byte, the blue channel, which stands for the whole pixel just where red,
// green and blue are equal.
uint8_t Grey(const Raster* r, int x, int y) { return uint8_t(GetMyPixel(r, x, y) & 255); }

// The patterns are small enough to work out by hand, so the expected values don't come from the
// code under test. The grey ramp in s is shared by the shrinking and the nearest neighbour checks.
TEST(Stretch, KnownPatterns) {
  // Area average when shrinking 4 x 4 -> 2 x 2: each output is its block mean.
  RasterPtr s(NewRGBPic(4, 4));
  // Pixel values run from 0 to 150 in steps of 10. Multiplying by 0x010101 copies the value into
  // all three colour channels, with no carry because it stays below 256.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      rt::SetWord(s.get(), x, y, 0xFF000000u | uint32_t((x + 4 * y) * 10) * 0x010101u);
  RasterPtr d(BlockOrgStretch(s.get(), 2, 2));
  ASSERT_TRUE(d);
  EXPECT_EQ(Grey(d.get(), 0, 0), 25);   // (0 + 10 + 40 + 50) / 4
  EXPECT_EQ(Grey(d.get(), 1, 1), 125);  // (100 + 110 + 140 + 150) / 4
  // Bilinear when enlarging 2 -> 4 with centres aligned.
  RasterPtr line(NewRGBPic(2, 1));
  rt::SetWord(line.get(), 1, 0, 0xFFFFFFFF);
  RasterPtr big(BlockOrgStretch(line.get(), 4, 1));
  ASSERT_TRUE(big);
  // Each output pixel is half a source pixel wide, so the sample positions are -0.25, 0.25, 0.75
  // and 1.25. The outer two clamp to the end pixels, and the inner two give 63.75 and 191.25,
  // rounded to 64 and 191. Pixel 0 of the line is never set, so this also relies on a new raster
  // being black.
  const int want[4] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Grey(big.get(), x, 0), want[x]) << x;
  // Nearest neighbour: each source pixel becomes a 3 x 3 block.
  RasterPtr fast(NewRGBPic(12, 12));
  BlockRapidStretch(fast.get(), 0, 0, 12, 12, s.get(), 0, 0, 4, 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(Grey(fast.get(), x, y), Grey(s.get(), x / 3, y / 3));
  // Same size is an exact copy for both.
  RasterPtr photo = rt::RandomRaster(13, 7, 24, 4);
  RasterPtr same(BlockOrgStretch(photo.get(), 13, 7));
  EXPECT_TRUE(rt::SamePixels(same.get(), photo.get()));
  // A zero width yields null, not an empty raster.
  EXPECT_EQ(BlockOrgStretch(photo.get(), 0, 5), nullptr);
}

// An opaque red square inside a transparent border whose colour is black.
RasterPtr RedSquare(int size, int border) {
  RasterPtr r(NewRGBAPic(size, size));
  // Only the inner square is written, so the border keeps the zero pixels of a new raster. Size 40
  // with border 10 gives a 20 x 20 square at (10, 10); border 0 fills everything.
  BlockSet(r.get(), border, border, size - 2 * border, size - 2 * border, 0xFFFF0000);
  return r;
}

// True when every visible pixel is pure red; visible = the summed alpha / 255.
bool NoFringe(const Raster* r, int* visible) {
  double sum = 0;
  *visible = 0;
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const uint32_t p = GetMyPixel(r, x, y);
      // A fully transparent pixel shows no colour, so whatever its colour bytes hold is no fringe.
      if (!(p >> 24)) continue;
      sum += (p >> 24) / 255.0;
      *visible = int(sum + 0.5);
      // The match must be exact. Averaging red with transparent black without weighting by alpha
      // would give about 0x7F0000 at the square's edge, and that fails here.
      if ((p & 0xFFFFFF) != 0xFF0000) return false;
    }
  return true;
}

// Covers shrinking, enlarging and the unscaled case, each into both raster kinds that have alpha.
TEST(Stretch, TransparentBorderLeavesNoFringe) {
  RasterPtr s = RedSquare(40, 10);
  const int sizes[][2] = {{13, 17}, {97, 61}, {40, 40}};
  for (const auto& sz : sizes)
    for (int bpp : {32, 40}) {
      RasterPtr d(NewRaster(sz[0], sz[1], bpp));
      ASSERT_TRUE(BlockStretch(d.get(), 0, 0, sz[0], sz[1], s.get(), 0, 0, 40, 40));
      int visible = 0;
      EXPECT_TRUE(NoFringe(d.get(), &visible)) << sz[0] << "x" << sz[1];
      // Without this, a stretch that left the destination fully transparent would pass, since
      // NoFringe finds nothing to object to.
      EXPECT_GT(visible, 0);
    }
}

TEST(Stretch, ClippedDestinationKeepsTheMapping) {
  RasterPtr s = rt::RandomRaster(30, 20, 32, 8);
  RasterPtr whole(NewRGBAPic(45, 33)), part(NewRGBAPic(20, 20)), fastWhole(NewRGBAPic(45, 33)),
      fastPart(NewRGBAPic(20, 20));
  ASSERT_TRUE(BlockStretch(whole.get(), 0, 0, 45, 33, s.get(), 0, 0, 30, 20));
  // The 20 x 20 raster is a window onto columns 12 to 31 and rows 7 to 26 of the full result. The
  // scale must still come from 45 x 33 and not from the visible part, or the pixels would drift
  // from those of the whole picture.
  ASSERT_TRUE(BlockStretch(part.get(), -12, -7, 45, 33, s.get(), 0, 0, 30, 20));
  BlockRapidStretch(fastWhole.get(), 0, 0, 45, 33, s.get(), 0, 0, 30, 20);
  BlockRapidStretch(fastPart.get(), -12, -7, 45, 33, s.get(), 0, 0, 30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      ASSERT_EQ(GetMyPixel(part.get(), x, y), GetMyPixel(whole.get(), x + 12, y + 7));
      ASSERT_EQ(GetMyPixel(fastPart.get(), x, y), GetMyPixel(fastWhole.get(), x + 12, y + 7));
    }
  // A source rectangle past the source's edge samples only inside it.
  RasterPtr edge(NewRGBAPic(10, 10));
  ASSERT_TRUE(BlockStretch(edge.get(), 0, 0, 10, 10, s.get(), 25, 15, 10, 10));
  BlockRapidStretch(edge.get(), 0, 0, 10, 10, s.get(), -50, -50, 10, 10);  // fully outside: nothing
  RasterPtr empty(NewRGBAPic(4, 4));
  // The source rectangle starts at (40, 40), beyond the 30 x 20 source, so there is nothing to
  // sample and the new raster must keep its zero pixel.
  BlockRapidStretch(empty.get(), 0, 0, 4, 4, s.get(), 40, 40, 5, 5);
  EXPECT_EQ(GetMyPixel(empty.get(), 0, 0), 0u);
}

TEST(Stretch, StopsEarlyWhenCancelled) {
  RasterPtr s = rt::RandomRaster(50, 50, 32, 1);
  RasterPtr d(NewRGBAPic(20, 20));
  // The flag is set before either call, so both must notice it without help from another thread.
  // The stretch reports this with false, the rotation with null.
  CancelFlag stop{true};
  EXPECT_FALSE(BlockStretch(d.get(), 0, 0, 20, 20, s.get(), 0, 0, 50, 50, &stop));
  EXPECT_EQ(GetMyPixel(d.get(), 10, 10), 0u) << "untouched";
  EXPECT_EQ(DIBRotate(s.get(), 0.5, std::sqrt(0.75), &stop), nullptr);
}

TEST(Rotate, QuarterTurnsAreExact) {
  for (int bpp : {24, 32, 40}) {
    // Unequal sides make a missed swap of width and height show up at once.
    RasterPtr s = rt::RandomRaster(7, 4, bpp, uint32_t(bpp));
    RasterPtr q(DIBRotate90(s.get()));
    ASSERT_TRUE(q);
    ASSERT_EQ(q->width, 4);
    ASSERT_EQ(q->height, 7);
    // A clockwise quarter turn takes source (x, y) to (height - 1 - y, x), so with height 4 (0, 0)
    // goes to (3, 0) and (6, 3) goes to (0, 6).
    EXPECT_EQ(GetMyPixel(q.get(), 3, 0), GetMyPixel(s.get(), 0, 0)) << "top-left goes top-right";
    EXPECT_EQ(GetMyPixel(q.get(), 0, 6), GetMyPixel(s.get(), 6, 3)) << "bottom-right goes bottom-left";
    // In double precision this cosine is a tiny non-zero number, so the rotations must still treat
    // the angle as an exact quarter turn.
    const double c90 = std::cos(M_PI / 2);
    RasterPtr smooth90(DIBRotate(s.get(), 1.0, c90)), fast90(DIBRapidRotate(s.get(), 1.0, c90));
    RasterPtr smooth0(DIBRotate(s.get(), 0.0, 1.0)), fast0(DIBRapidRotate(s.get(), 0.0, 1.0));
    ASSERT_TRUE(smooth90 && fast90 && smooth0 && fast0);
    // The smooth result is compared by look because colour weighted by alpha is lost where alpha
    // is 0. The fast rotation has to keep even those hidden colour bytes, hence the stricter
    // comparison.
    EXPECT_TRUE(rt::SameLook(smooth90.get(), q.get())) << bpp;
    EXPECT_TRUE(rt::SamePixels(fast90.get(), q.get())) << bpp;
    EXPECT_TRUE(rt::SameLook(smooth0.get(), s.get())) << bpp;
    EXPECT_TRUE(rt::SamePixels(fast0.get(), s.get())) << bpp;
    // DIBRotate180 works in place, so it gets a copy and leaves s as it was.
    RasterPtr half(BackupDIB(s.get())), r180(DIBRapidRotate(s.get(), 0.0, -1.0));
    DIBRotate180(half.get());
    EXPECT_TRUE(rt::SamePixels(r180.get(), half.get())) << bpp;
  }
}

TEST(Rotate, BoundingBoxCornersAndFringe) {
  RasterPtr s = RedSquare(100, 0);
  // The stretch finishes reading the old raster before reset frees it.
  s.reset(BlockOrgStretch(s.get(), 100, 50));
  const double a = M_PI / 4;
  for (bool smooth : {true, false}) {
    RasterPtr r(smooth ? DIBRotate(s.get(), std::sin(a), std::cos(a))
                       : DIBRapidRotate(s.get(), std::sin(a), std::cos(a)));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 107);  // 150 / sqrt(2) = 106.07, rounded up
    EXPECT_EQ(r->height, 107);
    EXPECT_EQ(GetMyPixel(r.get(), 0, 0), 0u) << "transparent corner";
    EXPECT_EQ(GetMyPixel(r.get(), 106, 106), 0u);
    EXPECT_EQ(GetMyPixel(r.get(), 53, 53), 0xFFFF0000u) << "centre";
    int visible = 0;
    EXPECT_TRUE(NoFringe(r.get(), &visible));
    // The source covers 100 x 50 = 5000 pixels. Soft edge pixels count by their alpha, so the
    // smooth and the fast result can share one tolerance of 100 pixels.
    EXPECT_NEAR(visible, 5000, 5000 * 0.02) << "area is kept";
  }
  // Clockwise: a mark at the top-left of a wide picture lands at the top-right.
  RasterPtr wide(NewRGBAPic(20, 10));
  BlockSet(wide.get(), 0, 0, 2, 2, 0xFF00FF00);
  RasterPtr turned(DIBRapidRotate(wide.get(), std::sin(M_PI / 2), std::cos(M_PI / 2)));
  // The turned picture is 10 wide, so column 9 is its right edge.
  EXPECT_EQ(GetMyPixel(turned.get(), 9, 0), 0xFF00FF00u);
  EXPECT_EQ(DIBRotate(wide.get(), NAN, 1.0), nullptr);
}

}  // namespace

namespace {

// Nearest rotation against a direct evaluation in double precision: the
// source of destination pixel (i, j) is the centre-relative inverse rotation
// of its centre. Pixels whose source position lies within 1e-6 of a pixel
// edge may round either way and are skipped.
TEST(Rotate, FastRotationMatchesDirectNearestSampling) {
  RasterPtr s = rt::RandomRaster(37, 23, 32, 77);
  for (double deg : {3.0, 17.0, 45.0, 89.0, 133.0, 200.0, 271.0, 359.0}) {
    const double a = deg * M_PI / 180, sn = std::sin(a), cs = std::cos(a);
    RasterPtr r(DIBRapidRotate(s.get(), sn, cs));
    ASSERT_TRUE(r);
    int checked = 0;
    for (int j = 0; j < r->height; ++j)
      for (int i = 0; i < r->width; ++i) {
        const double u = i + 0.5 - r->width / 2.0, v = j + 0.5 - r->height / 2.0;
        // This is the inverse turn, from destination back to source. At 90 degrees it becomes xs =
        // v + width / 2 and ys = -u + height / 2, so the top-right of the destination reads the
        // top-left of the source.
        const double xs = u * cs + v * sn + s->width / 2.0, ys = -u * sn + v * cs + s->height / 2.0;
        if (std::fabs(xs - std::round(xs)) < 1e-6 || std::fabs(ys - std::round(ys)) < 1e-6) continue;
        // Floor matters left of and above the source: -0.3 must become -1 and count as outside,
        // while a plain cast would give 0.
        const int x = int(std::floor(xs)), y = int(std::floor(ys));
        const bool in = x >= 0 && y >= 0 && x < s->width && y < s->height;
        ASSERT_EQ(GetMyPixel(r.get(), i, j), in ? GetMyPixel(s.get(), x, y) : 0u)
            << deg << " degrees at " << i << "," << j;
        ++checked;
      }
    // Guards the skip above: if too many pixels were passed over, the comparison would prove
    // little.
    EXPECT_GT(checked, r->width * r->height * 9 / 10);
  }
}

}  // namespace

namespace {

// Smooth rotation against bilinear sampling evaluated directly (outside the
// source counts as transparent; colours weighted by alpha), within 1.
TEST(Rotate, SmoothRotationMatchesDirectBilinearSampling) {
  RasterPtr s = rt::RandomRaster(29, 19, 32, 78);
  for (double deg : {7.0, 45.0, 160.0, 301.0}) {
    const double a = deg * M_PI / 180, sn = std::sin(a), cs = std::cos(a);
    RasterPtr r(DIBRotate(s.get(), sn, cs));
    ASSERT_TRUE(r);
    int worst = 0;
    for (int j = 0; j < r->height; ++j)
      for (int i = 0; i < r->width; ++i) {
        const double u = i + 0.5 - r->width / 2.0, v = j + 0.5 - r->height / 2.0;
        // The extra 0.5 moves pixel centres onto whole numbers, so the floor is the upper-left of
        // the four neighbours and the fraction is the weight of the next one.
        const double xs = u * cs + v * sn + s->width / 2.0 - 0.5, ys = -u * sn + v * cs + s->height / 2.0 - 0.5;
        const int x0 = int(std::floor(xs)), y0 = int(std::floor(ys));
        const double fx = xs - x0, fy = ys - y0;
        double acc[4] = {0, 0, 0, 0};
        // Bit 0 of k selects the right-hand column and bit 1 the lower row; the four weights add
        // up to 1.
        for (int k = 0; k < 4; ++k) {
          const int x = x0 + (k & 1), y = y0 + (k >> 1);
          // A skipped neighbour's weight is not shared among the others, so alpha fades out along
          // the source's edge.
          if (x < 0 || y < 0 || x >= s->width || y >= s->height) continue;
          const double w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
          const uint32_t p = GetMyPixel(s.get(), x, y);
          const double wa = w * double(p >> 24);
          for (int c = 0; c < 3; ++c) acc[c] += wa * double((p >> (8 * c)) & 255);
          // Colour sums carry weight times alpha and are divided by this total later. An opaque
          // 200 mixed half and half with a transparent pixel gives alpha 127.5 but still colour
          // 200.
          acc[3] += wa;
        }
        const uint32_t got = GetMyPixel(r.get(), i, j);
        if (acc[3] < 1.0) continue;  // nearly transparent: colour is not meaningful
        worst = std::max(worst, std::abs(int(got >> 24) - int(std::lround(acc[3]))));
        for (int c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(int((got >> (8 * c)) & 255) - int(std::lround(acc[c] / acc[3]))));
      }
    EXPECT_LE(worst, 1) << deg << " degrees";
  }
}

}  // namespace

namespace {

// Per-axis weights of the smooth stretch evaluated directly: area overlap
// when shrinking, bilinear between clamped neighbours when enlarging.
std::vector<double> AxisWeights(int u, int dn, int sn) {
  std::vector<double> w(size_t(sn), 0.0);
  const double f = double(sn) / dn;
  if (f > 1) {
    // Each weight is the length of source pixel k that output pixel u covers. For 23 -> 9 the
    // factor is about 2.556, so output 0 takes pixels 0 and 1 whole and 0.556 of pixel 2.
    for (int k = 0; k < sn; ++k) w[size_t(k)] = std::max(0.0, std::min((u + 1) * f, k + 1.0) - std::max(u * f, double(k)));
  } else {
    const double c = (u + 0.5) * f - 0.5, k = std::floor(c), fr = c - k;
    // Both neighbours can clamp to the same pixel, so the weights are added, not assigned. For 7
    // -> 19 output 0 sits at about -0.316, and 0.316 and 0.684 both land on pixel 0.
    w[size_t(std::clamp(int(k), 0, sn - 1))] += 1 - fr;
    w[size_t(std::clamp(int(k) + 1, 0, sn - 1))] += fr;
  }
  return w;
}

TEST(Stretch, MatchesDirectWeightsOnRandomPixels) {
  // Shrinks both axes, enlarges both, then shrinks across while enlarging down, which shows that
  // each axis chooses its filter by itself.
  const int sizes[][4] = {{23, 17, 9, 7}, {7, 5, 19, 13}, {20, 6, 7, 15}};
  for (const auto& z : sizes) {
    RasterPtr s = rt::RandomRaster(z[0], z[1], 32, 79), d(NewRGBAPic(z[2], z[3]));
    ASSERT_TRUE(BlockStretch(d.get(), 0, 0, z[2], z[3], s.get(), 0, 0, z[0], z[1]));
    int worst = 0;
    for (int j = 0; j < z[3]; ++j)
      for (int i = 0; i < z[2]; ++i) {
        const std::vector<double> wx = AxisWeights(i, z[2], z[0]), wy = AxisWeights(j, z[3], z[1]);
        double sx = 0, sy = 0;
        for (double v : wx) sx += v;
        for (double v : wy) sy += v;
        double acc[4] = {0, 0, 0, 0};
        for (int y = 0; y < z[1]; ++y)
          for (int x = 0; x < z[0]; ++x) {
            // Shrinking weights add up to the scale factor and enlarging weights to 1, so dividing
            // by both sums makes the total 1 in either case.
            const double w = wx[size_t(x)] * wy[size_t(y)] / (sx * sy);
            if (w == 0) continue;
            const uint32_t p = GetMyPixel(s.get(), x, y);
            const double wa = w * double(p >> 24);
            for (int c = 0; c < 3; ++c) acc[c] += wa * double((p >> (8 * c)) & 255);
            acc[3] += wa;
          }
        if (acc[3] < 1.0) continue;
        const uint32_t got = GetMyPixel(d.get(), i, j);
        worst = std::max(worst, std::abs(int(got >> 24) - int(std::lround(acc[3]))));
        for (int c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(int((got >> (8 * c)) & 255) - int(std::lround(acc[c] / acc[3]))));
      }
    EXPECT_LE(worst, 1) << z[0] << "x" << z[1] << " -> " << z[2] << "x" << z[3];
  }
}

}  // namespace

namespace {

// A same-size stretch of a whole raster (a plain copy) gives the bytes of
// the filter, which an offset destination still goes through.
TEST(Stretch, UnscaledWholeRasterIsTheFiltersCopy) {
  for (int db : {24, 32, 40})
    for (int sb : {24, 32, 40}) {
      RasterPtr s = rt::RandomRaster(29, 11, sb, uint32_t(db * sb));
      RasterPtr whole(NewRaster(29, 11, db)), offset(NewRaster(30, 11, db));
      ASSERT_TRUE(BlockStretch(whole.get(), 0, 0, 29, 11, s.get(), 0, 0, 29, 11));
      // Starting at column 1 of a raster one column wider keeps the size unscaled while the
      // destination is no longer the whole raster; the comparison below shifts by that column.
      ASSERT_TRUE(BlockStretch(offset.get(), 1, 0, 29, 11, s.get(), 0, 0, 29, 11));
      for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 29; ++x)
          ASSERT_EQ(GetMyPixel(whole.get(), x, y), GetMyPixel(offset.get(), x + 1, y))
              << db << " from " << sb << " at " << x << "," << y;
    }
}

// A shrink whose rows would need a cache of over 64 MB still averages right.
TEST(Stretch, ExtremeShrinkAveragesEveryRow) {
  const int w = 4096, h = 1200;
  RasterPtr s(NewRGBPic(w, h)), d(NewRGBPic(w, 1));
  ASSERT_TRUE(s && d);
  // Rows alternate between blue 100 and 200, 600 of each, so the mean is exactly 150 (0x96).
  // Sampling every second row would give 100 or 200 instead.
  for (int y = 0; y < h; ++y) BlockSet(s.get(), 0, y, w, 1, 0xFF000000u | uint32_t(y % 2 ? 200 : 100));
  ASSERT_TRUE(BlockStretch(d.get(), 0, 0, w, 1, s.get(), 0, 0, w, h));
  for (int x : {0, 1, 2047, 4095}) EXPECT_EQ(GetMyPixel(d.get(), x, 0), 0xFF000096u) << x;  // blue 150
}

}  // namespace
