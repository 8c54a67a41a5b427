/*
 * Pins down the integer geometry that other code builds on: rectangles are left, top, right,
 * bottom, with the right and bottom edges outside. Any rectangle without positive width and height
 * counts as empty, inverted ones included. The table tests run Intersect and Union in both
 * argument orders, so that neither side is treated specially.
 */
#include "base/geometry.h"

#include <gtest/gtest.h>

namespace {

using base::Point;
using base::Rect;
using base::Size;

// The width is 3 - (-4) = 7, covering x from -4 to 2; so (2, 4) is the last point inside and x = 3
// is already out.
TEST(Geometry, ContainsIsHalfOpen) {
  const Rect r{-4, -2, 3, 5};
  struct Case {
    Point p;
    bool inside;
  } cases[] = {{{-4, -2}, true},  {{2, 4}, true},   {{3, 0}, false}, {{0, 5}, false},
               {{-5, 0}, false},  {{0, -3}, false}, {{-1, -1}, true}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE((Rect{2, 2, 2, 9}).Contains({2, 3}));  // zero width holds nothing
}

TEST(Geometry, EmptyAndExtent) {
  EXPECT_TRUE(Rect{}.empty());
  // The inner parentheses are needed: the preprocessor would otherwise split the braces at their
  // commas into several macro arguments.
  EXPECT_TRUE((Rect{5, 0, 4, 10}).empty());  // inverted
  EXPECT_TRUE((Rect{0, 3, 10, 3}).empty());
  EXPECT_FALSE((Rect{-3, -3, -2, -2}).empty());
  const Rect r = Rect::Sized(-10, 20, 7, 3);
  EXPECT_EQ(r, (Rect{-10, 20, -3, 23}));
  EXPECT_EQ(r.size(), (Size{7, 3}));
  EXPECT_EQ(r.origin(), (Point{-10, 20}));
  EXPECT_EQ(Rect::Sized({1, 2}, {3, 4}), (Rect{1, 2, 4, 6}));
  EXPECT_TRUE((Size{0, 5}).empty());
  EXPECT_TRUE((Size{5, -1}).empty());
}

// An empty result has to be exactly {}. Taking plain maxima and minima for the touching pair gives
// {10, 0, 10, 10}, which is empty but does not compare equal to {}.
TEST(Geometry, IntersectTable) {
  struct Case {
    Rect a, b, want;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}},     // overlap
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},         // inside
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},                // touching edges share nothing
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {}},               // apart
      {{-8, -8, -2, -2}, {-5, -20, 5, -4}, {-5, -8, -2, -4}},  // negative coordinates
      {{0, 0, 10, 10}, {}, {}},                             // with an empty one
      {{0, 0, 10, 10}, {8, 8, 2, 2}, {}},                   // with an inverted one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Intersect(c.b), c.want);
    EXPECT_EQ(c.b.Intersect(c.a), c.want);
  }
}

// Without the test for emptiness, {} would pull {3, 3, 6, 6} out to {0, 0, 6, 6}, and the inverted
// one would stretch it to 90.
TEST(Geometry, UnionIgnoresEmptySides) {
  struct Case {
    Rect a, b, want;
  } cases[] = {
      {{0, 0, 2, 2}, {5, 6, 7, 8}, {0, 0, 7, 8}},
      {{-9, 1, -3, 4}, {-4, -2, 0, 2}, {-9, -2, 0, 4}},
      {{3, 3, 6, 6}, {}, {3, 3, 6, 6}},
      {{3, 3, 6, 6}, {100, 100, 90, 90}, {3, 3, 6, 6}},  // inverted counts as empty
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Union(c.b), c.want);
    EXPECT_EQ(c.b.Union(c.a), c.want);
  }
}

TEST(Geometry, OffsetAndGrown) {
  EXPECT_EQ((Rect{1, 2, 3, 4}).Offset(-5, 10), (Rect{-4, 12, -2, 14}));
  EXPECT_EQ((Point{3, -4}).Offset(-3, 4), (Point{0, 0}));
  EXPECT_EQ((Rect{0, 0, 4, 4}).Grown(2), (Rect{-2, -2, 6, 6}));
  // Each edge moves in by 2, so the 4x4 square closes to {2, 2, 2, 2}.
  EXPECT_TRUE((Rect{0, 0, 4, 4}).Grown(-2).empty());
}

}  // namespace
