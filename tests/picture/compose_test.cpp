/*
 * Checks how layers become pixels: ComposeGroup draws the frame and photo into the group raster,
 * ComposeCanvas puts the group and its effects on the composite, and FramedPhoto returns the
 * framed result as a raster of its own. Most tests build a Doc, add a photo, switch effects on and
 * compose the group before the canvas. Probes on the group raster use group coordinates, those on
 * the composite use canvas coordinates. The hint source and the live switch for effects are
 * global, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include "imaging/fill.h"
#include "tests/picture/doc_fixture.h"

using namespace picture;

namespace {

using namespace fixture;

// Owns the image and lends out a bare pointer, so it has to outlive its registration as the hint
// source.
struct GreenHint : HintImageSource {
  imaging::RasterPtr image{Solid(6, 4, 0xFF00FF00)};
  const imaging::Raster* HintImage() override { return image.get(); }
};

TEST(ComposeGroup, NoPhotoShowsFillAndCentredHintUntilAPhotoIsInserted) {
  Doc d(200, 200, 20, 30, FrameRaster(60, 40, 5));
  ComposeGroup(&d.pic, nullptr);  // no hint source: fill only
  // With a border of 5 the opening covers group x 5..54 and y 5..34, so (30, 20) shows the fill
  // and (1, 1) the frame.
  EXPECT_EQ(Px(d.pic.groupRaster.get(), 30, 20), kNoPhotoFill);
  EXPECT_EQ(Px(d.pic.groupRaster.get(), 1, 1), kBlue);

  GreenHint hint;
  SetHintImageSource(&hint);
  ComposeGroup(&d.pic, nullptr);
  const imaging::Raster* g = d.pic.groupRaster.get();
  // Centred in the 60 x 40 group, the 6 x 4 hint starts at (60 - 6) / 2 = 27 and (40 - 4) / 2 =
  // 18. Column 26 and row 22 are the first ones outside it.
  EXPECT_EQ(Px(g, 27, 18), 0xFF00FF00u);  // hint spans x 27..32, y 18..21
  EXPECT_EQ(Px(g, 32, 21), 0xFF00FF00u);
  EXPECT_EQ(Px(g, 26, 18), kNoPhotoFill);
  EXPECT_EQ(Px(g, 27, 22), kNoPhotoFill);

  d.AddPhoto(Solid(60, 40, kRed), 20, 30);
  ComposeGroup(&d.pic, nullptr);
  // Reads through the g fetched earlier, so ComposeGroup has to redraw the same raster. The point
  // lay inside the hint, and red there shows that a photo suppresses the hint although its source
  // is still registered.
  EXPECT_EQ(Px(g, 30, 20), kRed);
  EXPECT_EQ(Px(g, 10, 10), kRed);
  // The hint is a local object; left registered, the global pointer would dangle in later tests.
  SetHintImageSource(nullptr);
}

TEST(ComposeGroup, TouchesOnlyItsRectangleAndCutsLayersAtTheFrame) {
  Doc d(200, 200, 20, 30, FrameRaster(60, 40, 5));
  d.AddPhoto(Solid(100, 100, kRed), 0, 0);  // overhangs the frame on two sides
  // A marker word: a pixel that still holds it was not written.
  Fill(d.pic.groupRaster.get(), 0x12345678);
  const base::Rect rect{40, 40, 50, 45};  // canvas; group (20..30, 10..15)
  ComposeGroup(&d.pic, &rect);
  const imaging::Raster* g = d.pic.groupRaster.get();
  EXPECT_EQ(Px(g, 25, 12), kRed);
  EXPECT_EQ(Px(g, 19, 12), 0x12345678u);
  // Right and bottom are exclusive, so x 30 and y 15 are the first column and row left alone.
  EXPECT_EQ(Px(g, 30, 12), 0x12345678u);
  EXPECT_EQ(Px(g, 25, 15), 0x12345678u);

  ComposeGroup(&d.pic, nullptr);
  ComposeCanvas(&d.pic, nullptr);
  const imaging::Raster* c = d.pic.composite.get();
  // Canvas (50, 50) is group (30, 20), in the opening; canvas (22, 32) is group (2, 2), on the
  // border.
  EXPECT_EQ(Px(c, 50, 50), kRed);
  EXPECT_EQ(Px(c, 22, 32), kBlue);
  // The frame covers canvas x 20..79 and y 30..69. This point and (85, 50) lie on the photo but
  // outside that range.
  EXPECT_EQ(Px(c, 10, 10), 0u);  // photo outside the frame rectangle: cut off
  EXPECT_EQ(Px(c, 85, 50), 0u);
}

TEST(ComposeGroup, HiddenLayersContributeNothing) {
  Doc d(200, 200, 20, 30, FrameRaster(60, 40, 5));
  d.AddPhoto(Solid(60, 40, kRed), 20, 30);
  d.photo->layerFlags = 0;
  ComposeGroup(&d.pic, nullptr);
  ComposeCanvas(&d.pic, nullptr);
  // The opening is transparent rather than kNoPhotoFill: a hidden photo still counts as a photo.
  EXPECT_EQ(Px(d.pic.groupRaster.get(), 30, 20), 0u);
  EXPECT_EQ(Px(d.pic.composite.get(), 50, 50), 0u);
  imaging::RasterPtr framed(FramedPhoto(&d.pic));
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(Px(framed.get(), 30, 20), 0u);
  EXPECT_EQ(Px(framed.get(), 1, 1), kBlue);
}

// Renders the same scene at group opacity 255 and 128, then compares a pixel covered by the shadow
// alone with one inside the group.
TEST(ComposeCanvas, GroupOpacityScalesOnlyTheEffects) {
  int shadow[2], group[2];
  for (int i = 0; i < 2; ++i) {
    Doc d(200, 200, 20, 20, Solid(50, 50, kRed));
    d.AddPhoto(Solid(50, 50, kRed), 20, 20);
    LayerEffect& e = d.Params(EffectKind::OuterShadow);
    e.shadow.blur = 0, e.shadow.size = 0, e.shadow.opacity = 255;  // hard shadow at +7, +7
    d.pic.groupOpacity = i == 0 ? 255 : 128;
    d.Effects(OuterShadowOn);
    ComposeGroup(&d.pic, nullptr);
    ComposeCanvas(&d.pic, nullptr);
    // The group covers 20..69 and its shadow 27..76, so (74, 74) is shadow alone.
    shadow[i] = Alpha(d.pic.composite.get(), 74, 74);
    group[i] = Alpha(d.pic.composite.get(), 40, 40);
    EXPECT_EQ(Px(d.pic.composite.get(), 40, 40), kRed);
  }
  EXPECT_EQ(shadow[0], 255);
  // Exactly 128, whereas the mask's own opacity scaling would turn 255 into 128 * 255 / 256 = 127.
  EXPECT_EQ(shadow[1], 128);
  EXPECT_EQ(group[0], 255);
  EXPECT_EQ(group[1], 255);
}

TEST(ComposeCanvas, EffectsLiveOffHidesTheEffects) {
  Doc d(200, 200, 20, 20, Solid(50, 50, kRed));
  d.AddPhoto(Solid(50, 50, kRed), 20, 20);
  d.Effects(OuterShadowOn | OuterGlowOn);
  ComposeGroup(&d.pic, nullptr);
  ComposeCanvas(&d.pic, nullptr);
  EXPECT_GT(Alpha(d.pic.composite.get(), 75, 75), 0);
  // Only the canvas is composed again afterwards; the switch takes effect without rendering the
  // masks anew.
  SetEffectsLive(false);
  ComposeCanvas(&d.pic, nullptr);
  EXPECT_EQ(Alpha(d.pic.composite.get(), 75, 75), 0);
  // Left of the group, where the lower-right shadow does not reach, so this probe is for the glow.
  EXPECT_EQ(Alpha(d.pic.composite.get(), 15, 40), 0);
  EXPECT_EQ(Px(d.pic.composite.get(), 40, 40), kRed);
  imaging::RasterPtr framed(FramedPhoto(&d.pic));
  // Alpha 0 here means the raster keeps its margin for the effects: a bare 50 x 50 one would be
  // red at (45, 45).
  EXPECT_EQ(Alpha(framed.get(), framed->width - 5, framed->height - 5), 0);
  SetEffectsLive(true);
}

TEST(ComposeCanvas, CornerRectangleIsWidenedToTheGroupBounds) {
  Doc d(300, 300, 50, 60, Solid(100, 100, kRed));
  d.AddPhoto(Solid(100, 100, kRed), 50, 60);
  d.Effects(OuterShadowOn);  // defaults: mask 108 x 108 at (3, 3)
  ComposeGroup(&d.pic, nullptr);
  Fill(d.pic.composite.get(), 0x7F7F7F7F);
  base::Rect rect{40, 50, 55, 65};  // overlaps the frame's top-left corner only
  ComposeCanvas(&d.pic, &rect);
  // The rectangle is rewritten to its union with the group bounds. The shadow ends at 50 + 3 + 108
  // = 161 and 60 + 3 + 108 = 171, while the left and top stay at 40 and 50.
  EXPECT_EQ(rect, (base::Rect{40, 50, 161, 171}));
  EXPECT_EQ(GroupBounds(&d.pic), (base::Rect{50, 60, 161, 171}));
  // Only the given rectangle was redrawn.
  EXPECT_EQ(Px(d.pic.composite.get(), 52, 62), kRed);
  // Inside the given rectangle but outside the group, so the marker is cleared to transparent.
  EXPECT_EQ(Px(d.pic.composite.get(), 45, 55), 0u);
  // Inside the widened rectangle but outside the given one: the caller gets the larger area back,
  // yet these pixels are not drawn.
  EXPECT_EQ(Px(d.pic.composite.get(), 60, 70), 0x7F7F7F7Fu);
}

TEST(FramedPhoto, LowerRightShadowExtendsTheFrame) {
  Doc d(400, 400, 100, 100, Solid(100, 100, kRed));
  d.AddPhoto(Solid(100, 100, kRed), 100, 100);
  d.Effects(OuterShadowOn);
  ComposeGroup(&d.pic, nullptr);
  imaging::RasterPtr framed(FramedPhoto(&d.pic));
  ASSERT_NE(framed, nullptr);
  // The shadow mask spans 3..110 in group coordinates, so the raster grows from 100 to 3 + 108 =
  // 111 on the right and bottom and not at all on the left and top.
  EXPECT_EQ(framed->width, 111);
  EXPECT_EQ(framed->height, 111);
  EXPECT_EQ(framed->bitsPerPixel, 32);
  EXPECT_EQ(Px(framed.get(), 50, 50), kRed);
  EXPECT_EQ(Px(framed.get(), 108, 2), 0u);  // right of the frame, above the shadow
  EXPECT_EQ(Px(framed.get(), 2, 108), 0u);
  EXPECT_GT(Alpha(framed.get(), 105, 105), 0);
  EXPECT_EQ(Px(framed.get(), 105, 105) & 0xFFFFFF, 0u);  // black shadow
  Picture empty;
  EXPECT_EQ(FramedPhoto(&empty), nullptr);
}

TEST(FlattenOnColour, DrawsThroughAlphaOntoTheColour) {
  imaging::RasterPtr r(imaging::NewRGBAPic(2, 1));
  imaging::BlockSet(r.get(), 0, 0, 1, 1, 0xFFFF0000);             // opaque red
  imaging::BlockSet(r.get(), 1, 0, 1, 1, 0x00FF0000);             // transparent red
  // The colour word has red in its lowest byte, the reverse of the pixel words: 0x00FF0000 is blue
  // here but would be red as a pixel. The transparent red pixel must therefore come out as
  // 0x0000FF.
  imaging::RasterPtr flat(FlattenOnColour(r.get(), 0x00FF0000));  // blue colour word
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->bitsPerPixel, 24);
  EXPECT_EQ(Px(flat.get(), 0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Px(flat.get(), 1, 0) & 0xFFFFFF, 0x0000FFu);
}

TEST(DrawLayerWithEffects, ShadowUnderTheLayerShiftedByTheOrigin) {
  // No picture takes this layer over, so the test releases it itself at the end.
  Layer* l = NewLayerRecord(kImageLayer, "L");
  l->displayed.reset(Solid(10, 10, kRed));
  l->x = 30, l->y = 40;
  LayerEffect& e = l->effects.slot(EffectKind::OuterShadow).params;
  e.shadow.blur = 0, e.shadow.size = 0, e.shadow.opacity = 255;
  l->effects.flags = OuterShadowOn;
  // The flags must be set first, since masks are made for the kinds switched on, and a mask must
  // exist before it can be rendered.
  PrepareMasks(LayerOwner(l));
  RenderLayerEffects(l, nullptr);
  imaging::RasterPtr d(imaging::NewRGBAPic(40, 40));
  DrawLayerWithEffects(d.get(), l, 20, 30);  // layer lands at (10, 10)
  EXPECT_EQ(Px(d.get(), 12, 12), kRed);
  // The layer covers 10..19 in the target and the shadow 17..26, so (22, 22) is shadow alone.
  EXPECT_EQ(Px(d.get(), 22, 22), 0xFF000000u);  // shadow at +7, +7
  EXPECT_EQ(Px(d.get(), 9, 9), 0u);
  // The layer's own opacity also governs its shadow, unlike the group opacity, which leaves the
  // group's pixels alone.
  l->opacity = 0;
  imaging::RasterPtr none(imaging::NewRGBAPic(40, 40));
  DrawLayerWithEffects(none.get(), l, 20, 30);
  EXPECT_EQ(Px(none.get(), 22, 22), 0u);
  ReleaseLayer(l);
}

}  // namespace
