// Every operation against its literal reference, byte for byte, on random
// pictures of many sizes (1 x 1 up to multi-threaded sizes) with transparent
// and half-transparent pixels, over a destination that starts different
// from the source so that unwritten pixels show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "adjust/blur_sharpen.h"
#include "adjust/cells.h"
#include "adjust/colour_adjust.h"
#include "adjust/interface_images.h"
#include "adjust/random_stream.h"
#include "adjust/rank.h"
#include "adjust/relief.h"
#include "adjust/strokes.h"
#include "adjust/texture.h"
#include "adjust/tone.h"
#include "base/random.h"
#include "tests/adjust/fixtures.h"
#include "tests/adjust/reference.h"

namespace {

using Op = std::function<void(imaging::Raster* d, const imaging::Raster* s)>;

// Both functions take the destination first and the source second, whatever order the wrapped call
// uses: the tone operations take the source first, so their lambdas swap the arguments. Return
// values are dropped, so the bool from ref::Contrast is not compared; only pixels and the
// generator's state count.
struct Case {
  std::string name;
  Op fast;
  Op literal;
  bool destinationStartsAsSource;  // effects that draw over a copy
};

// The lambdas capture their parameters by value because they run long after the loops that made
// them have ended. A reference to k or dir would dangle by then.
std::vector<Case> Cases() {
  std::vector<Case> c;
  for (int k : {-100, -37, 0, 55, 100}) {
    c.push_back(
        {"brightness " + std::to_string(k),
         [k](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustBrightness(s, d, k); },
         [k](imaging::Raster* d, const imaging::Raster* s) { ref::Brightness(s, d, k); }, false});
    c.push_back(
        {"contrast " + std::to_string(k),
         [k](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustContrast(s, d, k); },
         [k](imaging::Raster* d, const imaging::Raster* s) { ref::Contrast(s, d, k); }, false});
  }
  // The first element spells out std::tuple to give the list its type, and the bare braces after
  // it are converted to that type. The entries cover both amounts zero, one zero and neither zero,
  // with the always flag tried both ways on the 0, 0 pair.
  for (auto [b, k, always] : {std::tuple{0, 0, false}, {0, 0, true}, {0, 30, false}, {-20, 30, false},
                              {40, -100, false}, {15, 0, false}, {0, -60, true}})
    c.push_back({"brightness-contrast " + std::to_string(b) + "," + std::to_string(k),
                 [=](imaging::Raster* d, const imaging::Raster* s) {
                   adjust::AdjustBrightnessContrast(s, d, b, k, always);
                 },
                 [=](imaging::Raster* d, const imaging::Raster* s) {
                   ref::BrightnessContrast(s, d, b, k, always);
                 },
                 false});
  c.push_back(
      {"rgb",
       [](imaging::Raster* d, const imaging::Raster* s) { adjust::AdjustRgb(s, d, 40, -70, 100); },
       [](imaging::Raster* d, const imaging::Raster* s) { ref::Rgb(s, d, 40, -70, 100); }, false});
  // The lambdas call the source raster r because s is already the third adjustment value. Only h
  // goes into the name, so each row needs its own h to be told apart in a failure message.
  for (auto [h, l, s] : {std::tuple{-180, 0, 0}, {-75, 300, -200}, {120, -1000, 1000}, {180, 40, 500}})
    c.push_back(
        {"hls " + std::to_string(h),
         [=](imaging::Raster* d, const imaging::Raster* r) { adjust::AdjustHls(r, d, h, l, s); },
         [=](imaging::Raster* d, const imaging::Raster* r) { ref::Hls(r, d, h, l, s); }, false});
  for (int a : {0, 1, 128, 200, 256}) {
    c.push_back({"blur " + std::to_string(a),
                 [a](imaging::Raster* d, const imaging::Raster* s) { adjust::BlurFilter(d, s, a); },
                 [a](imaging::Raster* d, const imaging::Raster* s) { ref::Blur(d, s, a); }, false});
    c.push_back(
        {"sharpen " + std::to_string(a),
         [a](imaging::Raster* d, const imaging::Raster* s) { adjust::SharpenFilter(d, s, a); },
         [a](imaging::Raster* d, const imaging::Raster* s) { ref::Sharpen(d, s, a); }, false});
  }
  for (int a : {0, 33, 70, 100})
    c.push_back(
        {"unsharp " + std::to_string(a),
         [a](imaging::Raster* d, const imaging::Raster* s) { adjust::UnsharpMaskFilter(d, s, a); },
         [a](imaging::Raster* d, const imaging::Raster* s) { ref::UnsharpMask(d, s, a); }, false});
  // The bound is inclusive, so directions 0 to 9 give ten values and, with two filters each,
  // twenty cases.
  for (int dir = 0; dir <= 9; ++dir) {
    c.push_back(
        {"emboss " + std::to_string(dir),
         [dir](imaging::Raster* d, const imaging::Raster* s) { adjust::EmbossFilter(d, s, dir); },
         [dir](imaging::Raster* d, const imaging::Raster* s) { ref::Emboss(d, s, dir); }, false});
    c.push_back(
        {"color emboss " + std::to_string(dir),
         [dir](imaging::Raster* d, const imaging::Raster* s) {
           adjust::ColorEmbossFilter(d, s, dir);
         },
         [dir](imaging::Raster* d, const imaging::Raster* s) { ref::ColorEmboss(d, s, dir); },
         false});
  }
  c.push_back({"outline",
               [](imaging::Raster* d, const imaging::Raster* s) { adjust::OutlineFilter(d, s); },
               [](imaging::Raster* d, const imaging::Raster* s) { ref::Outline(d, s); }, false});
  c.push_back(
      {"laplacian",
       [](imaging::Raster* d, const imaging::Raster* s) { adjust::LaplacianReliefFilter(d, s); },
       [](imaging::Raster* d, const imaging::Raster* s) { ref::Laplacian(d, s); }, false});
  for (int m = 0; m < 3; ++m)
    c.push_back({"rank " + std::to_string(m),
                 [m](imaging::Raster* d, const imaging::Raster* s) { adjust::RankFilter(d, s, m); },
                 [m](imaging::Raster* d, const imaging::Raster* s) { ref::Rank(d, s, m); }, false});
  for (int m = 0; m < 2; ++m)
    c.push_back(
        {"denoise " + std::to_string(m),
         [m](imaging::Raster* d, const imaging::Raster* s) { adjust::DenoiseFilter(d, s, m); },
         [m](imaging::Raster* d, const imaging::Raster* s) { ref::Denoise(d, s, m); }, false});
  for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {5, 5}, {40, 7}})
    c.push_back(
        {"mosaic " + std::to_string(w) + "x" + std::to_string(h),
         [=](imaging::Raster* d, const imaging::Raster* s) { adjust::MosaicFilter(d, s, w, h); },
         [=](imaging::Raster* d, const imaging::Raster* s) { ref::Mosaic(d, s, w, h); }, false});
  // The background colour must be the same constant in both lambdas, or the two results would
  // differ wherever it shows.
  for (int a : {1, 2, 3, 5, 16, 40})
    c.push_back(
        {"fragments " + std::to_string(a),
         [a](imaging::Raster* d, const imaging::Raster* s) {
           adjust::FragmentsFilter(d, s, a, 0x336699);
         },
         [a](imaging::Raster* d, const imaging::Raster* s) { ref::Fragments(d, s, a, 0x336699); },
         true});
  // Three steps, two directions and two strengths make twelve cases. Direction 0 is labelled right
  // and 1 left.
  for (int step : {0, 20, 39})
    for (int dir : {0, 1})
      for (bool gale : {false, true})
        c.push_back(
            {"wind " + std::to_string(step) + (dir ? " left" : " right") + (gale ? " gale" : ""),
             [=](imaging::Raster* d, const imaging::Raster* s) {
               adjust::WindFilter(d, s, step, dir, gale);
             },
             [=](imaging::Raster* d, const imaging::Raster* s) {
               ref::Wind(d, s, step, dir, gale);
             },
             true});
  // Only L appears in the names, so a new pair needs an L that is not yet in the list. Each pair
  // feeds both filters with the same two values.
  for (auto [L, J] : {std::pair{2, 10}, {3, 100}, {20, 200}}) {
    c.push_back(
        {"sketch " + std::to_string(L),
         [=](imaging::Raster* d, const imaging::Raster* s) { adjust::SketchFilter(d, s, L, J); },
         [=](imaging::Raster* d, const imaging::Raster* s) { ref::Sketch(d, s, L, J); }, true});
    c.push_back({"crosshatch " + std::to_string(L),
                 [=](imaging::Raster* d, const imaging::Raster* s) {
                   adjust::CrossHatchFilter(d, s, L, J);
                 },
                 [=](imaging::Raster* d, const imaging::Raster* s) { ref::CrossHatch(d, s, L, J); },
                 true});
  }
  c.push_back({"grayscale",
               [](imaging::Raster* d, const imaging::Raster* s) { adjust::GrayscaleFilter(d, s); },
               [](imaging::Raster* d, const imaging::Raster* s) { ref::Grayscale(d, s); }, false});
  c.push_back({"invert",
               [](imaging::Raster* d, const imaging::Raster* s) { adjust::InvertFilter(d, s); },
               [](imaging::Raster* d, const imaging::Raster* s) { ref::Invert(d, s); }, false});
  return c;
}

TEST(AdjustReference, FastOperationsMatchTheirLiteralDefinitions) {
  for (const Case& c : Cases()) {
    // The size table is walked twice, first with mixed alpha and then opaque. With ten sizes, i =
    // 12 would pick size 2 again, now opaque and with seed 1012 instead of 1002, so the picture is
    // a new one.
    for (int i = 0; i < 2 * fx::kSizeCount; ++i) {
      const auto [w, h] = fx::kSizes[i % fx::kSizeCount];
      const bool mixedAlpha = i < fx::kSizeCount;  // then all opaque
      imaging::RasterPtr source = fx::RandomImage(w, h, 1000 + i, mixedAlpha);
      imaging::RasterPtr start =
          c.destinationStartsAsSource ? fx::Copy(source.get()) : fx::RandomImage(w, h, 2000 + i);
      // Each version gets its own copy of the same start picture. A pixel that only one of them
      // writes then differs from the untouched one, and the second run never sees the output of
      // the first.
      imaging::RasterPtr fast = fx::Copy(start.get()), literal = fx::Copy(start.get());
      // Seeding comes after the pictures are made and again before the literal run, so both
      // versions draw the same sequence. Without the second call the literal version would
      // continue where the fast one stopped.
      base::SeedRandom(12345);
      c.fast(fast.get(), source.get());
      // Read before the next seeding, which overwrites the state.
      const uint32_t fastState = base::RandomState();
      base::SeedRandom(12345);
      c.literal(literal.get(), source.get());
      // Difference gives an empty string for equal pictures. A mismatch is recorded without
      // stopping, so one run reports every failing case and size.
      EXPECT_EQ(fx::Difference(fast.get(), literal.get()), "") << c.name << (mixedAlpha ? "" : " opaque");
      // Equal pixels are not enough: a version that draws more or fewer numbers would change the
      // outcome of whatever uses the generator next.
      EXPECT_EQ(fastState, base::RandomState()) << c.name << ": the generator must end where it would";
    }
  }
}

// Pictures past the streaming-store size, with odd widths, and in place.
TEST(AdjustReference, InvertOfLargePicturesAndInPlace) {
  for (auto [w, h] : {std::pair{1025, 2049}, {2049, 1031}}) {
    imaging::RasterPtr source = fx::RandomImage(w, h, 77, true);
    // The destination starts from another seed than the source, and the literal side copies it, so
    // both begin with identical wrong pixels.
    imaging::RasterPtr fast = fx::RandomImage(w, h, 78), literal = fx::Copy(fast.get());
    ASSERT_TRUE(adjust::InvertFilter(fast.get(), source.get()));
    ref::Invert(literal.get(), source.get());
    EXPECT_EQ(fx::Difference(fast.get(), literal.get()), "") << w << "x" << h;
    // This overwrites the source with its own inverse, so it has to follow both calls that read
    // the original. The literal result still holds the expected picture.
    ASSERT_TRUE(adjust::InvertFilter(source.get(), source.get()));
    EXPECT_EQ(fx::Difference(source.get(), literal.get()), "") << w << "x" << h << " in place";
  }
}

TEST(AdjustReference, CanvasTextureAndDropShadowMatchTheirDefinitions) {
  imaging::RasterPtr texture(imaging::NewRGBPic(7, 5));
  // The fill runs over rowBytes, so any padding at the row ends gets values too. The cast keeps
  // the low eight bits: i = 6 gives 233, and i = 7 gives 270, stored as 14. As 37 is odd, no value
  // repeats within 256 bytes.
  for (int i = 0; i < texture->rowBytes * texture->height; ++i) texture->bits[i] = uint8_t(i * 37 + 11);
  for (int i = 0; i < fx::kSizeCount; ++i) {
    const auto [w, h] = fx::kSizes[i];
    // The texture is applied to the layer in place, so the two versions need equal copies instead
    // of a shared source.
    imaging::RasterPtr fast = fx::RandomImage(w, h, 300 + i), literal = fx::Copy(fast.get());
    ASSERT_TRUE(adjust::ApplyCanvasTexture(fast.get(), texture.get()));
    ref::CanvasTexture(literal.get(), texture.get());
    EXPECT_EQ(fx::Difference(fast.get(), literal.get()), "") << "canvas";
    // The canvas check above has already run for this size; only the shadow part is skipped. A
    // picture of exactly 1000 pixels is still tested.
    if (w * h > 1000) continue;  // the literal box sums are slow
    imaging::RasterPtr image = fx::RandomImage(w, h, 400 + i);
    for (int r : {0, 1, 3}) {
      // The RasterPtr takes ownership of the returned raster. Radius 0 tests the case without a
      // margin, while radius 3 should add 6 to both width and height.
      imaging::RasterPtr shadow(adjust::DropShadowImage(image.get(), r, 3289650));
      ASSERT_TRUE(shadow);
      // The reference raster is a temporary that lives until the comparison has finished, so
      // passing its raw pointer is valid.
      EXPECT_EQ(fx::Difference(shadow.get(), ref::DropShadow(image.get(), r, 3289650).get()), "") << "shadow " << r;
    }
  }
}

TEST(AdjustReference, SkippingTheGeneratorEqualsDrawing) {
  // Zero checks that skipping nothing leaves the seed's state as it is, and 65537 is one past
  // 2^16, so the count does not fit in 16 bits.
  for (uint64_t n : {0, 1, 2, 7, 1000, 65537}) {
    base::SeedRandom(99);
    for (uint64_t i = 0; i < n; ++i) base::Random();
    // SkipRandom works from a seed and a count alone, and must reach the state the global
    // generator has after n real draws.
    EXPECT_EQ(adjust::SkipRandom(99, n), base::RandomState()) << n;
    adjust::RandomStream stream(base::RandomState());
    // The stream was started from the current global state, so its first number must be the one
    // the global generator hands out next.
    EXPECT_EQ(stream.Next(), base::Random());
  }
}

}  // namespace
