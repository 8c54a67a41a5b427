/*
 * Draws 3000 random 45-degree lines with adjust::DiagonalLine and with imaging::ZeroAlphaLine on
 * equal pictures and expects equal pixels.
 */
#include <gtest/gtest.h>

#include <random>

#include "adjust/diagonal.h"
#include "imaging/lines.h"
#include "tests/adjust/fixtures.h"

namespace {

TEST(Diagonal, SetsThePixelsOfTheLibraryLine) {
  std::mt19937 gen(3);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int i = 0; i < 3000; ++i) {
    const int w = pick(1, 12), h = pick(1, 12);
    const int x0 = pick(-15, 25), y0 = pick(-15, 25), n = pick(0, 20);
    // The same n on both axes with separate signs gives each of the four diagonal directions; n =
    // 0 gives a single point.
    const int x1 = x0 + (pick(0, 1) ? n : -n), y1 = y0 + (pick(0, 1) ? n : -n);
    // Clip boxes may start outside the picture and have zero or negative sizes, so empty clips are
    // compared too.
    const int cx = pick(-3, 8), cy = pick(-3, 8), cw = pick(-2, 14), ch = pick(-2, 14);
    imaging::RasterPtr expected = fx::RandomImage(w, h, i), actual = fx::Copy(expected.get());
    imaging::ZeroAlphaLine(expected.get(), x0, y0, x1, y1, 0x80112233u, cx, cy, cw, ch);
    adjust::DiagonalLine(actual.get(), x0, y0, x1, y1, 0x80112233u, cx, cy, cw, ch);
    ASSERT_EQ(fx::Difference(actual.get(), expected.get()), "")
        << x0 << "," << y0 << " to " << x1 << "," << y1 << " clip " << cx << "," << cy << " " << cw << "x" << ch;
  }
}

}  // namespace
