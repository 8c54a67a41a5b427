/*
 * Composes a background raster from a picture and writes a finished wall to disk. Placement fills
 * the whole raster with the back colour first and then draws over it, so what the picture does not
 * cover keeps that colour. Saving is driven by the type number, which indexes the tables of names,
 * patterns and formats; the bitmap type takes its own route through palette reduction and the rest
 * share one exporter.
 */
#include "wall/background_picture.h"

#include <algorithm>

#include "base/paths.h"
#include "imaging/blit.h"
#include "imaging/codecs/colour_reduction.h"
#include "imaging/codecs/image_format.h"
#include "imaging/codecs/picture_export.h"
#include "imaging/fill.h"
#include "imaging/stretch.h"

namespace wall {
namespace {

constexpr WallSaveTypeInfo kTypes[kSaveTypes] = {
    {"JPG", "*.jpg"}, {"Bitmap", "*.bmp"}, {"TIFF", "*.tif"}, {"TGA", "*.tga"},
    {"GIF", "*.gif"}, {"PCX", "*.pcx"},    {"PNG", "*.png"}};
// Parallel to kTypes: both follow the order of WallSaveType, so a new type needs an entry at the
// same place in each.
constexpr codecs::ImageFormat kFormats[kSaveTypes] = {
    codecs::ImageFormat::Jpg, codecs::ImageFormat::Bmp, codecs::ImageFormat::Tif, codecs::ImageFormat::Tga,
    codecs::ImageFormat::Gif,  codecs::ImageFormat::Pcx, codecs::ImageFormat::Png};

bool WriteIndexedBitmap(const imaging::Raster* composed, const std::string& path) {
  imaging::RasterPtr copy(imaging::NewRGBPic(composed->width, composed->height));
  if (!copy) return false;
  // composed is const and dithering works on the raster it is given, so a copy is used.
  imaging::BlockBlockCopy(copy.get(), 0, 0, composed->width, composed->height, composed, 0, 0);
  codecs::ColourPalette* palette = codecs::CreateOctreePalette(copy.get(), 256, 8);
  if (!palette) return false;
  const bool ok = codecs::DitherBitmap(copy.get()) && codecs::SaveAsIndexColorBitmap(copy.get(), path.c_str());
  codecs::ReleasePalette(palette);
  codecs::ReleaseOctTree();
  return ok;
}

}  // namespace

imaging::Raster* PlaceBackgroundPicture(const imaging::Raster* picture, base::Size size, int mode,
                                        uint32_t backColour) {
  if (!picture || size.width <= 0 || size.height <= 0) return nullptr;
  imaging::RasterPtr out(imaging::NewRGBPic(size.width, size.height));
  if (!out) return nullptr;
  // Swaps the ends of the colour word: 0x0000FF, red in the low byte, becomes 0xFF0000 for
  // BlockSet.
  const uint32_t r = backColour & 255, g = (backColour >> 8) & 255, b = (backColour >> 16) & 255;
  imaging::BlockSet(out.get(), 0, 0, size.width, size.height, (r << 16) | (g << 8) | b);
  const int w = picture->width, h = picture->height;
  switch (mode) {
    case kPlaceStretch:
      if (!imaging::BlockStretch(out.get(), 0, 0, size.width, size.height, picture, 0, 0, w, h)) return nullptr;
      break;
    case kPlaceTile: imaging::BlockTile(out.get(), 0, 0, size.width, size.height, picture, 0, 0, 255); break;
    default: {
      // Centred; a larger picture shows its middle part.
      const int cw = std::min(w, size.width), ch = std::min(h, size.height);
      // On a wall 200 wide, a picture 300 wide is drawn at 0 from source column 50, and one 100
      // wide at 50 from column 0.
      imaging::BlockCopy(out.get(), (size.width - cw) / 2, (size.height - ch) / 2, cw, ch, picture,
                         (w - cw) / 2, (h - ch) / 2, 255);
    }
  }
  return out.release();
}

// Numbers out of range get the nearest entry: -1 gives JPG and 7 gives PNG.
const WallSaveTypeInfo& SaveTypeInfo(int type) { return kTypes[std::clamp(type, 0, kSaveTypes - 1)]; }

std::string WithSaveEnding(const std::string& path, int type) {
  // Skips the pattern's asterisk. Only this type's ending counts: for JPG, a.JPG stays as it is
  // and a.png becomes a.png.jpg.
  const std::string ending = SaveTypeInfo(type).pattern + 1;  // ".jpg"
  return base::EndsWithNoCase(path, ending) ? path : path + ending;
}

bool WriteWallPicture(const imaging::Raster* composed, const std::string& path, int type,
                      std::string* written) {
  if (!composed || type < 0 || type >= kSaveTypes) return false;
  const std::string target = WithSaveEnding(path, type);
  // Set before the attempt, so the caller has the name even when writing fails.
  if (written) *written = target;
  if (type == kSaveBitmap) return WriteIndexedBitmap(composed, target);
  codecs::ExportSettings settings;
  settings.alpha = false;
  settings.encode.jpegQuality = 12;
  settings.encode.tiffCompression = 1;
  settings.encode.tgaRle = true;
  settings.encode.gifInterlace = false;
  return codecs::ExportPicture(composed, kFormats[type], target, settings, {}) == codecs::CodecStatus::Ok;
}

}  // namespace wall
