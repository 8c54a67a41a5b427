// Small pictures for compositing and effect tests.
#pragma once

#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/picture.h"

namespace fixture {

constexpr uint32_t kBlue = 0xFF0000FF;  // pixel words: A R G B
constexpr uint32_t kRed = 0xFFFF0000;

inline void Fill(imaging::Raster* r, uint32_t word) {
  imaging::BlockSet(r, 0, 0, r->width, r->height, word);
}
inline uint32_t Px(const imaging::Raster* r, int x, int y) { return imaging::GetMyPixel(r, x, y); }
inline int Alpha(const imaging::Raster* r, int x, int y) {
  return int(imaging::GetMyPixel(r, x, y) >> 24);
}

// A square frame: opaque blue border of `border` pixels around a
// transparent opening.
inline imaging::Raster* FrameRaster(int w, int h, int border) {
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  Fill(r, kBlue);
  imaging::BlockSet(r, border, border, w - 2 * border, h - 2 * border, 0);
  return r;
}

inline imaging::Raster* Solid(int w, int h, uint32_t word) {
  imaging::Raster* r = imaging::NewRGBAPic(w, h);
  Fill(r, word);
  return r;
}

// Canvas cw x ch; a frame layer (fw x fh at gx, gy) on top; optionally a
// photo layer below it; composite and group raster allocated; all effect
// bits clear.
struct Doc {
  picture::Picture pic;
  picture::Layer* frame = nullptr;
  picture::Layer* photo = nullptr;

  Doc(int cw, int ch, int gx, int gy, imaging::Raster* frameRaster) {
    picture::ResetCurrentEffectSettings();
    picture::ApplyCurrentEffectSettings(&pic.groupEffects);
    pic.width = cw;
    pic.height = ch;
    frame = picture::NewLayerRecord(picture::kImageLayer, "Frame");
    frame->displayed.reset(frameRaster);
    frame->x = int16_t(gx);
    frame->y = int16_t(gy);
    picture::InsertLayer(&pic, nullptr, frame);
    picture::SetCurrentLayer(&pic, frame);
    pic.composite.reset(imaging::NewRGBAPic(cw, ch));
    pic.groupRaster.reset(imaging::NewRGBAPic(frameRaster->width, frameRaster->height));
    pic.groupX = int16_t(gx);
    pic.groupY = int16_t(gy);
  }
  picture::Layer* AddPhoto(imaging::Raster* r, int x, int y) {
    photo = picture::NewLayerRecord(picture::kImageLayer, "Photo");
    photo->displayed.reset(r);
    photo->x = int16_t(x);
    photo->y = int16_t(y);
    picture::InsertLayer(&pic, nullptr, photo);
    return photo;
  }
  // Composes the group, sets its bits, prepares and renders the masks.
  void Effects(uint8_t bits) {
    picture::ComposeGroup(&pic, nullptr);
    pic.groupEffects.flags = bits;
    picture::PrepareMasks(picture::GroupOwner(&pic));
    picture::RenderGroupEffects(&pic, nullptr);
  }
  picture::LayerEffect& Params(picture::EffectKind k) { return pic.groupEffects.slot(k).params; }
  picture::EffectSlot& Slot(picture::EffectKind k) { return pic.groupEffects.slot(k); }
};

}  // namespace fixture
