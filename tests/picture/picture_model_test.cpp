/*
 * Exercises the picture model in memory: the doubly linked layer stack, layer records and their
 * copies, thumbnails, trimming and the byte form of effect settings. Layers run from top to bottom
 * with position 0 on top, and inserting links a layer into the picture while unlinking hands it
 * back to the caller, who must release it. The current picture, the current effect settings and
 * the picture observer are shared by the whole process, so tests that change them put them back
 * before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "imaging/effect_mask.h"
#include "picture/picture.h"

using namespace picture;

namespace {

// A stack built from names, top first.
struct Stack {
  Picture pic;
  // A null position adds at the bottom, so the names end up in the order given. The top layer
  // becomes the current one.
  explicit Stack(std::initializer_list<const char*> names) {
    for (const char* n : names) InsertLayer(&pic, nullptr, NewLayerRecord(kImageLayer, n));
    SetCurrentLayer(&pic, pic.top);
  }
  std::string Names() const {
    std::string s;
    for (const Layer* l = pic.top; l; l = l->below) s += std::string(l->name) + ",";
    return s;
  }
  // The links agree in both directions and with layerCount.
  void ExpectConsistent() const {
    // Walks down from the top and checks each layer's upward link against the layer just left. The
    // last one reached must be the bottom, and a picture with layers must have a current layer
    // that is still in the stack.
    int n = 0;
    const Layer* prev = nullptr;
    for (const Layer* l = pic.top; l; l = l->below, ++n) {
      EXPECT_EQ(l->above, prev);
      prev = l;
    }
    EXPECT_EQ(prev, pic.bottom);
    EXPECT_EQ(n, pic.layerCount);
    EXPECT_EQ(pic.top == nullptr, pic.bottom == nullptr);
    if (pic.layerCount) { EXPECT_GE(LayerPosition(&pic, pic.current), 0); }
  }
};

// The arguments follow the byte order in memory: blue, green, red, alpha. The raster needs at
// least four bytes per pixel, because the alpha byte is written without a check.
void FillRGBA(imaging::Raster* r, uint8_t b, uint8_t g, uint8_t rr, uint8_t a) {
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      uint8_t* p = r->pixel(x, y);
      p[0] = b, p[1] = g, p[2] = rr, p[3] = a;
    }
}

TEST(PictureStack, InsertUnlinkAndPositions) {
  Stack s({"Frame", "Photo"});
  Layer* added = NewLayerRecord(kImageLayer, "Top");
  ASSERT_TRUE(InsertLayer(&s.pic, s.pic.top, added));  // before the top: new top
  EXPECT_EQ(s.pic.top, added);
  EXPECT_EQ(LayerAt(&s.pic, 0), added);
  Layer* middle = NewLayerRecord(kImageLayer, "Mid");
  // After the first insert "Photo" is at position 2. The new layer goes in before it and takes
  // that position, pushing "Photo" to 3.
  ASSERT_TRUE(InsertLayer(&s.pic, LayerAt(&s.pic, 2), middle));  // directly above "Photo"
  EXPECT_EQ(s.Names(), "Top,Frame,Mid,Photo,");
  EXPECT_EQ(LayerPosition(&s.pic, middle), 2);
  EXPECT_EQ(CountLayers(&s.pic), 4);
  EXPECT_EQ(LayerAt(&s.pic, 4), nullptr);
  // "Frame" was current at index 0 and now has a layer above it, so the stored index must have
  // moved to 1 along with it.
  EXPECT_EQ(s.pic.currentIndex, LayerPosition(&s.pic, s.pic.current));
  s.ExpectConsistent();

  Layer* photo = s.pic.bottom;
  ASSERT_TRUE(UnlinkLayer(&s.pic, photo));
  EXPECT_EQ(LayerAt(&s.pic, 3), nullptr);
  EXPECT_EQ(photo->above, nullptr);
  EXPECT_EQ(s.Names(), "Top,Frame,Mid,");
  s.ExpectConsistent();
  ASSERT_TRUE(UnlinkLayer(&s.pic, added));  // the top: top moves down
  EXPECT_EQ(s.Names(), "Frame,Mid,");
  s.ExpectConsistent();
  // A refused insert takes no ownership, so the layer is still the test's to release below.
  EXPECT_FALSE(InsertLayer(nullptr, nullptr, added));
  EXPECT_FALSE(InsertLayer(&s.pic, nullptr, nullptr));
  ReleaseLayer(added);
  ReleaseLayer(photo);  // UnlinkLayer does not release
}

TEST(PictureStack, LastLayerIsNeverUnlinked) {
  Stack s({"Only"});
  EXPECT_FALSE(UnlinkLayer(&s.pic, s.pic.top));
  EXPECT_EQ(s.pic.layerCount, 1);
  s.ExpectConsistent();
  // An empty picture refuses too, and the layer that was never linked stays with the caller.
  Picture empty;
  Layer* l = NewLayerRecord(kImageLayer, "x");
  EXPECT_FALSE(UnlinkLayer(&empty, l));
  ReleaseLayer(l);
}

TEST(PictureStack, UnlinkingTheCurrentLayerKeepsACurrentOne) {
  Stack s({"A", "B", "C"});
  Layer* b = LayerAt(&s.pic, 1);
  SetCurrentLayer(&s.pic, b);
  EXPECT_EQ(s.pic.currentIndex, 1);
  ASSERT_TRUE(UnlinkLayer(&s.pic, b));
  // The check includes that the current layer is found in the stack, so it would fail if the
  // picture still pointed at the unlinked layer.
  s.ExpectConsistent();
  ReleaseLayer(b);
}

TEST(PictureStack, ReleaseKeepsFolderNameAndSize) {
  Stack s({"A", "B"});
  s.pic.folder = "/tmp/x";
  s.pic.width = 10;
  s.pic.composite.reset(imaging::NewRGBAPic(10, 10));
  // Empties the picture without destroying it: the layers and composite go, while the object stays
  // usable with its folder and width.
  ReleasePicture(&s.pic);
  EXPECT_EQ(s.pic.layerCount, 0);
  EXPECT_EQ(s.pic.top, nullptr);
  EXPECT_EQ(s.pic.composite, nullptr);
  EXPECT_EQ(s.pic.folder, "/tmp/x");
  EXPECT_EQ(s.pic.width, 10);
}

TEST(PictureStack, NewEmptyPictureIsCurrentWithOneLayer) {
  Picture* p = NewEmptyPicture();
  EXPECT_EQ(CurrentPicture(), p);
  EXPECT_EQ(p->layerCount, 1);
  EXPECT_STREQ(p->top->name, "Picture");
  EXPECT_EQ(CurrentLayer(), p->top);
  // The top layer counts as the frame and the one below it as the photo, so a picture with one
  // layer has a frame but no photo.
  EXPECT_EQ(FrameLayer(), p->top);
  EXPECT_EQ(PhotoLayer(), nullptr);
  EXPECT_FALSE(HasPhoto());
  EXPECT_EQ(p->groupOpacity, 255);
  delete p;
  // Deleting the current picture must also clear the shared pointer, so the accessors below return
  // null instead of reaching into freed memory.
  EXPECT_EQ(CurrentPicture(), nullptr);
  EXPECT_EQ(CurrentLayer(), nullptr);
  EXPECT_EQ(CurrentDisplayed(), nullptr);
}

TEST(LayerRecord, NamesAreCutAt39BytesOnACharacterBoundary) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {std::string(39, 'a'), std::string(39, 'a')},
      {std::string(45, 'b'), std::string(39, 'b')},
      // 38 ASCII bytes then a 3-byte character: the character does not fit.
      {std::string(38, 'c') + "\xE5\x9B\xBE", std::string(38, 'c')},
      {std::string(36, 'd') + "\xE5\x9B\xBE", std::string(36, 'd') + "\xE5\x9B\xBE"},
  };
  for (const Case& c : cases) {
    Layer* l = NewLayerRecord(kImageLayer, c.in.c_str());
    EXPECT_EQ(std::string(l->name), c.out) << c.in;
    ReleaseLayer(l);
  }
}

TEST(LayerRecord, DefaultsAndCurrentEffectSettings) {
  ResetCurrentEffectSettings();
  // Changed before the layer is created, since a new record takes its effect settings from the
  // current ones at that moment. The reset at the end keeps the 7 from reaching later tests.
  CurrentEffectSettings(EffectKind::OuterGlow).glow.size = 7;
  Layer* l = NewLayerRecord(3, "n");
  EXPECT_EQ(l->opacity, 255);
  EXPECT_EQ(l->kind, 3);
  EXPECT_EQ(l->blendMode, 0);
  EXPECT_EQ(l->effects.flags, 0);
  EXPECT_EQ(l->layerFlags, Visible);
  EXPECT_EQ(l->effects.slot(EffectKind::OuterGlow).params.glow.size, 7);
  EXPECT_EQ(l->effects.slot(EffectKind::OuterShadow).params.shadow.distance, 10);
  ReleaseLayer(l);
  ResetCurrentEffectSettings();
}

TEST(LayerRecord, CopyIsDeepAndCopiesMasksOfSetBitsOnly) {
  Layer* s = NewLayerRecord(kImageLayer, "src");
  s->displayed.reset(imaging::NewRGBAPic(3, 2));
  FillRGBA(s->displayed.get(), 1, 2, 3, 4);
  s->x = -5;
  s->angle = 33;
  s->effects.flags = OuterShadowOn;
  s->effects.slot(EffectKind::OuterShadow).mask.reset(imaging::NewEffectMask(4, 4, 9));
  // A single byte that stands out shows that the mask's contents are copied and not just its size.
  s->effects.slot(EffectKind::OuterShadow).mask->coverage()[5] = 77;
  // This mask exists but its effect is switched off, so the copy has to leave it out. The copy
  // also starts without links and without the scaled cache.
  s->effects.slot(EffectKind::InnerGlow).mask.reset(imaging::NewEffectMask(4, 4, 9));  // bit clear
  s->scaledCache.reset(imaging::NewRGBAPic(1, 1));
  Layer* d = CopyLayer(s);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->name, "src");
  EXPECT_EQ(d->x, -5);
  EXPECT_EQ(d->angle, 33);
  EXPECT_EQ(d->above, nullptr);
  EXPECT_EQ(d->scaledCache, nullptr);
  ASSERT_NE(d->displayed, nullptr);
  EXPECT_NE(d->displayed.get(), s->displayed.get());
  EXPECT_EQ(0, std::memcmp(d->displayed->bits, s->displayed->bits, s->displayed->rowBytes * 2));
  ASSERT_NE(d->effects.slot(EffectKind::OuterShadow).mask, nullptr);
  EXPECT_EQ(d->effects.slot(EffectKind::OuterShadow).mask->coverage()[5], 77);
  EXPECT_EQ(d->effects.slot(EffectKind::InnerGlow).mask, nullptr);
  ReleaseLayer(s);
  ReleaseLayer(d);
}

TEST(LayerRecord, SetCurrentLayerTakesABackupAndRedrawsPendingText) {
  struct Recorder : PictureObserver {
    int redraws = 0;
    void RedrawPendingText(Picture&) override { ++redraws; }
  } rec;
  // Registered before the stack is built, so the layer change made by the Stack constructor is
  // watched too; with no text pending it must not count as a redraw.
  SetPictureObserver(&rec);
  Stack s({"A", "B"});
  Layer* b = LayerAt(&s.pic, 1);
  b->displayed.reset(imaging::NewRGBAPic(2, 2));
  FillRGBA(b->displayed.get(), 9, 9, 9, 9);
  // Null is refused and the current layer stays as it was.
  EXPECT_FALSE(SetCurrentLayer(&s.pic, nullptr));
  EXPECT_EQ(s.pic.current, s.pic.top);
  ASSERT_TRUE(SetCurrentLayer(&s.pic, b));
  EXPECT_EQ(s.pic.currentIndex, 1);
  ASSERT_NE(s.pic.currentBackup, nullptr);
  EXPECT_NE(s.pic.currentBackup.get(), b->displayed.get());
  EXPECT_EQ(s.pic.currentBackup->pixel(1, 1)[0], 9);
  EXPECT_EQ(rec.redraws, 0);
  // A text image marks text as pending, so the next change of layer has to ask for one redraw.
  s.pic.textImage.reset(imaging::NewRGBAPic(1, 1));
  SetCurrentLayer(&s.pic, s.pic.top);
  EXPECT_EQ(s.pic.currentBackup, nullptr);  // top has no displayed raster
  EXPECT_EQ(rec.redraws, 1);
  // The recorder lives on this test's stack and must be unregistered before it goes out of scope.
  SetPictureObserver(nullptr);
}

TEST(Thumbnails, SizesFollowTheCanvasShape) {
  struct Case {
    int w, h, tw, th, iw, ih;
  } cases[] = {
      {1024, 300, 40, 11, 40, 22}, {300, 1024, 11, 40, 11, 40}, {800, 600, 40, 30, 40, 30},
      {500, 500, 40, 40, 40, 40},  {4000, 10, 40, 1, 40, 22},
  };
  // The longer side becomes 40 and the other is scaled and cut: 300 * 40 / 1024 = 11.7 gives 11,
  // and 10 * 40 / 4000 = 0.1 is raised to 1. The panel item has a least height of 22, but its
  // width may be as narrow as 11.
  for (const Case& c : cases) {
    Picture p;
    p.width = c.w, p.height = c.h;
    ComputeThumbnailSizes(&p);
    EXPECT_EQ(p.thumbWidth, c.tw) << c.w << "x" << c.h;
    EXPECT_EQ(p.thumbHeight, c.th) << c.w << "x" << c.h;
    EXPECT_EQ(p.panelItemWidth, c.iw) << c.w << "x" << c.h;
    EXPECT_EQ(p.panelItemHeight, c.ih) << c.w << "x" << c.h;
  }
}

TEST(Thumbnails, CheckerboardAndOnCanvasPartOnly) {
  // 40 x 40 thumbnail of a 400 x 400 canvas; a red 200 x 200 layer at
  // (-100, 300) covers the canvas only over x 0..99, y 300..399.
  Layer* l = NewLayerRecord(kImageLayer, "L");
  l->displayed.reset(imaging::NewRGBAPic(200, 200));
  FillRGBA(l->displayed.get(), 0, 0, 255, 255);
  l->x = -100;
  l->y = 300;
  // One thumbnail pixel stands for 10 canvas pixels, so the visible part of the layer fills x 0..9
  // and y 30..39. The checks at x 10 and y 29 lie just outside.
  ASSERT_TRUE(BuildLayerThumbnail(l, 40, 40, 400, 400));
  const imaging::Raster* t = l->thumbnail.get();
  ASSERT_EQ(t->bitsPerPixel, 24);
  ASSERT_EQ(t->width, 40);
  // Packs the stored blue, green, red bytes into 0xRRGGBB for comparison.
  auto px = [&](int x, int y) {
    const uint8_t* p = t->pixel(x, y);
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  };
  EXPECT_EQ(px(5, 35), 0xFF0000u);  // inside the on-canvas part
  EXPECT_EQ(px(9, 39), 0xFF0000u);
  EXPECT_NE(px(10, 35), 0xFF0000u);  // right of it
  EXPECT_NE(px(5, 29), 0xFF0000u);   // above it
  // Checkerboard counted from the bottom storage row: top row 0 of a
  // 40-high thumbnail is storage row 39 (cell 9, odd).
  EXPECT_EQ(px(0, 0), 0xFFFFFFu);
  // Cells are 4 pixels wide, and an even sum of column and row cell is grey. Here column 1 plus
  // row 9 is 10, so grey; at (36, 39) column 9 plus row 0 is odd, so white.
  EXPECT_EQ(px(4, 0), 0xC0C0C0u);
  EXPECT_EQ(px(32, 39), 0xC0C0C0u);
  EXPECT_EQ(px(36, 39), 0xFFFFFFu);
  ReleaseLayer(l);
}

TEST(Thumbnails, FaintPixelsLeaveTheCheckerboard) {
  struct Case {
    int bits;
    uint8_t a1, a2;
    bool shown;
  } cases[] = {{32, 11, 0, true}, {32, 10, 0, false}, {40, 21, 21, true}, {40, 255, 20, false},
               {24, 0, 0, true}};
  // With 32 bits the alpha must exceed 10. With 40 bits the second alpha plane must exceed 20,
  // even if the first is 255. A 24-bit raster has no alpha and is shown in full.
  for (const Case& c : cases) {
    Layer* l = NewLayerRecord(kImageLayer, "L");
    l->displayed.reset(imaging::NewRaster(10, 10, c.bits));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        uint8_t* p = l->displayed->pixel(x, y);
        // Green 0x80 occurs in neither checkerboard colour, so finding it exactly means that the
        // layer's pixel was drawn.
        p[0] = 0, p[1] = 0x80, p[2] = 0;
        if (c.bits >= 32) p[3] = c.a1;
        if (c.bits == 40) p[4] = c.a2;
      }
    BuildLayerThumbnail(l, 10, 10, 10, 10);
    EXPECT_EQ(l->thumbnail->pixel(3, 3)[1] == 0x80, c.shown) << c.bits << " " << int(c.a1);
    ReleaseLayer(l);
  }
}

TEST(Trimming, CropsToTheOpaqueBoxAndKeepsCanvasPosition) {
  Layer* l = NewLayerRecord(kImageLayer, "L");
  l->displayed.reset(imaging::NewRGBAPic(10, 8));
  l->x = 100, l->y = 50;
  l->displayed->pixel(2, 3)[3] = 255;
  l->displayed->pixel(2, 3)[2] = 200;
  // Alpha 1 already counts as opaque. The box runs from (2, 3) to (6, 5), which is 6 - 2 + 1 = 5
  // wide and 5 - 3 + 1 = 3 high, and the layer moves by (2, 3) to (102, 53).
  l->displayed->pixel(6, 5)[3] = 1;
  ASSERT_TRUE(TrimToOpaque(l));
  EXPECT_EQ(l->displayed->width, 5);
  EXPECT_EQ(l->displayed->height, 3);
  EXPECT_EQ(l->x, 102);
  EXPECT_EQ(l->y, 53);
  EXPECT_EQ(l->displayed->pixel(0, 0)[2], 200);  // same canvas pixel as before
  EXPECT_FALSE(TrimToOpaque(l));                 // already tight
  ReleaseLayer(l);
}

// Null covers both cases, nothing opaque and nothing to cut, so a caller must keep its own raster
// when no new one comes back.
TEST(Trimming, TransparentOrFullRastersAreLeftAlone) {
  imaging::RasterPtr clear(imaging::NewRGBAPic(6, 6));
  EXPECT_EQ(TrimToOpaque(clear.get()), nullptr);
  imaging::RasterPtr full(imaging::NewRGBAPic(6, 6));
  FillRGBA(full.get(), 0, 0, 0, 1);
  EXPECT_EQ(TrimToOpaque(full.get()), nullptr);
  Layer* l = NewLayerRecord(kImageLayer, "L");
  l->displayed.reset(imaging::NewRGBAPic(6, 6));
  l->x = 7;
  EXPECT_FALSE(TrimToOpaque(l));
  EXPECT_EQ(l->displayed->width, 6);
  EXPECT_EQ(l->x, 7);
  ReleaseLayer(l);
}

TEST(Trimming, TheSecondAlphaPlaneDecides) {
  imaging::RasterPtr r(imaging::NewRGBAAPic(8, 8));
  r->pixel(1, 1)[3] = 255;  // first plane only: ignored
  // If the first plane counted as well, the box would span (1, 1) to (4, 6) and come out 4 x 6
  // instead of 1 x 1.
  r->pixel(4, 6)[4] = 9;
  imaging::RasterPtr t(TrimToOpaque(r.get()));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->bitsPerPixel, 40);
  EXPECT_EQ(t->width, 1);
  EXPECT_EQ(t->height, 1);
  EXPECT_EQ(t->pixel(0, 0)[4], 9);
}

TEST(EffectRecords, DefaultsAndByteLayouts) {
  struct Case {
    EffectKind kind;
    size_t bytes;
    std::vector<uint8_t> expected;
  } cases[] = {
      {EffectKind::OuterShadow, 20, {4, 0, 0, 0, 135, 0, 128, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {EffectKind::InnerShadow, 20, {4, 0, 4, 0, 135, 0, 128, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {EffectKind::OuterGlow, 16, {6, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}},
      {EffectKind::InnerGlow, 16, {4, 0, 2, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}},
      {EffectKind::Reserved, 32, std::vector<uint8_t>(32, 0)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(EffectRecordSize(c.kind), c.bytes);
    // The fill value exposes any byte that storing the record leaves unwritten.
    std::vector<uint8_t> out(c.bytes, 0xEE);
    StoreEffectRecord(c.kind, DefaultEffect(c.kind), out.data());
    EXPECT_EQ(out, c.expected) << int(c.kind);
    // Every byte of a record survives a load and a store.
    std::vector<uint8_t> any(c.bytes);
    // The values 5, 42, 79 and so on all differ within a record, so a swapped or lost byte shows
    // up, including bytes that are zero in the defaults.
    for (size_t i = 0; i < c.bytes; ++i) any[i] = uint8_t(i * 37 + 5);
    LayerEffect e;
    LoadEffectRecord(c.kind, any.data(), &e);
    StoreEffectRecord(c.kind, e, out.data());
    EXPECT_EQ(out, any) << int(c.kind);
  }
  LayerEffect s{};
  LoadEffectRecord(EffectKind::OuterShadow, cases[0].expected.data(), &s);
  EXPECT_EQ(EffectBlur(EffectKind::OuterShadow, s), 4);
  // Byte 4 of the outer shadow record is 135, the low byte of the angle; the blur of 4 comes from
  // byte 0.
  EXPECT_EQ(s.shadow.angle, 135);
}

}  // namespace
