/*
 * Keeps one pattern and the rectangle it occupies on the desk, and paints the part of it that
 * falls inside a dirty rectangle. Loading a pattern, changing the mode and resizing the desk each
 * recompute that rectangle through Place, so Draw can use it without looking at the desk size.
 * StartupLoad applies the stored mode and picture; without a pattern nothing is drawn.
 */
#include "wall/desk_background.h"

#include <algorithm>
#include <vector>

#include "base/options.h"
#include "base/paths.h"
#include "base/setting_keys.h"
#include "base/settings_file.h"
#include "imaging/blit.h"
#include "imaging/bmp_file.h"
#include "imaging/codecs/import_image_file.h"
#include "imaging/fill.h"

namespace wall {

namespace {

// Nearest-neighbour stretch of the whole pattern onto place, drawn only
// inside r: source x = (x - left) x w / W from the absolute position, so
// neighbouring dirty rectangles meet without a seam.
void StretchInto(imaging::Raster* target, const base::Rect& r, const imaging::Raster* p,
                 const base::Rect& place) {
  if (target->bitsPerPixel != 24 && target->bitsPerPixel != 32) return;
  const int64_t W = place.width(), H = place.height();
  const int tb = target->bytesPerPixel(), pb = p->bytesPerPixel();
  // The rows share the same source columns, so these are worked out once. With a pattern 100 wide
  // on a place 400 wide, x = 10 reads column 10 x 100 / 400 = 2. r must lie inside place, which
  // keeps the result below the pattern's width.
  std::vector<int> sx(static_cast<size_t>(r.width()));
  for (int x = r.left; x < r.right; ++x)
    sx[static_cast<size_t>(x - r.left)] = static_cast<int>((x - place.left) * p->width / W);
  for (int y = r.top; y < r.bottom; ++y) {
    if (y < 0 || y >= target->height) continue;
    const int syy = static_cast<int>((y - place.top) * p->height / H);
    const uint8_t* src = p->row(syy);
    uint8_t* dst = target->row(y);
    for (int x = r.left; x < r.right; ++x) {
      if (x < 0 || x >= target->width) continue;
      const uint8_t* s = src + static_cast<size_t>(sx[static_cast<size_t>(x - r.left)]) * pb;
      uint8_t* d = dst + static_cast<size_t>(x) * tb;
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      if (tb == 4) d[3] = 255;
    }
  }
}

}  // namespace

base::Rect PlacePattern(int mode, int W, int H, int w, int h) {
  if (mode == kPaperCentre) {
    // A pattern wider than the desk starts at 0 and shows its left part: W = 800 gives 300 to 500
    // for w = 200, and 0 to 800 for w = 1000.
    int left = w <= W ? (W - w) / 2 : 0;
    int top = h <= H ? (H - h) / 2 : 0;
    return {left, top, left + std::min(W, w), top + std::min(H, h)};
  }
  return {0, 0, W, H};
}

std::string DefaultPatternPath() { return base::ResourcePath(kDefaultPattern); }

bool DeskBackground::StartupLoad() {
  base::SettingsFile options = base::OptionsFile();
  std::string path =
      options.GetString(base::keys::kOptionsSection, base::keys::kWallpaper, DefaultPatternPath());
  SetMode(base::CurrentOptions().paperMethod);  // out-of-range values tile
  // Set before Load, which fills its plain pattern with this colour when the path is empty.
  backColour = kDefaultBackColour;
  if (!Load(path) && !Load(DefaultPatternPath())) return false;
  loaded_ = true;
  return true;
}

bool DeskBackground::Load(const std::string& path) {
  // Built apart from pattern_, so a failed load leaves the old pattern and its placement in use.
  imaging::RasterPtr next;
  if (path.empty()) {
    next.reset(imaging::NewRGBPic(5, 5));
    if (next) {
      // The colour is fixed into the pixels here, so a later change of backColour shows only after
      // another load with an empty path.
      uint32_t r = backColour & 255, g = (backColour >> 8) & 255, b = (backColour >> 16) & 255;
      imaging::BlockSet(next.get(), 0, 0, 5, 5, (r << 16) | (g << 8) | b);
    }
  } else {
    next.reset(imaging::NU_GetBITMAPFile(path.c_str()));
    if (!next) next.reset(codecs::ImportImageFile(path));
  }
  // Draw takes remainders by width and height when tiling, so neither may be zero.
  if (!next || next->width <= 0 || next->height <= 0) return false;
  pattern_ = std::move(next);
  Place();
  return true;
}

void DeskBackground::SetMode(int mode) {
  mode_ = (mode >= kPaperCentre && mode <= kPaperTile) ? mode : kPaperTile;
  Place();
}

void DeskBackground::SetDeskSize(int width, int height) {
  deskW_ = width;
  deskH_ = height;
  Place();
}

void DeskBackground::Place() {
  if (!pattern_) {
    placement_ = {};
    return;
  }
  placement_ = PlacePattern(mode_, deskW_, deskH_, pattern_->width, pattern_->height);
}

void DeskBackground::Draw(imaging::Raster* target, const base::Rect& dirty) const {
  if (!pattern_) return;
  // Lying inside the placement keeps the source offsets below from going negative.
  base::Rect r = dirty.Intersect(placement_);
  if (r.empty()) return;
  const imaging::Raster* p = pattern_.get();
  const int left = placement_.left, top = placement_.top;
  switch (mode_) {
    case kPaperCentre:
      imaging::BlockCopy(target, r.left, r.top, r.width(), r.height(), p, r.left - left,
                         r.top - top, 255);
      break;
    case kPaperStretch:
      StretchInto(target, r, p, placement_);
      break;
    default:
      // The tile phase comes from the desk position, not from the dirty rectangle: with a pattern
      // 64 wide, a redraw from x = 150 starts at column 150 % 64 = 22 and so lines up with the
      // tiles around it.
      imaging::BlockTile(target, r.left, r.top, r.width(), r.height(), p,
                         (r.left - left) % p->width, (r.top - top) % p->height, 255);
      break;
  }
}

void DeskBackground::Release() {
  pattern_.reset();
  placement_ = {};
}

}  // namespace wall
