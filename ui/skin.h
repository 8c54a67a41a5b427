// Skin images: small alpha pictures below the resource folder, the shared
// set loaded once at start-up and lent to controls, and the drawing and hit
// rules every control follows.
#pragma once

#include <string>

#include "base/geometry.h"
#include "imaging/raster.h"

namespace ui {

// A skin image is a raster read with the bitmap-file reader (RGBA when the
// file carries alpha), or null when the file is missing or unreadable.
using SkinImage = imaging::Raster;

// folder + "/" (unless it already ends in one) + relative, whose backslashes
// become slashes.
std::string SkinPath(const std::string& folder, const std::string& relative);
// The resource folder joined with relative; loads it, null when missing.
SkinImage* LoadSkin(const std::string& relative);

enum class Skin {
  kVBarTop, kVBarBottom, kVBarMiddle,
  kBarLeft, kBarRight, kBarMiddle,
  kSepLeft, kSepRight, kSepMiddle,
  kSliderThumb, kHScrollThumb, kVScrollThumb,
  kClose, kCloseHover,
  kHintNarrow, kHintWide,
  kProgressDone, kProgressRemaining,
  kMinimise, kMinimiseHover,
  kMaximise, kMaximiseHover,
  kClickMe,
  kAlbumHThumb, kAlbumHLeft, kAlbumHMiddle, kAlbumHRight,
  kAlbumVThumb, kAlbumVTop, kAlbumVMiddle, kAlbumVBottom,
  kMore,
  kCount
};

// The relative path of an entry; entries are listed in load order.
const char* SkinFile(Skin entry);

struct ThreeSlice {
  const SkinImage* first = nullptr;   // left or top
  const SkinImage* second = nullptr;  // right or bottom
  const SkinImage* middle = nullptr;
};

class SkinSet {
 public:
  SkinSet() = default;
  ~SkinSet() { Free(); }
  SkinSet(const SkinSet&) = delete;
  SkinSet& operator=(const SkinSet&) = delete;

  // Loads every entry from folder in load order; missing files stay empty.
  void Load(const std::string& folder);
  void Free();
  const SkinImage* Get(Skin entry) const { return images_[static_cast<int>(entry)]; }
  // Replaces one entry (the set owns image afterwards).
  void Set(Skin entry, SkinImage* image);

  ThreeSlice HorizontalBar() const;
  ThreeSlice Separator() const;
  ThreeSlice VerticalBar() const;
  const SkinImage* SliderThumb() const { return Get(Skin::kSliderThumb); }
  const SkinImage* HScrollThumb() const { return Get(Skin::kHScrollThumb); }
  const SkinImage* VScrollThumb() const { return Get(Skin::kVScrollThumb); }
  void Close(const SkinImage** normal, const SkinImage** hover) const;
  void Minimise(const SkinImage** normal, const SkinImage** hover) const;
  void Maximise(const SkinImage** normal, const SkinImage** hover) const;
  const SkinImage* HintBackground(bool wide) const {
    return Get(wide ? Skin::kHintWide : Skin::kHintNarrow);
  }
  const SkinImage* ProgressDone() const { return Get(Skin::kProgressDone); }
  const SkinImage* ProgressRemaining() const { return Get(Skin::kProgressRemaining); }
  const SkinImage* ClickMe() const { return Get(Skin::kClickMe); }
  const SkinImage* More() const { return Get(Skin::kMore); }
  // Album scroll-bar parts; a null location is skipped.
  void AlbumHorizontal(const SkinImage** thumb, const SkinImage** left, const SkinImage** middle,
                       const SkinImage** right) const;
  void AlbumVertical(const SkinImage** thumb, const SkinImage** top, const SkinImage** middle,
                     const SkinImage** bottom) const;

 private:
  SkinImage* images_[static_cast<int>(Skin::kCount)] = {};
};

// The program-wide set (loaded by the shell at start-up).
SkinSet& Skins();

// Draws image with its top-left on (x, y), only where it falls inside clip
// and the target, blended through its alpha; grey for disabled controls.
void DrawSkin(imaging::Raster* target, int x, int y, const SkinImage* image, const base::Rect& clip,
              bool grey = false, int opacity = 255);
// Draws the part (sx, sy, w, h) of image with its top-left on (x, y).
void DrawSkinPart(imaging::Raster* target, int x, int y, const SkinImage* image, int sx, int sy,
                  int w, int h, const base::Rect& clip, int opacity = 255);
// Left cap at the rectangle's left edge, right cap ending on its right edge,
// the middle stretched between them at its own height.
void DrawThreeSlice(imaging::Raster* target, const base::Rect& rect, const ThreeSlice& bar,
                    const base::Rect& clip);
// A w x h RGBA image of the bar scaled to its thickness (h for a horizontal
// bar, w for a vertical one): both caps scaled in proportion, the middle
// stretched between them. Null when a part is missing or the size impossible.
imaging::Raster* MakeBarImage(const ThreeSlice& bar, int w, int h, bool vertical);
// True when (x, y) lies inside image and its alpha there is above 100.
bool SkinAlphaHit(const SkinImage* image, int x, int y);

}  // namespace ui
