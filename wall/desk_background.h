// The desk background: the pattern behind everything on the main screen,
// centred, stretched or tiled over the desk (the main window's client).
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"

namespace wall {

enum PaperMethod : int { kPaperCentre = 0, kPaperStretch = 1, kPaperTile = 2 };
constexpr uint32_t kDefaultBackColour = 8421504;  // grey 128
constexpr const char* kDefaultPattern = "pattern\\backg.pcy";

// Where the pattern lies on a desk of deskW x deskH (table of the three modes).
base::Rect PlacePattern(int mode, int deskW, int deskH, int patternW, int patternH);

class DeskBackground {
 public:
  // "WALLPAPER" (default the bundled pattern) with the default pattern as the
  // fall-back; sets the back colour. False when neither loads.
  bool StartupLoad();
  // Empty path: a 5 x 5 pattern in the back colour. Otherwise the bitmap
  // reader, then the image importer. False keeps the old pattern.
  bool Load(const std::string& path);
  void SetMode(int mode);
  int mode() const { return mode_; }
  void SetDeskSize(int width, int height);
  // The compositor's first layer: draws only inside dirty and the placement.
  void Draw(imaging::Raster* target, const base::Rect& dirty) const;
  void Release();

  const imaging::Raster* pattern() const { return pattern_.get(); }
  const base::Rect& placement() const { return placement_; }
  bool loaded() const { return loaded_; }
  uint32_t backColour = kDefaultBackColour;

 private:
  void Place();

  imaging::RasterPtr pattern_;
  int mode_ = kPaperTile;
  int deskW_ = 0;
  int deskH_ = 0;
  base::Rect placement_;
  bool loaded_ = false;
};

std::string DefaultPatternPath();

}  // namespace wall
