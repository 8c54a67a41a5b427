// Framing gives the same pictures whether its resampling, rotations and
// composing run on one core or on all of them.
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/fill.h"
#include "imaging/parallel.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/framing_session.h"
#include "picture/rebuild_worker.h"

using namespace picture;

namespace {

// A photo with a different colour in every pixel, so that a misplaced row
// or column shows.
imaging::RasterPtr patternedPhoto(int w, int h) {
  imaging::RasterPtr r(imaging::NewRGBPic(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      p[0] = uint8_t(x * 7 + y);
      p[1] = uint8_t(y * 5 + x / 3);
      p[2] = uint8_t((x ^ y) * 3);
    }
  return r;
}

imaging::RasterPtr frameImage(int w, int h, int border) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, 0xC08B5A2B);
  imaging::BlockSet(r.get(), border, border, w - 2 * border, h - 2 * border, 0);
  return r;
}

std::vector<uint8_t> bytesOf(const imaging::Raster* r) {
  if (!r) return {};
  return std::vector<uint8_t>(r->bits, r->bits + size_t(r->rowBytes) * size_t(r->height));
}

struct Result {
  std::vector<uint8_t> composite, photo, frame;
};

// Frames the photo, turns it and the frame with the knobs and lets the
// full-quality rebuilds finish.
Result frameAndTurn(int cores) {
  par::SetCoreBudget(cores);
  FramingSession session;
  session.SetClientSize(1024, 768);
  SetEffectsLive(true);
  Picture* p = NewEmptyPicture();
  p->groupEffects.flags = OuterShadowOn | InnerGlowOn;
  EXPECT_TRUE(session.ApplyFrameImage(p, frameImage(1300, 900, 60), "f.sfm"));
  EXPECT_TRUE(session.InsertPhoto(patternedPhoto(1700, 1100)));
  for (FrameTarget t : {FrameTarget::Photo, FrameTarget::Frame}) {
    session.Begin(p, t, kRotationMode);
    session.Change(p, t, 17);
    session.Change(p, t, 33);
    session.End(p, t);
    session.Rebuilds().Wait(t);
    session.Rebuilds().Complete(p);
  }
  Result r{bytesOf(p->composite.get()), bytesOf(LayerAt(p, 1)->displayed.get()),
           bytesOf(LayerAt(p, 0)->displayed.get())};
  session.Rebuilds().StopAll();
  SetCurrentPicture(nullptr);
  delete p;
  par::SetCoreBudget(0);
  return r;
}

}  // namespace

TEST(FramingOnCores, SamePictureOnOneCoreAndOnMany) {
  const Result one = frameAndTurn(1), many = frameAndTurn(8);
  ASSERT_FALSE(one.composite.empty());
  EXPECT_TRUE(one.composite == many.composite);
  EXPECT_TRUE(one.photo == many.photo);
  EXPECT_TRUE(one.frame == many.frame);
}
