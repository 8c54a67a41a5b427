/*
 * Loads the skin images, hands them out singly or in groups, and draws them clipped into a raster.
 * SkinSet owns one image per Skin entry; its getters lend pointers that stop being valid once
 * Load, Free or Set replaces the image. The drawing functions share one pattern: intersect the
 * placed image with the clip and the target, then shift the source by the same amount. Three-part
 * bars are either drawn directly with caps at their own size, or built as a new raster with caps
 * scaled to the bar's thickness.
 */
#include "ui/skin.h"

#include "base/paths.h"
#include "imaging/blit.h"
#include "imaging/bmp_file.h"
#include "imaging/pixel_read.h"
#include "imaging/stretch.h"

namespace ui {
namespace {

// Indexed by the Skin value, so the order here must follow the enum.
constexpr const char* kFiles[] = {
    "res\\tools\\vbartop.img",  "res\\tools\\vbarbot.img",   "res\\tools\\vbarmid.img",
    "res\\tools\\barleft.img",  "res\\tools\\barrite.img",   "res\\tools\\barmid.img",
    "res\\tools\\sepl.img",     "res\\tools\\sepr.img",      "res\\tools\\sepm.img",
    "res\\tools\\slider.img",   "res\\tools\\hslider.img",   "res\\tools\\vslider.img",
    "res\\tools\\close.img",    "res\\tools\\closef.img",
    "res\\tools\\tipsbk.img",   "res\\tools\\tipswbk.img",
    "res\\tools\\progc.img",    "res\\tools\\progh.img",
    "res\\tools\\min.img",      "res\\tools\\minf.img",
    "res\\tools\\max.img",      "res\\tools\\maxf.img",
    "res\\tools\\clickme.img",
    "res\\album\\slider.img",   "res\\album\\slide-l.img",   "res\\album\\slide-m.img",
    "res\\album\\slide-r.img",
    "res\\album\\vslider.img",  "res\\album\\vslide-t.img",  "res\\album\\vslide-m.img",
    "res\\album\\vslide-b.img",
    "res\\tools\\more.img",
};
// This catches a missing or extra entry but not two that have changed places.
static_assert(sizeof(kFiles) / sizeof(kFiles[0]) == static_cast<size_t>(Skin::kCount));

// A null location lets a caller skip an image it does not want.
void Put(const SkinImage** location, const SkinImage* image) {
  if (location) *location = image;
}

}  // namespace

// Joins with exactly one slash where the folder ends in '/' or in a plain name: "app" and
// "res\\tools\\min.img" give "app/res/tools/min.img". An empty folder leaves the path relative.
std::string SkinPath(const std::string& folder, const std::string& relative) {
  std::string rel = relative;
  for (char& c : rel)
    if (c == '\\') c = '/';
  if (folder.empty()) return rel;
  if (folder.back() == '/') return folder + rel;
  return folder + "/" + rel;
}

// The image is not entered in the SkinSet, so SkinSet::Free does not reach it.
SkinImage* LoadSkin(const std::string& relative) {
  if (relative.empty()) return nullptr;
  return imaging::NU_GetBITMAPFile(SkinPath(base::ProgramFolder(), relative).c_str());
}

const char* SkinFile(Skin entry) { return kFiles[static_cast<int>(entry)]; }

void SkinSet::Load(const std::string& folder) {
  // The old images go first, otherwise loading a second folder would leak them.
  Free();
  for (int i = 0; i < static_cast<int>(Skin::kCount); ++i)
    images_[i] = imaging::NU_GetBITMAPFile(SkinPath(folder, kFiles[i]).c_str());
}

void SkinSet::Free() {
  for (SkinImage*& image : images_) {
    imaging::zgdi_DeleteObject(image);
    image = nullptr;
  }
}

void SkinSet::Set(Skin entry, SkinImage* image) {
  SkinImage*& slot = images_[static_cast<int>(entry)];
  // The set takes over the new image and deletes the old one. Setting the image already in the
  // slot must not delete it, hence the comparison.
  if (slot != image) imaging::zgdi_DeleteObject(slot);
  slot = image;
}

ThreeSlice SkinSet::HorizontalBar() const {
  // Both caps come before the middle, the order in which ThreeSlice is filled.
  return {Get(Skin::kBarLeft), Get(Skin::kBarRight), Get(Skin::kBarMiddle)};
}
ThreeSlice SkinSet::Separator() const {
  return {Get(Skin::kSepLeft), Get(Skin::kSepRight), Get(Skin::kSepMiddle)};
}
ThreeSlice SkinSet::VerticalBar() const {
  return {Get(Skin::kVBarTop), Get(Skin::kVBarBottom), Get(Skin::kVBarMiddle)};
}

void SkinSet::Close(const SkinImage** normal, const SkinImage** hover) const {
  Put(normal, Get(Skin::kClose));
  Put(hover, Get(Skin::kCloseHover));
}
void SkinSet::Minimise(const SkinImage** normal, const SkinImage** hover) const {
  Put(normal, Get(Skin::kMinimise));
  Put(hover, Get(Skin::kMinimiseHover));
}
void SkinSet::Maximise(const SkinImage** normal, const SkinImage** hover) const {
  Put(normal, Get(Skin::kMaximise));
  Put(hover, Get(Skin::kMaximiseHover));
}

void SkinSet::AlbumHorizontal(const SkinImage** thumb, const SkinImage** left,
                              const SkinImage** middle, const SkinImage** right) const {
  Put(thumb, Get(Skin::kAlbumHThumb));
  Put(left, Get(Skin::kAlbumHLeft));
  Put(middle, Get(Skin::kAlbumHMiddle));
  Put(right, Get(Skin::kAlbumHRight));
}
void SkinSet::AlbumVertical(const SkinImage** thumb, const SkinImage** top,
                            const SkinImage** middle, const SkinImage** bottom) const {
  Put(thumb, Get(Skin::kAlbumVThumb));
  Put(top, Get(Skin::kAlbumVTop));
  Put(middle, Get(Skin::kAlbumVMiddle));
  Put(bottom, Get(Skin::kAlbumVBottom));
}

SkinSet& Skins() {
  static SkinSet set;
  return set;
}

void DrawSkinPart(imaging::Raster* target, int x, int y, const SkinImage* image, int sx, int sy,
                  int w, int h, const base::Rect& clip, int opacity) {
  if (!target || !image) return;
  // Trimming the part to the image first keeps the copy from reading outside it.
  base::Rect part = base::Rect{sx, sy, sx + w, sy + h}.Intersect({0, 0, image->width, image->height});
  base::Rect placed = part.Offset(x - sx, y - sy);
  base::Rect shown = placed.Intersect(clip).Intersect({0, 0, target->width, target->height});
  if (shown.empty()) return;
  // Whatever was cut off on the left or top is skipped in the source too. With x 10, sx 5 and a
  // clip starting at 14, reading starts at column 14 - 10 + 5 = 9.
  imaging::BlockCopy(target, shown.left, shown.top, shown.width(), shown.height(), image,
                     shown.left - x + sx, shown.top - y + sy, opacity);
}

void DrawSkin(imaging::Raster* target, int x, int y, const SkinImage* image, const base::Rect& clip,
              bool grey, int opacity) {
  if (!target || !image) return;
  if (!grey) {
    DrawSkinPart(target, x, y, image, 0, 0, image->width, image->height, clip, opacity);
    return;
  }
  // The grey copy is a separate call, so the clipping is repeated here for the whole image, with a
  // source origin of 0, 0.
  base::Rect placed{x, y, x + image->width, y + image->height};
  base::Rect shown = placed.Intersect(clip).Intersect({0, 0, target->width, target->height});
  if (shown.empty()) return;
  imaging::BlockCopyInGray(target, shown.left, shown.top, shown.width(), shown.height(), image,
                           shown.left - x, shown.top - y, opacity);
}

void DrawThreeSlice(imaging::Raster* target, const base::Rect& rect, const ThreeSlice& bar,
                    const base::Rect& clip) {
  if (!target) return;
  base::Rect within = rect.Intersect(clip);
  if (within.empty()) return;
  // A missing cap counts as zero wide and the middle then runs to that edge. With rect from 0 to
  // 200 and caps of 12 and 8, the middle fills 12 to 192.
  int leftEnd = rect.left + (bar.first ? bar.first->width : 0);
  int rightStart = rect.right - (bar.second ? bar.second->width : 0);
  // When the caps meet or overlap there is no room for a middle, and the second cap is drawn over
  // the first.
  if (bar.middle && rightStart > leftEnd && bar.middle->height > 0) {
    // Stretched into a scratch raster first so the clip and the alpha blend
    // apply to the middle as to the caps.
    imaging::RasterPtr middle(imaging::NewRaster(rightStart - leftEnd, bar.middle->height,
                                                 bar.middle->hasAlpha() ? 32 : 24));
    if (middle) {
      // Only the width is stretched; the height stays that of the image, and a taller rect is not
      // filled.
      imaging::BlockRapidStretch(middle.get(), 0, 0, middle->width, middle->height, bar.middle, 0,
                                 0, bar.middle->width, bar.middle->height);
      DrawSkin(target, leftEnd, rect.top, middle.get(), within);
    }
  }
  DrawSkin(target, rect.left, rect.top, bar.first, within);
  if (bar.second) DrawSkin(target, rightStart, rect.top, bar.second, within);
}

// Returns a new raster that the caller must release, or null when a part is missing, the size is
// not allowed or allocation fails.
imaging::Raster* MakeBarImage(const ThreeSlice& bar, int w, int h, bool vertical) {
  if (!bar.first || !bar.second || !bar.middle || !imaging::RasterSizeAllowed(w, h)) return nullptr;
  // Lengths along the bar of the caps at the bar's thickness.
  const int thickness = vertical ? w : h, length = vertical ? h : w;
  // Keeps a cap's proportions at the bar's thickness: a cap 10 wide and 20 high on a horizontal
  // bar 30 high becomes 10 * 30 / 20 = 15 wide.
  auto scaled = [&](const SkinImage* cap) {
    const int along = vertical ? cap->height : cap->width, across = vertical ? cap->width : cap->height;
    return across > 0 ? along * thickness / across : 0;
  };
  int first = scaled(bar.first), second = scaled(bar.second);
  // Caps too long for the bar share its length in proportion. Lengths 30 and 50 in a bar of 40
  // become 15 and 25; taking the second by subtraction makes the sum exact despite rounding.
  if (first + second > length && first + second > 0) {
    first = length * first / (first + second);
    second = length - first;
  }
  imaging::RasterPtr out(imaging::NewRGBAPic(w, h));
  if (!out) return nullptr;
  const SkinImage* parts[3] = {bar.first, bar.middle, bar.second};
  const int starts[3] = {0, first, length - second};
  const int lengths[3] = {first, length - first - second, second};
  for (int i = 0; i < 3; ++i) {
    // The middle has length 0 when the caps use up the whole bar.
    if (lengths[i] <= 0) continue;
    const SkinImage* part = parts[i];
    if (vertical)
      imaging::BlockStretch(out.get(), 0, starts[i], w, lengths[i], part, 0, 0, part->width, part->height);
    else
      imaging::BlockStretch(out.get(), starts[i], 0, lengths[i], h, part, 0, 0, part->width, part->height);
  }
  return out.release();
}

bool SkinAlphaHit(const SkinImage* image, int x, int y) {
  if (!image || x < 0 || y < 0 || x >= image->width || y >= image->height) return false;
  // Images without an alpha channel count as solid, so any point inside them hits.
  uint32_t alpha = 255;
  if (image->bitsPerPixel == 32)
    alpha = imaging::GetAlphaPixel(image->bits, image->width, image->height, x, y) >> 24;
  else if (image->bitsPerPixel == 40)
    alpha = image->pixel(x, y)[3];
  // Faint pixels let the point through: alpha 100 misses and 101 hits.
  return alpha > 100;
}

}  // namespace ui
