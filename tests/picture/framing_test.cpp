/*
 * Drives a FramingSession as a user would and checks the geometry, hit tests and background
 * rebuilds that follow. A frame is applied first, then a photo goes in beneath it; a knob or
 * slider move runs Begin, Change and End, after which a worker rebuilds the layer in full quality.
 * Tests call Wait before Complete so that the finished result is there to install. A recording
 * view catches what the session reports, and the last tests cover sessions on two threads and the
 * packing of rectangles.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "imaging/fill.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/framing_session.h"
#include "picture/rebuild_worker.h"

using namespace picture;

namespace {

// Stores the latest value of each notice in place of a real window. The target's integer value
// indexes the two-element arrays, so Photo and Frame must be 0 and 1 in some order.
struct RecordingView : FramingView {
  struct Slider {
    int min = 0, max = 0, value = 0;
  } sliders[2];
  // Starts at -1 so that a knob never set can be told from one set to angle 0.
  int knobs[2] = {-1, -1};
  int frameW = 0, frameH = 0, photoW = 0, photoH = 0;
  std::string applied;
  void SetSizeSlider(FrameTarget t, int mn, int mx, int v) override { sliders[int(t)] = {mn, mx, v}; }
  void SetKnob(FrameTarget t, int a) override { knobs[int(t)] = a; }
  void ShowFrameSize(int w, int h) override { frameW = w, frameH = h; }
  void ShowPhotoSize(int w, int h) override { photoW = w, photoH = h; }
  void FrameApplied(const std::string& p) override { applied = p; }
};

// A frame image: opaque border of `border` pixels around a transparent opening.
imaging::RasterPtr frameImage(int w, int h, int border) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, 0xFF8B5A2B);
  imaging::BlockSet(r.get(), border, border, w - 2 * border, h - 2 * border, 0);
  return r;
}

imaging::RasterPtr photo(int w, int h, uint32_t pixel = 0xFF3080C0) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, pixel);
  return r;
}

class Framing : public ::testing::Test {
 protected:
  void SetUp() override {
    session.SetView(&view);
    session.SetClientSize(1024, 768);
    SetEffectsLive(true);
    picture = NewEmptyPicture();
  }
  void TearDown() override {
    // Workers run on the picture's layers, so they are stopped before the picture is deleted.
    session.Rebuilds().StopAll();
    SetCurrentPicture(nullptr);
    delete picture;
  }
  // Declared before the session, so it is destroyed after it and the pointer given to SetView
  // stays valid for the session's whole life.
  RecordingView view;
  FramingSession session;
  Picture* picture = nullptr;
};

}  // namespace

// A frame larger than the 1024 x 768 canvas shrinks by the smaller of the two ratios: for 2000 x
// 1000 these are 0.512 and 0.768, giving 1024 x 512 at y = (768 - 512) / 2 = 128. A smaller one is
// only centred, so 600 x 400 lands at x = (1024 - 600) / 2 = 212.
TEST_F(Framing, LargeFrameIsFittedAndCentredSmallKeepsItsSize) {
  struct Case {
    int w, h;
    int dw, dh, x, y;
  } cases[] = {
      {2000, 1000, 1024, 512, 0, 128},
      {600, 400, 600, 400, 212, 184},
      {1000, 1500, 512, 768, 256, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(c.w, c.h, 20), "f.sfm"));
    Layer* f = LayerAt(picture, 0);
    ASSERT_TRUE(f->displayed);
    EXPECT_EQ(f->displayed->bitsPerPixel, 40);
    EXPECT_EQ(f->displayed->width, c.dw) << c.w << "x" << c.h;
    EXPECT_EQ(f->displayed->height, c.dh);
    EXPECT_EQ(f->x, c.x);
    EXPECT_EQ(f->y, c.y);
    EXPECT_EQ(picture->groupX, c.x);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(view.frameW, c.dw);
    EXPECT_EQ(picture->layerCount, 2);  // a second frame replaces the first
    EXPECT_STREQ(picture->top->name, "Frame");
    EXPECT_STREQ(LayerAt(picture, 1)->name, "Picture");
    EXPECT_EQ(picture->current, LayerAt(picture, 1));
  }
  EXPECT_EQ(view.applied, "f.sfm");
  // A null image is refused and the frame already in place stays.
  EXPECT_FALSE(session.ApplyFrameImage(picture, nullptr, "none.sfm"));
  EXPECT_EQ(picture->layerCount, 2);
}

// The photo takes the larger ratio so that it leaves no gap: 3000 x 2000 in an 800 x 600 frame has
// 0.267 and 0.3, giving 900 x 600. The slider measures width when the photo's width at canvas
// height exceeds 1024 (768 * 3 / 2 = 1152), and height otherwise. The stored size may pass the
// slider's maximum, as 1600 against 768 shows.
TEST_F(Framing, PhotoCoversTheFrameAndIsMeasuredByItsProportions) {
  ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
  struct Case {
    int w, h;
    int dw, dh;
    int max, value;
  } cases[] = {
      {3000, 2000, 900, 600, 1024, 900},  // wider than the frame: height fits
      {1600, 1200, 800, 600, 768, 600},   // c = 1024: measured by height
      {1000, 2000, 800, 1600, 768, 1600},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(session.InsertPhoto(photo(c.w, c.h)));
    Layer* p = LayerAt(picture, 1);
    ASSERT_TRUE(p->displayed);
    EXPECT_EQ(p->displayed->width, c.dw) << c.w << "x" << c.h;
    EXPECT_EQ(p->displayed->height, c.dh);
    EXPECT_EQ(p->x, (1024 - c.dw) / 2);
    EXPECT_EQ(view.sliders[int(FrameTarget::Photo)].min, 50);
    EXPECT_EQ(view.sliders[int(FrameTarget::Photo)].max, c.max);
    EXPECT_EQ(p->size, c.value);
    EXPECT_EQ(picture->layerCount, 2);
    EXPECT_EQ(picture->hasFile, 0);
  }
  // The photo shows through the opening; the frame border covers it.
  const imaging::Raster* g = picture->groupRaster.get();
  // Byte 0 holds the lowest byte of the colour word: 0xC0 from the photo's 0xFF3080C0, and 0x2B
  // from the border's 0xFF8B5A2B.
  EXPECT_EQ(g->pixel(400, 300)[0], 0xC0);
  EXPECT_EQ(g->pixel(5, 5)[0], 0x2B);
}

TEST_F(Framing, HitTestsFollowFrameAndPhotoPixels) {
  ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
  const int fx = picture->top->x, fy = picture->top->y;
  EXPECT_TRUE(OnPhoto(fx + 400, fy + 300));  // no photo yet: always
  EXPECT_TRUE(OnFrame(fx + 10, fy + 10));
  EXPECT_FALSE(OnFrame(fx + 400, fy + 300));  // the transparent opening
  // Scaled up to 800 x 600, the photo covers exactly the frame's area, so a point 5 pixels outside
  // the frame misses both.
  ASSERT_TRUE(session.InsertPhoto(photo(400, 300)));
  EXPECT_TRUE(OnPhoto(fx + 400, fy + 300));
  EXPECT_FALSE(OnPhoto(fx - 5, fy - 5));
  EXPECT_TRUE(OnFramedPicture(fx + 400, fy + 300));
  EXPECT_FALSE(OnFramedPicture(fx - 5, fy + 300));
}

TEST_F(Framing, TurningThePhotoTurnsItsCentreAboutTheCanvasCentre) {
  ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
  ASSERT_TRUE(session.InsertPhoto(photo(400, 300)));
  // The photo was enlarged to 800 x 600 and centred at (512, 384), so this move puts its centre at
  // (612, 384).
  session.MoveLayer(picture, 100, 0);  // centre now 100 right of the canvas centre
  session.EndMove(picture);
  Layer* p = LayerAt(picture, 1);
  const int cx = p->x + p->displayed->width / 2, cy = p->y + p->displayed->height / 2;
  ASSERT_EQ(cx, 512 + 100);
  ASSERT_EQ(cy, 384);
  // Begin switches live effects off for the length of the drag and End switches them on again.
  session.Begin(picture, FrameTarget::Photo, kRotationMode);
  EXPECT_FALSE(EffectsLive());
  session.Change(picture, FrameTarget::Photo, 90);
  EXPECT_EQ(p->angle, 90);
  EXPECT_EQ(p->displayed->width, 600);  // a quarter turn of 800 x 600
  EXPECT_EQ(p->x + p->displayed->width / 2, 512);
  // The offset from the canvas centre turns with the photo: (100, 0) becomes (0, 100), which puts
  // the centre at (512, 484).
  EXPECT_EQ(p->y + p->displayed->height / 2, 384 + 100);  // clockwise: right goes down
  session.End(picture, FrameTarget::Photo);
  EXPECT_TRUE(EffectsLive());
  // Wait lets the worker finish and Complete installs its raster. The size must match the one
  // shown during the drag, and the scaled cache is gone afterwards.
  session.Rebuilds().Wait(FrameTarget::Photo);
  session.Rebuilds().Complete(picture);
  EXPECT_EQ(p->displayed->width, 600);
  EXPECT_EQ(p->displayed->height, 800);
  EXPECT_EQ(p->scaledCache, nullptr);
}

TEST_F(Framing, SizingTheFrameKeepsItsCentreAndResizesTheGroup) {
  ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
  Layer* f = picture->top;
  // An 800 x 600 frame is measured by its height, so a size of 300 halves both sides to 400 x 300.
  ASSERT_EQ(f->size, 600);
  session.Begin(picture, FrameTarget::Frame, kSizeMode);
  session.Change(picture, FrameTarget::Frame, 300);
  EXPECT_EQ(f->displayed->width, 400);
  EXPECT_EQ(f->displayed->height, 300);
  // Half the new width is 200, so the centre stays at 512 with the left edge at 312.
  EXPECT_EQ(f->x + 200, 512);
  EXPECT_EQ(picture->groupRaster->width, 400);
  EXPECT_EQ(picture->groupX, f->x);
  session.End(picture, FrameTarget::Frame);
  session.Rebuilds().Wait(FrameTarget::Frame);
  const base::Rect changed = session.Rebuilds().Complete(picture);
  EXPECT_FALSE(changed.empty());
  EXPECT_EQ(f->displayed->width, 400);
  EXPECT_EQ(f->displayed->bitsPerPixel, 40);
  EXPECT_EQ(f->x + 200, 512);
}

// A frame whose stored size is 0 (from a file) sizes from the smallest size.
TEST_F(Framing, AFrameStoredWithSizeZeroSizesFromTheSmallest) {
  ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
  Layer* f = picture->top;
  f->size = 0;
  session.Begin(picture, FrameTarget::Frame, kSizeMode);
  // The scale is the new size over the stored one. With 50 standing in for the stored 0, 100 / 50
  // = 2 turns 800 x 600 into 1600 x 1200.
  session.Change(picture, FrameTarget::Frame, 100);  // twice the smallest size, 50
  EXPECT_EQ(f->displayed->width, 1600);
  EXPECT_EQ(f->displayed->height, 1200);
  session.End(picture, FrameTarget::Frame);
  session.Rebuilds().Wait(FrameTarget::Frame);
  session.Rebuilds().Complete(picture);
}

// Releasing a layer or the whole picture first stops and waits for the
// rebuild running on it.
TEST_F(Framing, ReleasingALayerOrThePictureStopsItsRebuildFirst) {
  // The whole-picture round comes last because it releases the contents that the layer round still
  // builds on.
  for (bool wholePicture : {false, true}) {
    SCOPED_TRACE(wholePicture);
    ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
    ASSERT_TRUE(session.InsertPhoto(photo(4000, 3000)));
    session.Begin(picture, FrameTarget::Photo, kRotationMode);
    session.Change(picture, FrameTarget::Photo, 30);
    session.End(picture, FrameTarget::Photo);
    ASSERT_TRUE(session.Rebuilds().Running(FrameTarget::Photo));
    if (wholePicture) {
      // The Picture object itself outlives this call: it is passed to Complete below and deleted
      // in TearDown.
      ReleasePicture(picture);
    } else {
      Layer* p = LayerAt(picture, 1);
      // Unlinked first, so the picture's list never points at a released layer.
      ASSERT_TRUE(UnlinkLayer(picture, p));
      ReleaseLayer(p);
    }
    EXPECT_FALSE(session.Rebuilds().Running(FrameTarget::Photo));
    // An empty rectangle means that no rebuilt raster was installed, so nothing needs repainting.
    EXPECT_TRUE(session.Rebuilds().Complete(picture).empty());
  }
}

TEST_F(Framing, GrabbingAgainStopsTheRebuildAndDropsItsResult) {
  ASSERT_TRUE(session.ApplyFrameImage(picture, frameImage(800, 600, 40), "f.sfm"));
  ASSERT_TRUE(session.InsertPhoto(photo(4000, 3000)));
  Layer* p = LayerAt(picture, 1);
  session.Begin(picture, FrameTarget::Photo, kRotationMode);
  session.Change(picture, FrameTarget::Photo, 30);
  session.End(picture, FrameTarget::Photo);
  session.Begin(picture, FrameTarget::Photo, kRotationMode);  // stops and waits for the worker
  EXPECT_FALSE(session.Rebuilds().Running(FrameTarget::Photo));
  EXPECT_TRUE(session.Rebuilds().Complete(picture).empty());  // nothing left to install
  // The new drag works from this cache, which a completed rebuild would have left null.
  ASSERT_TRUE(p->scaledCache);
  session.End(picture, FrameTarget::Photo);
}

// What lumenta-tool frame makes of one photo: a session of its own, a picture
// not made current, the frame applied on the session's canvas, the photo in.
std::vector<uint8_t> framedInOwnSession(int canvasW, int canvasH, uint32_t colour) {
  FramingSession session;
  session.SetClientSize(canvasW, canvasH);
  std::unique_ptr<Picture> p(NewPicture());
  Layer* empty = NewLayerRecord(kImageLayer, "Picture");
  InsertLayer(p.get(), nullptr, empty);
  SetCurrentLayer(p.get(), empty);
  p->groupEffects.flags = OuterShadowOn;
  if (!session.ApplyFrameImage(p.get(), frameImage(900, 700, 50), "f.sfm") ||
      !session.InsertPhotoInto(p.get(), photo(1200, 800, colour)))
    return {};
  imaging::RasterPtr framed(FramedPhoto(p.get()));
  if (!framed) return {};
  // Copies whole rows, padding included. The cast makes the product size_t, so a large raster
  // cannot overflow int.
  return std::vector<uint8_t>(framed->bits, framed->bits + size_t(framed->rowBytes) * framed->height);
}

TEST(FramingSessions, SessionsOnTwoThreadsFrameAsEachDoesAlone) {
  SetEffectsLive(true);
  // Both results are first made one after the other, as the reference for the threaded runs.
  const std::vector<uint8_t> aloneA = framedInOwnSession(800, 600, 0xFF3080C0);
  const std::vector<uint8_t> aloneB = framedInOwnSession(640, 480, 0xFFC08030);
  ASSERT_FALSE(aloneA.empty());
  ASSERT_NE(aloneA, aloneB);  // the canvas sizes differ, so do the results
  std::vector<uint8_t> a, b;
  // The thread writes b by reference, so b may be read only after the join. The other session runs
  // on this thread meanwhile.
  std::thread other([&] { b = framedInOwnSession(640, 480, 0xFFC08030); });
  a = framedInOwnSession(800, 600, 0xFF3080C0);
  other.join();
  EXPECT_EQ(a, aloneA);
  EXPECT_EQ(b, aloneB);
}

// Each word holds y in its upper 16 bits and x in its lower 16: (10, 20) packs to 20 * 65536 + 10
// = 1310730. Unpacking must return the same rectangle.
TEST(RebuildNotice, RectanglePacksTopLeftAndBottomRight) {
  uint32_t w, l;
  PackRect({10, 20, 300, 400}, &w, &l);
  EXPECT_EQ(w, 20u * 65536 + 10);
  EXPECT_EQ(l, 400u * 65536 + 300);
  EXPECT_EQ(UnpackRect(w, l), (base::Rect{10, 20, 300, 400}));
  EXPECT_STREQ(RebuildStopName(FrameTarget::Photo), "PICTHREAD");
  EXPECT_STREQ(RebuildStopName(FrameTarget::Frame), "FRAMETHREAD");
}
