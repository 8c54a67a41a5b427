/*
 * Takes the framed photo as a single raster, turns the save options into codec settings and writes
 * the image. The save type picks the format and the format picks the ending, so name and content
 * agree. SaveFramedPhoto settles the name and passes on to ExportFramedPhoto, while
 * MailFramedPhoto builds fixed settings of its own and does not read the save options.
 */
#include "picture/framed_export.h"

#include "base/paths.h"
#include "imaging/codecs/picture_export.h"
#include "picture/compose.h"

namespace picture {

SaveOptions& RememberedSaveOptions() {
  static SaveOptions options;
  return options;
}

codecs::ImageFormat SaveTypeFormat(int type) {
  // Entry 0 is type 1. Endings are looked up through this table too, so reordering it changes both
  // names and formats.
  static const codecs::ImageFormat order[] = {codecs::ImageFormat::Jpg, codecs::ImageFormat::Bmp,
                                              codecs::ImageFormat::Tif, codecs::ImageFormat::Tga,
                                              codecs::ImageFormat::Gif, codecs::ImageFormat::Pcx,
                                              codecs::ImageFormat::Png};
  return type >= 1 && type <= 7 ? order[type - 1] : codecs::ImageFormat::Png;
}

int SaveTypeForPath(const std::string& path) {
  for (int t = 1; t <= 7; ++t)
    if (base::EndsWithNoCase(path, codecs::FormatInfo(SaveTypeFormat(t)).ending)) return t;
  return 0;
}

// Another format's ending is kept and the type's own is added after it.
std::string WithSaveExtension(const std::string& path, int type) {
  const std::string ending = codecs::FormatInfo(SaveTypeFormat(type)).ending;
  return base::EndsWithNoCase(path, ending) ? path : path + ending;
}

codecs::ExportSettings ExportSettingsFor(const SaveOptions& o, codecs::ImageFormat f) {
  codecs::ExportSettings s;
  s.alpha = o.alpha && f != codecs::ImageFormat::Jpg && f != codecs::ImageFormat::Pcx &&
            f != codecs::ImageFormat::Gif;
  s.background = o.background;
  // Clamped to 1..12: 0 becomes 1 and 15 becomes 12.
  s.encode.jpegQuality = o.jpegQuality < 1 ? 1 : (o.jpegQuality > 12 ? 12 : o.jpegQuality);
  s.encode.tiffCompression = o.tiffCompression;
  // Must follow the s.alpha line: it tests the alpha left after the format's limits, not the
  // user's wish.
  s.encode.tgaRle = !s.alpha && o.compress;
  s.encode.gifInterlace = o.interlace;
  return s;
}

bool ExportFramedPhoto(const Picture* picture, const std::string& path, codecs::ImageFormat f,
                       const SaveOptions& o) {
  imaging::RasterPtr framed(FramedPhoto(picture));
  if (!framed) return false;
  return codecs::ExportPicture(framed.get(), f, path, ExportSettingsFor(o, f), codecs::CodecJob{}) ==
         codecs::CodecStatus::Ok;
}

bool SaveFramedPhoto(const Picture* picture, const std::string& chosenPath, const SaveOptions& o,
                     std::string* written) {
  const std::string path = WithSaveExtension(chosenPath, o.type);
  // Set before the export, so the caller learns the name even when writing fails.
  if (written) *written = path;
  return ExportFramedPhoto(picture, path, SaveTypeFormat(o.type), o);
}

bool MailFramedPhoto(const Picture* picture, std::string* jpegPath) {
  if (!picture || !LayerAt(picture, 1) || !LayerAt(picture, 1)->displayed) return false;
  imaging::RasterPtr framed(FramedPhoto(picture));
  if (!framed) return false;
  const std::string folder = base::PrivateTempFolder();
  if (folder.empty()) return false;
  codecs::ExportSettings s;
  s.alpha = false;
  s.background = 0xFFFFFF;
  s.encode.jpegQuality = 12;
  const std::string path = folder + "/framedphoto.jpg";
  if (codecs::ExportPicture(framed.get(), codecs::ImageFormat::Jpg, path, s, codecs::CodecJob{}) !=
      codecs::CodecStatus::Ok)
    return false;
  if (jpegPath) *jpegPath = path;
  return true;
}

}  // namespace picture
