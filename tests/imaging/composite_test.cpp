// Source-over arithmetic, clipping of every blit, the fast row kernels
// against the direct definition, and the two alpha planes of RGBAA.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imaging/blit.h"
#include "imaging/effect_mask.h"
#include "imaging/fill.h"
#include "imaging/over_rows.h"
#include "imaging/pixel_read.h"
#include "imaging/stretch.h"
#include "raster_testing.h"

using namespace imaging;

namespace {

// The loop covers more than blending needs: the product of two bytes is at most 255 x 255 = 65025.
// As an example of the rounding, 128 x 128 = 16384 gives (16384 + 127) / 255 = 64. ASSERT stops at
// the first wrong value, so a broken formula does not print thousands of failures.
TEST(Div255, EqualsRoundedDivisionOverTheWholeRange) {
  for (uint32_t x = 0; x <= 65535; ++x) ASSERT_EQ(pix::Div255(x), (x + 127) / 255) << x;
}

// Pixel words read 0xAARRGGBB, and colour is kept unmultiplied by alpha: half-transparent red is
// 0x80FF0000, not 0x80800000.
struct OverCase {
  uint32_t dst, src;
  int opacity;
  uint32_t want;  // RGBA destination
  const char* what;
};

// In "half red over blue" the source alpha is 128, so red becomes 255 x 128 / 255 = 128 (0x80) and
// blue 255 x 127 / 255 = 127 (0x7F). In "two halves" the alpha is 128 + 128 x 127 / 255 = 192
// (0xC0), and white's share of it gives the colour 255 x 128 / 192 = 170 (0xAA).
TEST(SourceOver, HandComputedPixels) {
  const OverCase cases[] = {
      {0x00000000, 0x80102030, 255, 0x80102030, "onto transparent gives the source"},
      {0x00123456, 0x80102030, 255, 0x80102030, "colour of an invisible pixel is ignored"},
      {0xFF000000, 0xFFFFFFFF, 255, 0xFFFFFFFF, "opaque source replaces"},
      {0xFF000000, 0xFFFFFFFF, 128, 0xFF808080, "half opacity over black"},
      {0xFF0000FF, 0x80FF0000, 255, 0xFF80007F, "half red over blue"},
      {0x80000000, 0x80FFFFFF, 255, 0xC0AAAAAA, "two halves: alpha 192, colour 2/3"},
      {0xFF204060, 0x00FFFFFF, 255, 0xFF204060, "transparent source changes nothing"},
      {0xFF204060, 0xFFFFFFFF, 0, 0xFF204060, "opacity 0 changes nothing"},
  };
  for (const auto& c : cases) {
    RasterPtr d(NewRGBAPic(1, 1)), s(NewRGBAPic(1, 1));
    rt::SetWord(d.get(), 0, 0, c.dst);
    rt::SetWord(s.get(), 0, 0, c.src);
    BlockCopy(d.get(), 0, 0, 1, 1, s.get(), 0, 0, c.opacity);
    EXPECT_EQ(rt::Word(d.get(), 0, 0), c.want) << c.what;
  }
  // A 24-bit raster has no alpha byte, so its pixel must blend as if alpha were 255 and read back
  // with 0xFF on top. The pair is the table's half red over blue, hence the same expected word.
  RasterPtr rgb(NewRGBPic(1, 1)), s(NewRGBAPic(1, 1));
  rt::SetWord(rgb.get(), 0, 0, 0xFF0000FF);
  rt::SetWord(s.get(), 0, 0, 0x80FF0000);
  BlockCopy(rgb.get(), 0, 0, 1, 1, s.get(), 0, 0, 255);
  EXPECT_EQ(rt::Word(rgb.get(), 0, 0), 0xFF80007Fu) << "RGB destination counts as opaque";
}

// The direct definition, pixel by pixel over the whole destination.
RasterPtr ReferenceCopy(const Raster* d0, int x, int y, int w, int h, const Raster* s, int sx, int sy,
                        int op) {
  // Works on a copy, because the caller still needs d0 unchanged as the input of the blit under
  // test.
  RasterPtr d(BackupDIB(d0));
  for (int Y = 0; Y < d->height; ++Y)
    for (int X = 0; X < d->width; ++X) {
      // The sum is widened to 64 bits before X is added and x subtracted. With x = -2147483647 the
      // same expression in int would overflow, which is undefined behaviour and would make the
      // reference itself unreliable.
      const int64_t u = int64_t(sx) + X - x, v = int64_t(sy) + Y - y;
      // Zero and negative sizes need no case of their own: with w = 0 no X satisfies both x <= X
      // and X < x + w, so the destination stays as it was.
      if (X < x || Y < y || X >= int64_t(x) + w || Y >= int64_t(y) + h) continue;
      // Destination pixels whose source position falls outside the source are skipped, not cleared
      // or filled from the nearest edge.
      if (u < 0 || v < 0 || u >= s->width || v >= s->height) continue;
      const pix::Px c = pix::LoadAny(s->pixel(int(u), int(v)), s->bitsPerPixel);
      // Opacity is folded into the source alpha with one rounding before blending. A pixel alpha
      // of 128 at opacity 100 gives 12800 / 255, rounded to 50. Rounding at another point could
      // differ by one and break the exact comparison.
      const int sa = int(pix::Div255(uint32_t(c.a * op)));
      // The 24-bit form takes the destination as opaque, so it needs no division by a resulting
      // alpha as the general form does.
      const pix::Px o = d->bitsPerPixel == 24
                            ? pix::OverOpaque(c, sa, pix::LoadAny(d->pixel(X, Y), 24))
                            : pix::Over(c, sa, pix::LoadAny(d->pixel(X, Y), d->bitsPerPixel));
      pix::StoreAny(d->pixel(X, Y), d->bitsPerPixel, o);
    }
  return d;
}

// One blit rectangle: x, y, w, h lie in the destination, and sx, sy is the source pixel that falls
// on x, y, even when that corner itself is clipped away.
struct ClipCase {
  int x, y, w, h, sx, sy;
  const char* what;
};

// The cases assume a 12 x 9 destination and a 7 x 6 source, so a test using the table must keep
// those sizes for the descriptions to hold. "Off the left" draws columns 0 to 2 from source
// columns 3 to 5. "Source negative" begins at column 3, where -2 + 3 - 1 = 0. In the second
// extreme case x + w is exactly 0, so nothing is drawn.
const ClipCase kClips[] = {
    {2, 3, 5, 4, 1, 1, "inside"},
    {-3, 2, 6, 3, 0, 0, "off the left"},
    {9, 2, 6, 3, 0, 0, "off the right"},
    {2, -2, 4, 5, 0, 0, "off the top"},
    {2, 7, 4, 5, 0, 0, "off the bottom"},
    {-5, -5, 40, 40, 0, 0, "larger than both"},
    {1, 1, 5, 5, -2, -1, "source negative"},
    {1, 1, 8, 8, 5, 4, "past the source edge"},
    {20, 1, 3, 3, 0, 0, "fully outside"},
    {1, 1, 0, 5, 0, 0, "empty width"},
    {1, 1, 4, -3, 0, 0, "negative height"},
    {3, 3, 4, 4, 9, 9, "source fully outside"},
    {-2147483647, 0, 5, 5, 0, 0, "extreme position"},
    {-2147483647, 2, 2147483647, 3, 7, 1, "extreme position with a source offset"},
    {3, 2, 2147483647, 2147483647, -2147483647, 0, "extreme source position"},
};

TEST(BlockCopy, ClipsEveryRectangleAndMatchesTheDefinition) {
  // Each pair is destination bits, then source bits. Together they reach both definitions, with
  // and without destination alpha, from 24-, 32- and 40-bit sources.
  const int kinds[][2] = {{32, 32}, {24, 32}, {24, 40}, {32, 40}, {40, 32}, {32, 24}, {24, 24}, {40, 40}};
  for (const auto& k : kinds)
    for (const auto& c : kClips)
      for (int op : {255, 100}) {
        RasterPtr d = rt::RandomRaster(12, 9, k[0], 1), s = rt::RandomRaster(7, 6, k[1], 2);
        // The reference must be computed before BlockCopy runs, since BlockCopy changes d in place
        // and the blend depends on the old pixels.
        RasterPtr want = ReferenceCopy(d.get(), c.x, c.y, c.w, c.h, s.get(), c.sx, c.sy, op);
        BlockCopy(d.get(), c.x, c.y, c.w, c.h, s.get(), c.sx, c.sy, op);
        EXPECT_TRUE(rt::SamePixels(d.get(), want.get()))
            << c.what << " d" << k[0] << " s" << k[1] << " op " << op;
      }
}

TEST(BlockBlockCopy, CopiesBytesAndClips) {
  for (const auto& c : kClips) {
    RasterPtr d = rt::RandomRaster(12, 9, 32, 3), s = rt::RandomRaster(7, 6, 32, 4);
    RasterPtr want(BackupDIB(d.get()));
    for (int Y = 0; Y < 9; ++Y)
      for (int X = 0; X < 12; ++X) {
        const int64_t u = int64_t(c.sx) + X - c.x, v = int64_t(c.sy) + Y - c.y;
        if (X < c.x || Y < c.y || X >= int64_t(c.x) + c.w || Y >= int64_t(c.y) + c.h) continue;
        if (u < 0 || v < 0 || u >= 7 || v >= 6) continue;
        // The whole word is carried over, alpha included, with no blending. A source pixel of
        // alpha 0 therefore overwrites the destination here, while BlockCopy would leave it alone.
        rt::SetWord(want.get(), X, Y, rt::Word(s.get(), int(u), int(v)));
      }
    BlockBlockCopy(d.get(), c.x, c.y, c.w, c.h, s.get(), c.sx, c.sy);
    EXPECT_TRUE(rt::SamePixels(d.get(), want.get())) << c.what;
  }
  // Kinds converted: RGB source gives opaque pixels, RGBA into RGB drops alpha.
  RasterPtr rgb(NewRGBPic(2, 1)), rgba(NewRGBAPic(2, 1));
  rt::SetWord(rgb.get(), 1, 0, 0xFF112233);
  BlockBlockCopy(rgba.get(), 0, 0, 2, 1, rgb.get(), 0, 0);
  EXPECT_EQ(rt::Word(rgba.get(), 1, 0), 0xFF112233u);
  // The alpha of 0x10 must neither survive nor darken the colour: the RGB pixel receives 445566 as
  // it stands and reads back as opaque.
  rt::SetWord(rgba.get(), 0, 0, 0x10445566);
  BlockBlockCopy(rgb.get(), 0, 0, 2, 1, rgba.get(), 0, 0);
  EXPECT_EQ(rt::Word(rgb.get(), 0, 0), 0xFF445566u);
}

TEST(Fills, BlockSetAndAlphaBlockSetClipAndBlend) {
  for (const auto& c : kClips) {
    RasterPtr d = rt::RandomRaster(12, 9, 32, 5);
    // Two copies let both fills start from the same pixels, while d stays untouched as the source
    // of the old values.
    RasterPtr set(BackupDIB(d.get())), blend(BackupDIB(d.get()));
    BlockSet(set.get(), c.x, c.y, c.w, c.h, 0);
    alphaBlockSet(blend.get(), c.x, c.y, c.w, c.h, 0x80FF8000, 0);
    for (int Y = 0; Y < 9; ++Y)
      for (int X = 0; X < 12; ++X) {
        const bool in = X >= c.x && Y >= c.y && X < int64_t(c.x) + c.w && Y < int64_t(c.y) + c.h;
        const uint32_t old = rt::Word(d.get(), X, Y);
        EXPECT_EQ(rt::Word(set.get(), X, Y), in ? 0u : old) << c.what;
        // The fill word supplies its own alpha, 0x80, so the expected pixel comes from the same
        // general formula as for a drawn image.
        const pix::Px want = pix::Over(pix::FromWord(0x80FF8000), 0x80, pix::FromWord(old));
        EXPECT_EQ(rt::Word(blend.get(), X, Y), in ? pix::ToWord(want) : old) << c.what;
      }
  }
  RasterPtr rgbaa(NewRGBAAPic(1, 1));
  BlockSet(rgbaa.get(), 0, 0, 1, 1, 0x7F010203);
  EXPECT_EQ(rgbaa->bits[3], 0x7F);
  EXPECT_EQ(rgbaa->bits[4], 0x7F) << "both alpha planes";
  RasterPtr d(NewRGBAPic(1, 1));
  alphaBlockSet(d.get(), 0, 0, 1, 1, 0xFFFFC000, 0);
  EXPECT_EQ(rt::Word(d.get(), 0, 0), 0xFFFFC000u);
  // The pixel is opaque from the fill before. Blending alpha 0x20 over it would keep it opaque, so
  // reading back exactly 0x20000000 proves that mode 1 skips the blend.
  alphaBlockSet(d.get(), 0, 0, 1, 1, 0x20000000, 1);
  EXPECT_EQ(rt::Word(d.get(), 0, 0), 0x20000000u) << "mode 1 replaces";
}

// Alpha patterns: random, all opaque, all clear, and runs, so that every
// chunk form of the kernels is taken (stride 4 or 5 bytes, alpha at 3).
void FillAlpha(std::vector<uint8_t>& d, int n, int pattern, std::mt19937& rng, int stride = 4) {
  for (int i = 0; i < n; ++i) {
    // A random value is drawn even when the pattern overrides it, so the generator advances
    // equally for each pattern and later data does not depend on which one was chosen.
    uint8_t a = uint8_t(rng());
    if (pattern == 1) a = 255;
    if (pattern == 2) a = 0;
    // Runs are 16 pixels long: 0 to 15 opaque, 16 to 31 clear, 32 to 47 random, then again from
    // 48. This puts uniform and mixed stretches, and the changes between them, in one row.
    if (pattern == 3) a = (i / 16) % 3 == 0 ? 255 : (i / 16) % 3 == 1 ? 0 : a;
    if (pattern == 0 && i % 3 == 0) a = i % 2 ? 0 : 255;
    d[size_t(stride * i + 3)] = a;
    // With pattern 0 the second plane keeps the caller's bytes, so the two alphas differ. The
    // other patterns need them equal, or a random second plane would spoil the opaque runs.
    if (stride == 5 && pattern != 0) d[size_t(stride * i + 4)] = a;
  }
}

// ASSERT needs a function returning void, and a failure leaves just this helper; the calling test
// goes on with its next check.
void CheckKernelsOnRandomRows() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int trial = 0; trial < 640; ++trial) {
    // Row lengths run from 1 to 77, so rows shorter than a chunk and many different leftover
    // lengths after the last chunk are tried.
    const int n = 1 + trial % 77;
    const int op = trial % 3 == 0 ? 255 : byte(rng);
    std::vector<uint8_t> s(4 * n), s40(5 * n), d32(4 * n), d24(3 * n), cover(n);
    for (auto& v : s) v = uint8_t(byte(rng));
    for (auto& v : s40) v = uint8_t(byte(rng));
    for (auto& v : d32) v = uint8_t(byte(rng));
    for (auto& v : d24) v = uint8_t(byte(rng));
    for (auto& v : cover) v = uint8_t(byte(rng));
    for (int i = 0; i < n; i += 3) s[4 * i + 3] = 255, s40[5 * i + 4] = 0;
    // The divisors 2 and 8 step the two patterns at different speeds, so 32 consecutive trials
    // pair each destination pattern with each source pattern, twice over.
    FillAlpha(d32, n, (trial / 2) % 4, rng);
    FillAlpha(s, n, (trial / 8) % 4, rng);
    FillAlpha(s40, n, (trial / 8) % 4, rng, 5);
    for (int i = 0; i < n; ++i) cover[size_t(i)] = s[size_t(4 * i + 3)];  // same patterns for masks
    const int b = byte(rng), g = byte(rng), r = byte(rng);
    // The kernels write in place, so each gets its own copy; d32 and d24 must keep the original
    // pixels for the expected values below.
    std::vector<uint8_t> a32 = d32, a24 = d24, b32 = d32, b24 = d24, m32 = d32, m24 = d24;
    overrows::Over32to32(a32.data(), s.data(), n, op);
    overrows::Over32to24(a24.data(), s.data(), n, op);
    overrows::Over40to32(b32.data(), s40.data(), n, op);
    overrows::Over40to24(b24.data(), s40.data(), n, op);
    overrows::Mask32(m32.data(), cover.data(), n, op, b, g, r);
    overrows::Mask24(m24.data(), cover.data(), n, op, b, g, r);
    auto alpha = [&](int a) { return int(pix::Div255(uint32_t(a * op))); };
    for (int i = 0; i < n; ++i) {
      const pix::Px sp = pix::Load<32>(&s[4 * i]), sq = pix::Load<40>(&s40[5 * i]);
      const pix::Px o32 = pix::Load<32>(&d32[4 * i]), o24 = pix::Load<24>(&d24[3 * i]);
      // The mask colour is a fully opaque pixel, in blue, green, red, alpha order. Its
      // transparency comes from the coverage byte, scaled by opacity just as a pixel's alpha is.
      const pix::Px mc{b, g, r, 255};
      ASSERT_EQ(pix::ToWord(pix::Load<32>(&a32[4 * i])), pix::ToWord(pix::Over(sp, alpha(sp.a), o32)))
          << trial;
      ASSERT_EQ(pix::ToWord(pix::Load<24>(&a24[3 * i])), pix::ToWord(pix::OverOpaque(sp, alpha(sp.a), o24)));
      ASSERT_EQ(pix::ToWord(pix::Load<32>(&b32[4 * i])), pix::ToWord(pix::Over(sq, alpha(sq.a), o32)))
          << trial;
      ASSERT_EQ(pix::ToWord(pix::Load<24>(&b24[3 * i])), pix::ToWord(pix::OverOpaque(sq, alpha(sq.a), o24)));
      ASSERT_EQ(pix::ToWord(pix::Load<32>(&m32[4 * i])), pix::ToWord(pix::Over(mc, alpha(cover[i]), o32)));
      ASSERT_EQ(pix::ToWord(pix::Load<24>(&m24[3 * i])),
                pix::ToWord(pix::OverOpaque(mc, alpha(cover[i]), o24)));
    }
  }
}

// Every pair of source and destination alpha, with random and extreme
// colours, through the 32-bit kernel.
void CheckEveryAlphaPair() {
  std::mt19937 rng(11);
  // There are 65536 pixels, one per alpha pair: the low byte of i is the source alpha and the high
  // byte the destination alpha. Pixel 0x80FF thus tests source 255 over destination 128.
  const int n = 256 * 256;
  std::vector<uint8_t> s(4 * n), d(4 * n);
  // Round 0 uses random colours, round 1 white over black and round 2 black over white, where
  // rounding and saturation errors have the widest range to show.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < 3; ++k) {
        s[4 * i + k] = uint8_t(round == 0 ? rng() : round == 1 ? 255 : 0);
        d[4 * i + k] = uint8_t(round == 0 ? rng() : round == 1 ? 0 : 255);
      }
      s[4 * i + 3] = uint8_t(i & 255);
      d[4 * i + 3] = uint8_t(i >> 8);
    }
    std::vector<uint8_t> out = d;
    // At opacity 255 the scaled alpha equals the pixel's own, because a x 255 / 255 is exact, so
    // the expected value below can use sp.a directly.
    overrows::Over32to32(out.data(), s.data(), n, 255);
    for (int i = 0; i < n; ++i) {
      const pix::Px sp = pix::Load<32>(&s[4 * i]);
      ASSERT_EQ(pix::ToWord(pix::Load<32>(&out[4 * i])),
                pix::ToWord(pix::Over(sp, sp.a, pix::Load<32>(&d[4 * i]))))
          << "sa " << (i & 255) << " da " << (i >> 8);
    }
  }
}

TEST(FastKernels, EqualTheDirectDefinitionOnRandomRows) {
  for (int level = 2; level >= 0; --level) {
    // A level that is refused is skipped, not failed, so the test passes on machines lacking the
    // higher ones. The trace then names the set in use if a kernel differs.
    if (!overrows::LimitInstructionSet(level)) continue;
    SCOPED_TRACE(overrows::InstructionSet());
    CheckKernelsOnRandomRows();
    CheckEveryAlphaPair();
  }
  // The limit outlives this test. The loop stops at the first level accepted, counting down from
  // 2, so later tests do not stay on the slowest kernels.
  for (int level = 2; level >= 0 && !overrows::LimitInstructionSet(level); --level) {
  }  // back to the best
}

TEST(Rgbaa, CopyOfAnRgbaImageDrawsExactlyLikeIt) {
  RasterPtr frame = rt::RandomRaster(31, 17, 32, 11);
  RasterPtr rgbaa(NewRGBAAPic(31, 17));
  ASSERT_TRUE(BlockStretch(rgbaa.get(), 0, 0, 31, 17, frame.get(), 0, 0, 31, 17));
  EXPECT_TRUE(rt::SameLook(rgbaa.get(), frame.get())) << "same-size smooth stretch is exact";
  RasterPtr fast(NewRGBAAPic(31, 17));
  BlockRapidStretch(fast.get(), 0, 0, 31, 17, frame.get(), 0, 0, 31, 17);
  EXPECT_TRUE(rt::SamePixels(fast.get(), frame.get()));
  for (int bpp : {24, 32}) {
    RasterPtr a = rt::RandomRaster(40, 20, bpp, 12), b(BackupDIB(a.get()));
    // The 31 x 17 image at 3, 2 fits inside 40 x 20, so clipping plays no part. Opacity 200 sends
    // both source kinds through the scaled alpha path.
    BlockCopy(a.get(), 3, 2, 31, 17, frame.get(), 0, 0, 200);
    BlockCopy(b.get(), 3, 2, 31, 17, rgbaa.get(), 0, 0, 200);
    EXPECT_TRUE(rt::SamePixels(a.get(), b.get())) << "onto " << bpp;
  }
  // The planes limit each other.
  RasterPtr one(NewRGBAAPic(1, 1));
  // Byte 3 holds the first alpha and byte 4 the second. With 200 and 50 the pixel reads as alpha
  // 50.
  one->bits[0] = 10, one->bits[3] = 200, one->bits[4] = 50;
  EXPECT_EQ(GetMyPixel(one.get(), 0, 0) >> 24, 50u);
}

TEST(BlockalphaBlt, DrawsTheMaskColourThroughCoverageAndClips) {
  EffectMaskPtr m(NewEffectMask(6, 5, 0x0000FF));  // colour word: red
  // Coverage rises by column as 0, 51, 102, 153, 204, 255, so a horizontal shift by one pixel
  // changes the result.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) m->row(y)[x] = uint8_t(x * 51);
  for (int bpp : {24, 32, 40})
    for (const auto& c : kClips) {
      RasterPtr d = rt::RandomRaster(12, 9, bpp, 21);
      RasterPtr want(BackupDIB(d.get()));
      for (int Y = 0; Y < 9; ++Y)
        for (int X = 0; X < 12; ++X) {
          const int64_t u = int64_t(c.sx) + X - c.x, v = int64_t(c.sy) + Y - c.y;
          if (X < c.x || Y < c.y || X >= int64_t(c.x) + c.w || Y >= int64_t(c.y) + c.h) continue;
          if (u < 0 || v < 0 || u >= 6 || v >= 5) continue;
          // At opacity 128, column 1 gives 51 x 128 / 255 = 26 after rounding and column 5 gives
          // 128.
          const int sa = int(pix::Div255(uint32_t(m->row(int(v))[u] * 128)));
          const pix::Px old = pix::FromWord(rt::Word(d.get(), X, Y));
          const pix::Px red{0, 0, 255, 255};
          rt::SetWord(want.get(), X, Y,
                      pix::ToWord(bpp == 24 ? pix::OverOpaque(red, sa, old) : pix::Over(red, sa, old)));
        }
      BlockalphaBlt(d.get(), c.x, c.y, c.w, c.h, m.get(), c.sx, c.sy, 128, 0);
      EXPECT_TRUE(rt::SamePixels(d.get(), want.get())) << c.what << " onto " << bpp;
    }
  RasterPtr d(NewRGBAPic(6, 1));
  // Over transparent pixels the colour comes out undiluted and just the alpha follows the
  // coverage: column 1 has 51, which is 0x33, with full red.
  BlockalphaBlt(d.get(), 0, 0, 6, 1, m.get(), 0, 0, 255, 0);
  EXPECT_EQ(rt::Word(d.get(), 5, 0), 0xFFFF0000u) << "full coverage onto transparent";
  EXPECT_EQ(rt::Word(d.get(), 0, 0), 0u) << "no coverage leaves it";
  EXPECT_EQ(rt::Word(d.get(), 1, 0), 0x33FF0000u);
}

}  // namespace

namespace {

// Any blit over the clip table equals, pixel by pixel, the same blit of a
// 1 x 1 rectangle at that pixel (which needs no clipping).
using Blit = void (*)(Raster*, int, int, int, int, const Raster*, int, int);

// The blit serves as its own reference, so this proves clipping and source alignment but says
// nothing about whether the blend formula is right.
void ExpectClipsLikeSinglePixels(Blit blit, int dbits, int sbits, const char* name) {
  for (const auto& c : kClips) {
    RasterPtr d = rt::RandomRaster(12, 9, dbits, 31), s = rt::RandomRaster(7, 6, sbits, 32);
    RasterPtr want(BackupDIB(d.get()));
    for (int Y = 0; Y < 9; ++Y)
      for (int X = 0; X < 12; ++X) {
        const int64_t u = int64_t(c.sx) + X - c.x, v = int64_t(c.sy) + Y - c.y;
        if (X < c.x || Y < c.y || X >= int64_t(c.x) + c.w || Y >= int64_t(c.y) + c.h) continue;
        if (u < 0 || v < 0 || u >= 7 || v >= 6) continue;
        // Position and source are both inside their rasters here, so the call needs no clipping.
        // Each destination pixel is written at most once, so it still blends with its original
        // value.
        blit(want.get(), X, Y, 1, 1, s.get(), int(u), int(v));
      }
    blit(d.get(), c.x, c.y, c.w, c.h, s.get(), c.sx, c.sy);
    EXPECT_TRUE(rt::SamePixels(d.get(), want.get()))
        << name << ": " << c.what << " d" << dbits << " s" << sbits;
  }
}

TEST(Blits, ClipLikeSinglePixels) {
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer
  // Blit; opacity and mode must therefore be constants inside them.
  const Blit blits[] = {
      [](Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
        BlockBlt(d, x, y, w, h, s, sx, sy, 180, 1);
      },
      [](Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
        BlockBlt(d, x, y, w, h, s, sx, sy, 255, 4);
      },
      [](Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
        BlockBlt(d, x, y, w, h, s, sx, sy, 99, 7);
      },
      [](Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
        BlockCopyInGray(d, x, y, w, h, s, sx, sy, 200);
      },
      [](Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy) {
        BlockBlockCopy(d, x, y, w, h, s, sx, sy);
      },
  };
  // Matched to blits by index, so a new blit needs its name at the same place.
  const char* names[] = {"hue", "screen", "difference", "grey", "byte copy"};
  const int kinds[][2] = {{32, 32}, {24, 32}, {32, 40}, {40, 32}, {24, 24}};
  for (size_t b = 0; b < std::size(blits); ++b)
    for (const auto& k : kinds) ExpectClipsLikeSinglePixels(blits[b], k[0], k[1], names[b]);
}

}  // namespace
