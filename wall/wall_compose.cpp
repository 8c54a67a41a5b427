/*
 * Builds the photo wall as one raster, for the live wall or straight from a layout folder.
 * ComposeWall paints the background and then the photos in list order, so later ones cover earlier
 * ones. Both painters clip before copying and shift the source start to match.
 */
#include "wall/wall_compose.h"

#include "base/paths.h"
#include "imaging/blit.h"
#include "imaging/bmp_file.h"

namespace wall {

void PaintWallBackground(imaging::Raster* target, const imaging::Raster* background,
                         base::Size wallSize, const base::Rect& clip) {
  if (!target || !background) return;
  // A 1920 wide background on a 1280 wide wall gets left -320, so wall column 0 shows background
  // column 320. A smaller background leaves the margins of target untouched.
  const int left = (wallSize.width - background->width) / 2;
  const int top = (wallSize.height - background->height) / 2;
  base::Rect r = base::Rect{left, top, left + background->width, top + background->height}.Intersect(clip);
  r = r.Intersect({0, 0, target->width, target->height});
  if (r.empty()) return;
  imaging::BlockCopy(target, r.left, r.top, r.width(), r.height(), background, r.left - left,
                     r.top - top, 255);
}

void PaintWallPhoto(imaging::Raster* target, const WallPhoto& photo, const base::Rect& clip) {
  if (!target || !photo.image) return;
  // Photos may hang over an edge: at x -40, copying starts at image column 40.
  base::Rect r = base::Rect{photo.at.x, photo.at.y, photo.at.x + photo.image->width,
                            photo.at.y + photo.image->height}
                     .Intersect(clip)
                     .Intersect({0, 0, target->width, target->height});
  if (r.empty()) return;
  imaging::BlockCopy(target, r.left, r.top, r.width(), r.height(), photo.image, r.left - photo.at.x,
                     r.top - photo.at.y, 255);
}

imaging::Raster* ComposeWall(const imaging::Raster* background, base::Size wallSize,
                             const std::vector<WallPhoto>& photos) {
  if (wallSize.width <= 0 || wallSize.height <= 0) return nullptr;
  imaging::RasterPtr wall(imaging::NewRGBPic(wallSize.width, wallSize.height));
  if (!wall) return nullptr;
  const base::Rect all{0, 0, wallSize.width, wallSize.height};
  PaintWallBackground(wall.get(), background, wallSize, all);
  for (const WallPhoto& p : photos) PaintWallPhoto(wall.get(), p, all);
  // Ownership passes to the caller.
  return wall.release();
}

imaging::Raster* ComposeLayoutFolder(const std::string& folder) {
  imaging::RasterPtr background(
      imaging::NU_GetBITMAPFile(base::JoinPath(folder, kBackupFileName).c_str()));
  if (!background) return nullptr;
  // images owns the rasters that photos only points to, so it must live until ComposeWall returns.
  // An unreadable image stays in the list as null and draws nothing.
  std::vector<imaging::RasterPtr> images;
  std::vector<WallPhoto> photos;
  for (const LayoutRecord& r : ReadLayout(folder)) {
    images.emplace_back(imaging::NU_GetBITMAPFile(base::JoinPath(folder, r.imageFile).c_str()));
    photos.push_back({images.back().get(), {r.left, r.top}});
  }
  return ComposeWall(background.get(), {background->width, background->height}, photos);
}

}  // namespace wall
