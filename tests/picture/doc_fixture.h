// Small pictures for compositing and effect tests.
#pragma once

#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/picture.h"

namespace fixture {

constexpr uint32_t kBlue = 0xFF0000FF;  // pixel words: A R G B
constexpr uint32_t kRed = 0xFFFF0000;

inline void Fill(Raster* r, uint32_t word) { BlockSet(r, 0, 0, r->width, r->height, word); }
inline uint32_t Px(const Raster* r, int x, int y) { return GetMyPixel(r, x, y); }
inline int Alpha(const Raster* r, int x, int y) { return int(GetMyPixel(r, x, y) >> 24); }

// A square frame: opaque blue border of `border` pixels around a
// transparent opening.
inline Raster* FrameRaster(int w, int h, int border) {
  Raster* r = NewRGBAPic(w, h);
  Fill(r, kBlue);
  BlockSet(r, border, border, w - 2 * border, h - 2 * border, 0);
  return r;
}

inline Raster* Solid(int w, int h, uint32_t word) {
  Raster* r = NewRGBAPic(w, h);
  Fill(r, word);
  return r;
}

// Canvas cw x ch; a frame layer (fw x fh at gx, gy) on top; optionally a
// photo layer below it; composite and group raster allocated; all effect
// bits clear.
struct Doc {
  Picture pic;
  Layer* frame = nullptr;
  Layer* photo = nullptr;

  Doc(int cw, int ch, int gx, int gy, Raster* frameRaster) {
    ResetCurrentEffectSettings();
    ApplyCurrentEffectSettings(&pic.groupEffects);
    pic.width = cw;
    pic.height = ch;
    frame = NewLayerRecord(kImageLayer, "Frame");
    frame->displayed.reset(frameRaster);
    frame->x = int16_t(gx);
    frame->y = int16_t(gy);
    InsertLayer(&pic, nullptr, frame);
    SetCurrentLayer(&pic, frame);
    pic.composite.reset(NewRGBAPic(cw, ch));
    pic.groupRaster.reset(NewRGBAPic(frameRaster->width, frameRaster->height));
    pic.groupX = int16_t(gx);
    pic.groupY = int16_t(gy);
  }
  Layer* AddPhoto(Raster* r, int x, int y) {
    photo = NewLayerRecord(kImageLayer, "Photo");
    photo->displayed.reset(r);
    photo->x = int16_t(x);
    photo->y = int16_t(y);
    InsertLayer(&pic, nullptr, photo);
    return photo;
  }
  // Composes the group, sets its bits, prepares and renders the masks.
  void Effects(uint8_t bits) {
    ComposeGroup(&pic, nullptr);
    pic.groupEffects.flags = bits;
    PrepareMasks(GroupOwner(&pic));
    RenderGroupEffects(&pic, nullptr);
  }
  LayerEffect& Params(EffectKind k) { return pic.groupEffects.slot(k).params; }
  EffectSlot& Slot(EffectKind k) { return pic.groupEffects.slot(k); }
};

}  // namespace fixture
