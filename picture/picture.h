// The picture document: a canvas of fixed size holding a doubly linked stack
// of layers (position 0 = top = frame layer, position 1 = photo layer), the
// framed-group raster with its effects, and the primitive stack operations.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"
#include "picture/layer_effect.h"

namespace picture {

enum LayerFlag : uint8_t { Visible = 2 };
constexpr uint8_t kImageLayer = 1;      // Layer::kind of a layer with an image
constexpr int kLayerNameBytes = 40;     // name buffer incl. terminating zero
constexpr int kBlendModeCount = 8;
// Blend mode names in a 20-byte slot each, in mode order.
extern const char kBlendModeNames[kBlendModeCount][20];

struct Layer;

// Work running on a layer's rasters off the layer's own thread (a rebuild
// worker). It is stopped and waited for before the layer is released.
class LayerJob {
 public:
  virtual void StopWorkOn(Layer* layer) = 0;

 protected:
  ~LayerJob() = default;
};

struct Layer {
  Layer() = default;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  ~Layer();  // stops its job first

  Layer* below = nullptr;  // towards the bottom
  Layer* above = nullptr;  // towards the top

  imaging::RasterPtr thumbnail;    // 24-bit, thumbWidth x thumbHeight
  imaging::RasterPtr displayed;    // composed and edited; null for a layer without image
  imaging::RasterPtr source;       // full-resolution image displayed is made from
  imaging::RasterPtr scaledCache;  // source scaled but not rotated, while rotating

  // Persistent part (54 bytes in files, in this order).
  char name[kLayerNameBytes] = {};  // UTF-8 here, zero-terminated, <= 39 bytes
  uint8_t opacity = 255;
  uint8_t kind = kImageLayer;
  uint8_t blendMode = 0;
  // effectFlags of the layer live in effects.flags.
  int16_t x = 0;
  int16_t y = 0;
  uint8_t layerFlags = Visible;
  uint8_t spare = 0;  // kept with the persistent part, not interpreted
  uint16_t angle = 0;
  uint16_t size = 0;

  EffectSet effects;  // flags = the layer's effect bits
  LayerJob* job = nullptr;  // running on this layer's source, or null

  bool visible() const { return (layerFlags & Visible) != 0; }
  uint8_t effectFlags() const { return effects.flags; }
};

struct Picture {
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();  // releases like ReleasePicture

  std::string folder;    // folder of the picture's file; empty for a new one
  std::string fileName;  // file name without folder
  int modified = 0;
  int hasFile = 0;
  int width = 0;
  int height = 0;
  int dragging = 0;

  Layer* top = nullptr;
  Layer* bottom = nullptr;
  Layer* current = nullptr;
  int currentIndex = -1;
  int panelScroll = 0;
  int layerCount = 0;
  int panelItemWidth = 0;
  int panelItemHeight = 0;
  int thumbWidth = 0;
  int thumbHeight = 0;

  imaging::RasterPtr currentBackup;  // copy of current->displayed taken by SetCurrentLayer
  int textX = 0;
  int textY = 0;
  imaging::RasterPtr textImage;  // pending text of the text tool

  imaging::RasterPtr composite;    // RGBA, canvas size
  imaging::RasterPtr groupRaster;  // RGBA, the framed group
  int16_t groupX = 0;
  int16_t groupY = 0;
  uint8_t groupOpacity = 255;
  EffectSet groupEffects;
};

// What a view of the document is told. The layer list view never exists, so
// by default every request does nothing; the shell may install its own.
class PictureObserver {
 public:
  virtual ~PictureObserver() = default;
  virtual void LayerListChanged(Picture&) {}     // rows and thumbnails changed
  virtual void LayerListRelayout(Picture&) {}    // row sizes changed
  virtual void RedrawPendingText(Picture&) {}    // text tool: textImage pending
  virtual void RefreshCanvas(Picture&, const base::Rect&) {}  // screen update of a canvas area
};
void SetPictureObserver(PictureObserver* observer);  // null restores the silent one
PictureObserver& PictureEvents();

// ---- Current picture -------------------------------------------------------
Picture* CurrentPicture();
void SetCurrentPicture(Picture* picture);
Layer* FrameLayer();            // LayerAt(CurrentPicture(), 0)
Layer* PhotoLayer();            // LayerAt(CurrentPicture(), 1)
bool HasPhoto();                // photo layer exists and has a displayed raster
Layer* CurrentLayer();          // null without a current picture
imaging::Raster* CurrentDisplayed();
imaging::Raster* CurrentSource();

// ---- Pictures and layers ---------------------------------------------------
// A new picture: empty stack, group effects from the current settings,
// groupOpacity 255. Not made current.
Picture* NewPicture();
// As NewPicture, plus one empty layer "Picture" (kind 1, no raster) made
// current, and the picture made current.
Picture* NewEmptyPicture();
// Releases composite, groupRaster, currentBackup, textImage, the group masks
// and every layer; layerCount 0. Folder, name and sizes stay.
void ReleasePicture(Picture* picture);

// Zero-filled layer with the name (cut to 39 bytes at a character boundary),
// opacity 255, the kind, blend mode 0, no effect bits, position (0, 0),
// Visible, and the four current effect settings in its live slots.
Layer* NewLayerRecord(uint8_t kind, const char* name);
void SetLayerName(Layer* layer, const char* name);
// Deep copy: rasters copied (scaledCache null), masks of set bits copied,
// links cleared. Null when a copy cannot be allocated.
Layer* CopyLayer(const Layer* layer);
// Releases rasters, masks and the record; null ignored.
void ReleaseLayer(Layer* layer);

// Links layer directly above before (new top when before is the top), or at
// the bottom when before is null. False only for a null picture or layer.
bool InsertLayer(Picture* picture, Layer* before, Layer* layer);
// Unlinks without releasing; false (nothing changes) when the stack has one
// layer or none, or the layer is not in it.
bool UnlinkLayer(Picture* picture, Layer* layer);
Layer* LayerAt(const Picture* picture, int n);  // n steps down from the top
int LayerPosition(const Picture* picture, const Layer* layer);  // -1 when absent
int CountLayers(const Picture* picture);
// Sets current and currentIndex, replaces currentBackup with a copy of the
// layer's displayed raster, asks for the pending text to be redrawn.
// False (no effect) for a null layer.
bool SetCurrentLayer(Picture* picture, Layer* layer);

// (x, y, x + width, y + height) of displayed; all zero without one.
base::Rect LayerBounds(const Layer* layer);

// Thumbnail and row sizes from the canvas size; tells the layer list.
void ComputeThumbnailSizes(Picture* picture);
// Rebuilds layer->thumbnail (24-bit, white, grey 4x4 checkerboard, then the
// layer's opaque-enough pixels by nearest neighbour).
bool BuildLayerThumbnail(Layer* layer, int thumbWidth, int thumbHeight, int canvasWidth,
                         int canvasHeight);

// Smallest box holding every pixel with non-zero alpha (second alpha byte of
// a 40-bit raster); empty when none. Rasters without alpha give empty.
base::Rect OpaqueBox(const imaging::Raster* r);
// A new raster of the opaque box, or null when no crop is needed (box is the
// whole raster, or nothing is opaque) or allocation fails.
imaging::Raster* TrimToOpaque(const imaging::Raster* r);
// Crops layer->displayed in place and moves the layer so its visible pixels
// stay put. True when the layer changed.
bool TrimToOpaque(Layer* layer);

}  // namespace picture
