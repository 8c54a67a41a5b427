#include "picture/framed_export.h"

#include "base/paths.h"
#include "imaging/codecs/picture_export.h"
#include "picture/compose.h"

SaveOptions& RememberedSaveOptions() {
  static SaveOptions options;
  return options;
}

ImageFormat SaveTypeFormat(int type) {
  static const ImageFormat order[] = {ImageFormat::Jpg, ImageFormat::Bmp, ImageFormat::Tif,
                                      ImageFormat::Tga, ImageFormat::Gif, ImageFormat::Pcx,
                                      ImageFormat::Png};
  return type >= 1 && type <= 7 ? order[type - 1] : ImageFormat::Png;
}

int SaveTypeForPath(const std::string& path) {
  for (int t = 1; t <= 7; ++t)
    if (base::EndsWithNoCase(path, FormatInfo(SaveTypeFormat(t)).ending)) return t;
  return 0;
}

std::string WithSaveExtension(const std::string& path, int type) {
  const std::string ending = FormatInfo(SaveTypeFormat(type)).ending;
  return base::EndsWithNoCase(path, ending) ? path : path + ending;
}

ExportSettings ExportSettingsFor(const SaveOptions& o, ImageFormat f) {
  ExportSettings s;
  s.alpha = o.alpha && f != ImageFormat::Jpg && f != ImageFormat::Pcx && f != ImageFormat::Gif;
  s.background = o.background;
  s.encode.jpegQuality = o.jpegQuality < 1 ? 1 : (o.jpegQuality > 12 ? 12 : o.jpegQuality);
  s.encode.tiffCompression = o.tiffCompression;
  s.encode.tgaRle = !s.alpha && o.compress;
  s.encode.gifInterlace = o.interlace;
  return s;
}

bool ExportFramedPhoto(const Picture* picture, const std::string& path, ImageFormat f,
                       const SaveOptions& o) {
  RasterPtr framed(FramedPhoto(picture));
  if (!framed) return false;
  return ExportPicture(framed.get(), f, path, ExportSettingsFor(o, f), CodecJob{}) == CodecStatus::Ok;
}

bool SaveFramedPhoto(const Picture* picture, const std::string& chosenPath, const SaveOptions& o,
                     std::string* written) {
  const std::string path = WithSaveExtension(chosenPath, o.type);
  if (written) *written = path;
  return ExportFramedPhoto(picture, path, SaveTypeFormat(o.type), o);
}

bool MailFramedPhoto(const Picture* picture, std::string* jpegPath) {
  if (!picture || !LayerAt(picture, 1) || !LayerAt(picture, 1)->displayed) return false;
  RasterPtr framed(FramedPhoto(picture));
  if (!framed) return false;
  const std::string folder = base::PrivateTempFolder();
  if (folder.empty()) return false;
  ExportSettings s;
  s.alpha = false;
  s.background = 0xFFFFFF;
  s.encode.jpegQuality = 12;
  const std::string path = folder + "/framedphoto.jpg";
  if (ExportPicture(framed.get(), ImageFormat::Jpg, path, s, CodecJob{}) != CodecStatus::Ok)
    return false;
  if (jpegPath) *jpegPath = path;
  return true;
}
