/*
 * Checks the effect masks of a group and of single layers pixel by pixel, and the switches that
 * turn effects on and off. Group tests set the parameters first and then call Doc::Effects, which
 * composes the group, sets the bits, allocates the masks and renders them; a parameter changed
 * later needs PrepareMasks again. Mask coordinates start at the mask's own corner, and the slot's
 * place says where that lies in the group. The switch test works through a global observer, host
 * and current picture and detaches them at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "imaging/effect_mask.h"
#include "imaging/fill.h"
#include "tests/picture/doc_fixture.h"

using namespace picture;

namespace {

using namespace fixture;

// Takes mask coordinates without a bounds check; a caller with a group position has to subtract
// the mask's place first.
int Cov(const imaging::EffectMask* m, int x, int y) { return m->row(y)[x]; }

// A group whose alpha is `alpha` on a block (bx, by, bw, bh) of a gw x gh
// frame raster, transparent elsewhere.
struct BlockDoc : Doc {
  BlockDoc(int gw, int gh, int bx, int by, int bw, int bh, uint8_t alpha = 255)
      : Doc(400, 400, 50, 50, imaging::NewRGBAPic(gw, gh)) {
    // Writes straight into the raster the frame layer already owns. The group raster is still
    // blank at this point and gets the block when Effects composes the group.
    imaging::BlockSet(frame->displayed.get(), bx, by, bw, bh, uint32_t(alpha) << 24 | 0x336699);
    AddPhoto(imaging::NewRGBAPic(gw, gh), 50, 50);  // a photo, so no fill is drawn
  }
};

TEST(GroupEffects, OuterShadowWithoutSpreadBlurOrDistanceIsTheScaledAlpha) {
  // Full opacity passes the alpha through, while lower values scale by opacity / 256. An alpha of
  // 255 gives 255 at opacity 255, 253 at 254 and 199 at 200.
  for (int opacity : {255, 254, 200}) {
    Doc d(100, 100, 10, 10, imaging::NewRGBAPic(20, 10));
    imaging::Raster* f = d.frame->displayed.get();
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x)
        imaging::BlockSet(f, x, y, 1, 1, uint32_t((x * 13 + y * 29) % 256) << 24);
    // One transparent pixel outside the group, which starts at (10, 10). It is there so that a
    // photo exists and no fill hides the frame's alpha.
    d.AddPhoto(imaging::NewRGBAPic(1, 1), 0, 0);
    LayerEffect& e = d.Params(EffectKind::OuterShadow);
    e.shadow.blur = e.shadow.size = e.shadow.distance = 0;
    e.shadow.opacity = uint16_t(opacity);
    d.Effects(OuterShadowOn);
    const EffectSlot& s = d.Slot(EffectKind::OuterShadow);
    ASSERT_NE(s.mask, nullptr);
    EXPECT_EQ(s.place.rect(), (base::Rect{0, 0, 20, 10}));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const int a = (x * 13 + y * 29) % 256;
        ASSERT_EQ(Cov(s.mask.get(), x, y), opacity == 255 ? a : opacity * a / 256) << x << "," << y;
      }
  }
}

TEST(GroupEffects, DefaultOuterShadowOnAnOpaqueSquare) {
  BlockDoc d(100, 100, 0, 0, 100, 100);
  d.Effects(OuterShadowOn);
  const EffectSlot& s = d.Slot(EffectKind::OuterShadow);
  ASSERT_NE(s.mask, nullptr);
  // The shadow is shifted by 7 and its mask begins u = 4 pixels earlier, at 3. It is 100 + 2 * 4 =
  // 108 wide and so ends at 111.
  EXPECT_EQ(s.place.rect(), (base::Rect{3, 3, 111, 111}));
  EXPECT_EQ(s.mask->width, 108);
  EXPECT_EQ(s.mask->height, 108);
  EXPECT_EQ(s.mask->colour, 0u);
  EXPECT_EQ(Cov(s.mask.get(), 54, 54), 128 * 255 / 256);  // opacity 128 in the middle
  // The 9 x 9 window at the corner meets one opaque pixel: 255 / 81 = 3, and 128 * 3 / 256 = 1.
  // The division before the scaling is part of the expected result.
  EXPECT_EQ(Cov(s.mask.get(), 0, 0), 128 * (255 / 81) / 256);  // one of 81 window pixels
}

TEST(GroupEffects, OuterGlowOfSizeThreeIsASquareDilation) {
  BlockDoc d(30, 30, 10, 10, 10, 10);
  LayerEffect& e = d.Params(EffectKind::OuterGlow);
  e.glow.size = 3, e.glow.blur = 0;
  d.Effects(OuterGlowOn);
  const EffectSlot& s = d.Slot(EffectKind::OuterGlow);
  ASSERT_NE(s.mask, nullptr);
  EXPECT_EQ(s.place.rect(), (base::Rect{-3, -3, 33, 33}));
  EXPECT_EQ(s.mask->colour, 0xFFFFFFu);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      // Group pixel (x - 3, y - 3) within Chebyshev distance 3 of the block.
      const int gx = x - 3, gy = y - 3;
      // The block covers 10..19 and grows by 3 on each side to 7..22. The corners are filled too,
      // as the spread is square and not round.
      const bool near = gx >= 7 && gx <= 22 && gy >= 7 && gy <= 22;
      ASSERT_EQ(Cov(s.mask.get(), x, y), near ? 255 : 0) << gx << "," << gy;
    }
}

TEST(GroupEffects, InnerShadowDarkensTheTopAndLeftInsideEdgesOnly) {
  BlockDoc d(80, 60, 10, 10, 60, 40);
  LayerEffect& e = d.Params(EffectKind::InnerShadow);
  // The light comes from the upper left and the alpha is sampled shifted by (7, 7). Point (11, 30)
  // looks around (4, 23), outside the block, and is dark; (68, 30) looks around (61, 23), inside
  // it, and stays clear.
  e.shadow.angle = 135, e.shadow.distance = 10;
  d.Effects(InnerShadowOn);
  const imaging::EffectMask* m = d.Slot(EffectKind::InnerShadow).mask.get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->width, 80);
  EXPECT_GT(Cov(m, 11, 30), 100);   // left inside edge
  EXPECT_GT(Cov(m, 40, 11), 100);   // top inside edge
  EXPECT_EQ(Cov(m, 68, 30), 0);     // right inside edge: lit
  EXPECT_EQ(Cov(m, 40, 48), 0);     // bottom inside edge
  EXPECT_EQ(Cov(m, 40, 30), 0);     // the middle
  for (int y = 0; y < 60; ++y)      // nothing outside the rectangle
    for (int x = 0; x < 80; ++x)
      if (x < 10 || x >= 70 || y < 10 || y >= 50) {
        ASSERT_EQ(Cov(m, x, y), 0) << x << "," << y;
      }
}

TEST(GroupEffects, PrepareMasksFollowsTheBits) {
  BlockDoc d(40, 30, 0, 0, 40, 30);
  d.Effects(InnerGlowOn | OuterGlowOn);
  EXPECT_NE(d.Slot(EffectKind::InnerGlow).mask, nullptr);
  EXPECT_NE(d.Slot(EffectKind::OuterGlow).mask, nullptr);
  EXPECT_EQ(d.Slot(EffectKind::OuterShadow).mask, nullptr);
  EXPECT_EQ(d.Slot(EffectKind::OuterGlow).place.rect(), (base::Rect{-6, -6, 46, 36}));
  d.pic.groupEffects.flags = InnerGlowOn;
  PrepareMasks(GroupOwner(&d.pic));
  // Clearing the bit alone does nothing to the mask; PrepareMasks is what frees it.
  EXPECT_EQ(d.Slot(EffectKind::OuterGlow).mask, nullptr);
  // A changed size reallocates the mask to its new rectangle.
  d.Params(EffectKind::InnerGlow).glow.size = 5;
  d.pic.groupEffects.flags = InnerGlowOn | OuterGlowOn;
  d.Params(EffectKind::OuterGlow).glow.size = 2;
  PrepareMasks(GroupOwner(&d.pic));
  // The default glow reached 6 pixels with size 0, all of it blur. Size 2 makes that 8 on each
  // side, so 40 + 2 * 8.
  EXPECT_EQ(d.Slot(EffectKind::OuterGlow).mask->width, 40 + 16);
  // Hostile radii or distances get no mask and add nothing to the bounds.
  d.Params(EffectKind::OuterGlow).glow.blur = 60000;
  d.Params(EffectKind::OuterShadow).shadow.distance = 60000;
  d.pic.groupEffects.flags |= OuterShadowOn;
  PrepareMasks(GroupOwner(&d.pic));
  EXPECT_EQ(d.Slot(EffectKind::OuterGlow).mask, nullptr);
  EXPECT_EQ(d.Slot(EffectKind::OuterShadow).mask, nullptr);
  // Just the 40 x 30 group at (50, 50): the inner glow stays within it and the two kinds without a
  // mask contribute nothing.
  EXPECT_EQ(GroupBounds(&d.pic), (base::Rect{50, 50, 90, 80}));
  base::Rect all{0, 0, 400, 400};
  RenderGroupEffects(&d.pic, &all);
  EXPECT_EQ(all, (base::Rect{0, 0, 400, 400}));
  ReleaseGroupMasks(&d.pic);
  EXPECT_EQ(d.Slot(EffectKind::InnerGlow).mask, nullptr);
}

TEST(GroupEffects, RectangleRenderWidensByTheRewrittenAreas) {
  BlockDoc d(100, 100, 0, 0, 100, 100);
  d.Effects(OuterShadowOn | InnerShadowOn);
  imaging::EffectMask* outer = d.Slot(EffectKind::OuterShadow).mask.get();
  // Overwrites the finished mask with a marker, so that any pixel rendered again can be told from
  // one left alone.
  std::memset(outer->coverage(), 7, size_t(outer->width) * outer->height);
  // In canvas coordinates; the group starts at (50, 50).
  base::Rect rect{60, 60, 70, 70};  // group (10..20)
  const base::Rect done = RenderGroupEffects(&d.pic, &rect);
  // Outer shadow: group rect grown by 4 in mask coordinates (shifted by
  // u = 4) is 10..28, placed at 3 + 50; the inner shadow adds 60..70.
  EXPECT_EQ(done, (base::Rect{60, 60, 81, 81}));
  EXPECT_EQ(rect, done);
  EXPECT_EQ(Cov(outer, 0, 0), 7);  // outside the work area: untouched
  // Within 10..28 and deep inside the square, so the 7 gives way to 128 * 255 / 256 = 127.
  EXPECT_EQ(Cov(outer, 14, 14), 127);
}

TEST(LayerEffects, TwoAlphaLayersGetOuterEffectsFromTheSecondAlphaOnly) {
  Layer* l = NewLayerRecord(kImageLayer, "L");
  l->displayed.reset(imaging::NewRGBAAPic(10, 10));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      l->displayed->pixel(x, y)[3] = 255;               // first alpha: ignored
      l->displayed->pixel(x, y)[4] = x < 5 ? 200 : 0;   // second alpha decides
    }
  LayerEffect& g = l->effects.slot(EffectKind::OuterGlow).params;
  g.glow.size = 0, g.glow.blur = 0;
  // Both kinds are switched on to show the difference: each gets a mask, but the inner renderer
  // refuses a two-alpha source, so its mask keeps the zeros it was created with.
  l->effects.flags = OuterGlowOn | InnerGlowOn;
  PrepareMasks(LayerOwner(l));
  EXPECT_FALSE(RenderLayerEffects(l, nullptr).empty());
  const imaging::EffectMask* outer = l->effects.slot(EffectKind::OuterGlow).mask.get();
  const imaging::EffectMask* inner = l->effects.slot(EffectKind::InnerGlow).mask.get();
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  // Without size and blur the outer mask has the layer's own 10 x 10 pixels and repeats the second
  // alpha unchanged.
  EXPECT_EQ(Cov(outer, 2, 3), 200);
  EXPECT_EQ(Cov(outer, 7, 3), 0);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(inner->coverage()[i], 0);  // not rendered
  ReleaseLayer(l);
}

// Plays both the observer and the switch host, with a map in place of stored settings. It is a
// local object registered globally, so it must be detached before the test returns.
struct Recorder : PictureObserver, EffectSwitchHost {
  int refreshes = 0;
  base::Rect last;
  std::map<std::string, bool> stored;
  std::map<EffectKind, bool> shown;
  void RefreshCanvas(Picture&, const base::Rect& r) override { ++refreshes, last = r; }
  bool LoadSwitch(const char* key, bool fallback) override {
    // Uses find instead of the index operator, which would insert a false entry and hide the
    // fallback.
    auto it = stored.find(key);
    return it == stored.end() ? fallback : it->second;
  }
  void StoreSwitch(const char* key, bool on) override { stored[key] = on; }
  void ShowSwitch(EffectKind k, bool on) override { shown[k] = on; }
};

TEST(EffectSwitches, TurningOnTwiceRendersOnce) {
  Recorder rec;
  SetPictureObserver(&rec);
  SetEffectSwitchHost(&rec);
  BlockDoc d(100, 100, 0, 0, 100, 100);
  ComposeGroup(&d.pic, nullptr);
  // Switch works on the current picture, so the picture has to be composed and made current before
  // the first call.
  SetCurrentPicture(&d.pic);
  EXPECT_TRUE(Switch(EffectKind::OuterShadow, true));
  EXPECT_EQ(rec.refreshes, 1);
  // The refreshed area is the group with its shadow: 50 + 111 = 161.
  EXPECT_EQ(rec.last, (base::Rect{50, 50, 161, 161}));
  EXPECT_TRUE(SwitchState(EffectKind::OuterShadow));
  EXPECT_TRUE(rec.shown[EffectKind::OuterShadow]);
  ASSERT_NE(d.Slot(EffectKind::OuterShadow).mask, nullptr);
  EXPECT_GT(Alpha(d.pic.composite.get(), 155, 155), 0);  // composed with the shadow

  imaging::EffectMask* mask = d.Slot(EffectKind::OuterShadow).mask.get();
  mask->row(50)[50] = 1;  // a second render would overwrite this
  // False means the state did not change. The mask is neither rendered nor replaced, so the
  // pointer taken above stays valid and the planted 1 survives.
  EXPECT_FALSE(Switch(EffectKind::OuterShadow, true));
  EXPECT_EQ(rec.refreshes, 1);
  EXPECT_EQ(mask->row(50)[50], 1);

  EXPECT_TRUE(Switch(EffectKind::OuterShadow, false));
  EXPECT_EQ(d.Slot(EffectKind::OuterShadow).mask, nullptr);
  // The refresh must cover the bounds from before the switch, otherwise the old shadow would
  // remain on the screen.
  EXPECT_EQ(rec.last, (base::Rect{50, 50, 161, 161}));  // old bounds refreshed
  EXPECT_EQ(Alpha(d.pic.composite.get(), 155, 155), 0);

  // Persistence goes through the host under the four keys.
  rec.stored = {{"outshadowon", false}, {"innershadowon", true}, {"outglowon", false},
                {"innerglowon", true}};
  // Loading reads the stored states through the host; applying them then sets the picture's bits.
  LoadEffectSwitches();
  ApplyEffectSwitches();
  EXPECT_EQ(d.pic.groupEffects.flags, InnerShadowOn | InnerGlowOn);
  // Changes one state after loading, so the stored values prove that the current states are
  // written and not the loaded ones.
  Switch(EffectKind::OuterGlow, true);
  StoreEffectSwitches();
  EXPECT_TRUE(rec.stored["outglowon"]);
  EXPECT_TRUE(rec.stored["innerglowon"]);
  EXPECT_FALSE(rec.stored["outshadowon"]);

  // The picture, observer and host are detached before the last loop, so switching the kinds off
  // no longer reaches these local objects.
  SetCurrentPicture(nullptr);
  SetPictureObserver(nullptr);
  SetEffectSwitchHost(nullptr);
  // The switch states outlive the picture; resetting them keeps them out of later tests.
  for (int i = 0; i < kLiveEffectKinds; ++i) Switch(EffectKind(i), false);
}

}  // namespace
