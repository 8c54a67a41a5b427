// The eight blend modes against hand-computed pixels, then their mixing with
// the backdrop's alpha and the layer's opacity.
#include <gtest/gtest.h>

#include <random>

#include "imaging/blend_modes.h"
#include "imaging/blend_rows.h"
#include "imaging/blit.h"
#include "raster_testing.h"

using namespace imaging;

namespace {

// Sends one RGBA source pixel through BlockBlt and returns the resulting word, alpha in the top
// byte, then red, green and blue. A 24-bit destination reads back with alpha 255, so both kinds
// can be held to the same expected word.
uint32_t BltOne(uint32_t dst, int dstBits, uint32_t src, int opacity, int mode) {
  RasterPtr d(NewRaster(1, 1, dstBits)), s(NewRGBAPic(1, 1));
  rt::SetWord(d.get(), 0, 0, dst);
  rt::SetWord(s.get(), 0, 0, src);
  BlockBlt(d.get(), 0, 0, 1, 1, s.get(), 0, 0, opacity, mode);
  return rt::Word(d.get(), 0, 0);
}

struct ModeCase {
  int mode;
  uint32_t backdrop, source, want;
  const char* what;
};

TEST(BlockBlt, EachModeOnOpaquePixels) {
  // Screen, red: backdrop 100 and source 200 give 255 - 155 x 55 / 255 = 221.6, stored as 222 =
  // 0xDE. Difference, red: |100 - 200| = 100 = 0x64. Grey has no saturation, so taking over
  // another hue leaves it as it was.
  const ModeCase cases[] = {
      {kBlendNormal, 0xFFC86432, 0xFF0000FF, 0xFF0000FF, "normal"},
      {kBlendHue, 0xFFC86432, 0xFF0000FF, 0xFF6C6CFF,
       "hue of blue, saturation and luminance of the backdrop"},
      {kBlendSaturation, 0xFFC86432, 0xFF0000FF, 0xFFFB5400, "saturation of blue"},
      {kBlendLuminosity, 0xFFC86432, 0xFF0000FF, 0xFF381300, "luminance of blue"},
      {kBlendScreen, 0xFF6400C8, 0xFFC8FF64, 0xFFDEFFDE, "screen"},
      {kBlendDarken, 0xFF6400C8, 0xFFC8FF64, 0xFF640064, "darken"},
      {kBlendLighten, 0xFF6400C8, 0xFFC8FF64, 0xFFC8FFC8, "lighten"},
      {kBlendDifference, 0xFF6400C8, 0xFFC8FF64, 0xFF64FF64, "difference"},
      {kBlendHue, 0xFF808080, 0xFF0000FF, 0xFF808080, "hue onto grey keeps grey"},
      {kBlendLuminosity, 0xFF808080, 0xFFFFFFFF, 0xFFFFFFFF, "white luminance"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BltOne(c.backdrop, 32, c.source, 255, c.mode), c.want) << c.what;
    EXPECT_EQ(BltOne(c.backdrop, 24, c.source, 255, c.mode), c.want) << c.what << " onto RGB";
  }
}

// The first case in numbers: green has backdrop 0 and B = 255, giving 255 x 128 / 255 = 128 =
// 0x80; blue has backdrop 200 and B = 100, giving (100 x 128 + 200 x 127) / 255 = 149.8, stored as
// 150 = 0x96. The result alpha of 192 further down is 128 + 128 x 127 / 255, rounded.
TEST(BlockBlt, MixesWithBackdropAlphaAndOpacity) {
  // Opacity 128 over an opaque backdrop: halfway between backdrop and B.
  EXPECT_EQ(BltOne(0xFF6400C8, 32, 0xFFC8FF64, 128, kBlendDifference), 0xFF648096u);
  // Onto a transparent pixel every mode gives the source itself.
  for (int mode = 0; mode < 8; ++mode)
    EXPECT_EQ(BltOne(0x00FFFFFF, 32, 0x80C8FF64, 255, mode), 0x80C8FF64u) << mode;
  // Backdrop alpha 128: the mixed colour is halfway between source and B,
  // then drawn over with result alpha 192.
  // Darken, red: source 200, B = min(100, 200) = 100, mixed 150, colour
  // (150 x 128 + 100 x 64 + 96) / 192 = 133; green: B = 0, mixed 100,
  // colour (100 x 128 + 0 x 64 + 96) / 192 = 67.
  EXPECT_EQ(BltOne(0x80640064, 32, 0x80C8C8C8, 255, kBlendDarken), 0xC0854385u);
  // A transparent source or opacity 0 leaves every mode's destination alone.
  EXPECT_EQ(BltOne(0xFF102030, 32, 0x00FFFFFF, 255, kBlendScreen), 0xFF102030u);
  EXPECT_EQ(BltOne(0xFF102030, 32, 0xFFFFFFFF, 0, kBlendScreen), 0xFF102030u);
  // Unknown modes draw as Normal.
  EXPECT_EQ(BltOne(0xFF102030, 32, 0xFF0000FF, 255, 99), 0xFF0000FFu);
}

TEST(BlockBlt, ClipsLikeBlockCopy) {
  RasterPtr d = rt::RandomRaster(10, 8, 32, 3), s = rt::RandomRaster(6, 5, 32, 4, false);
  // With an opaque source, the backdrop's alpha alone decides how much of the blend result shows.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) s->pixel(x, y)[3] = 255;
  RasterPtr want(BackupDIB(d.get()));
  // Two columns fall off the left and two rows off the bottom, so destination columns 0 to 3 and
  // rows 5 to 7 are drawn, from source columns 2 to 5 and rows 0 to 2.
  BlockBlt(d.get(), -2, 5, 6, 5, s.get(), 0, 0, 255, kBlendDarken);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      // Maps a destination pixel back to the source pixel that should have landed on it.
      const int u = x + 2, v = y - 5;
      if (u >= 6 || v < 0 || x >= 4) {
        EXPECT_EQ(rt::Word(d.get(), x, y), rt::Word(want.get(), x, y)) << x << "," << y;
        continue;
      }
      const pix::Px b = pix::FromWord(rt::Word(want.get(), x, y)), c = pix::FromWord(rt::Word(s.get(), u, v));
      // Over an opaque backdrop the result is exactly the blend colour; elsewhere the source's own
      // colour is mixed in, which this test does not work out.
      if (b.a == 255) {
        EXPECT_EQ(rt::Word(d.get(), x, y) & 0xFFFFFF,
                  pix::ToWord(BlendColour(b, c, kBlendDarken)) & 0xFFFFFF);
      }
    }
}


uint32_t WordAt(const uint8_t* p) { return pix::ToWord(pix::Load<32>(p)); }

// Random rows with a share of greys, black, white, pure colours and
// transparent or opaque alphas, where the branches of the modes lie.
std::vector<uint8_t> NonSeparableRow(std::mt19937* rng, int n) {
  std::vector<uint8_t> row(size_t(n) * 4);
  const uint8_t ends[] = {0, 255};
  for (int i = 0; i < n; ++i) {
    uint8_t* p = &row[size_t(i) * 4];
    for (int c = 0; c < 4; ++c) p[c] = uint8_t((*rng)());
    // Half of the six outcomes leave the pixel fully random. Picking 0 or 255 per channel gives
    // black, white or a pure colour.
    switch ((*rng)() % 6) {
      case 0: p[1] = p[2] = p[0]; break;  // grey
      case 1: for (int c = 0; c < 3; ++c) p[c] = ends[(*rng)() & 1]; break;
      case 2: p[3] = ends[(*rng)() & 1]; break;
      default: break;
    }
  }
  return row;
}

TEST(NonSeparableKernels, EveryInstructionSetGivesTheBytesOfThePixelLoop) {
  std::mt19937 rng(25);
  // A level that is refused is skipped. Fast and portable loops get the same rows within a round,
  // so it does not matter that each level sees different random data.
  for (int level = 1; level >= 0; --level) {
    if (!blendrows::LimitInstructionSet(level)) continue;
    SCOPED_TRACE(blendrows::InstructionSet());
    // The lengths lie around 8 or are no multiple of it (4099 = 512 x 8 + 3), so a loop that works
    // in groups of pixels also has to get the remainder right.
    for (int mode : {kBlendHue, kBlendSaturation, kBlendLuminosity})
      for (int n : {1, 7, 8, 9, 31, 4099}) {
        const auto backdrop = NonSeparableRow(&rng, n), source = NonSeparableRow(&rng, n);
        std::vector<uint8_t> fast(backdrop.size()), want(backdrop.size());
        blendrows::MixNonSeparable(mode, backdrop.data(), source.data(), fast.data(), n);
        blendrows::MixNonSeparablePortable(mode, backdrop.data(), source.data(), want.data(), n);
        for (int i = 0; i < n; ++i)
          ASSERT_EQ(WordAt(&fast[size_t(i) * 4]), WordAt(&want[size_t(i) * 4]))
              << "mode " << mode << " pixel " << i << " backdrop " << std::hex
              << WordAt(&backdrop[size_t(i) * 4]) << " source " << WordAt(&source[size_t(i) * 4]);
      }
  }
  // The limit outlives this test, so the highest accepted level is set again. The loop body is
  // empty because the call in the condition does the work.
  for (int level = 1; level >= 0 && !blendrows::LimitInstructionSet(level); --level) {
  }  // back to the best
}

TEST(BlockBlt, NonSeparableModesMatchBlendColourOnEveryKind) {
  for (int db : {24, 32, 40})
    for (int sb : {24, 32, 40})
      for (int mode : {kBlendHue, kBlendSaturation, kBlendLuminosity}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode << " onto " << db << " from " << sb);
        RasterPtr d = rt::RandomRaster(37, 5, db, uint32_t(db + mode)), s = rt::RandomRaster(37, 5, sb, uint32_t(sb * mode));
        // The expected colours need the backdrop as it was before the blend.
        RasterPtr before(BackupDIB(d.get()));
        BlockBlt(d.get(), 0, 0, 37, 5, s.get(), 0, 0, 200, mode);
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 37; ++x) {
            const pix::Px b = pix::LoadAny(before->pixel(x, y), db), c = pix::LoadAny(s->pixel(x, y), sb);
            const pix::Px bl = BlendColour(b, c, mode);
            // Weights the blend result by the backdrop's alpha: at 0 the source colour stays, at
            // 255 the blend colour replaces it.
            auto mix = [&](int cs, int cm) { return int(pix::Div255(uint32_t((255 - b.a) * cs + b.a * cm))); };
            const pix::Px m{mix(c.b, bl.b), mix(c.g, bl.g), mix(c.r, bl.r), c.a};
            // Opacity scales the source alpha only after the colour is mixed: 255 becomes 200, and
            // 128 becomes 100.
            const int sa = int(pix::Div255(uint32_t(m.a * 200)));
            const pix::Px want = db == 24 ? pix::OverOpaque(m, sa, b) : pix::Over(m, sa, b);
            pix::Px got = pix::LoadAny(d->pixel(x, y), db);
            // An RGB pixel stores no alpha, so only its colours are compared.
            if (db == 24) got.a = want.a;
            ASSERT_EQ(pix::ToWord(got), pix::ToWord(want)) << x << "," << y;
          }
      }
}

}  // namespace
