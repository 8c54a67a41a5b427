#include "frames/apply_frame.h"

#include "frames/frame_file.h"
#include "imaging/codecs/picture_export.h"
#include "picture/framing.h"

namespace frames {

bool ApplyFrame(picture::Picture* picture, const std::string& framePath) {
  imaging::RasterPtr image = ReadFrameImage(framePath);
  if (!image) return false;
  return picture::ApplyFrameImage(picture, std::move(image), framePath);
}

picture::Picture* NewFramedPicture(const std::string& namedFrame,
                                   const std::string& previousFrame) {
  picture::Picture* p = picture::NewEmptyPicture();
  if (namedFrame.empty() || !ApplyFrame(p, namedFrame)) ApplyFrame(p, previousFrame);
  return p;
}

bool ExportFrameAsJpeg(const std::string& framePath, const std::string& destination) {
  imaging::RasterPtr image = ReadFrameImage(framePath);
  if (!image) return false;
  codecs::ExportSettings s;
  s.alpha = false;
  s.background = 0xFFFFFF;
  s.encode.jpegQuality = 12;
  return codecs::ExportPicture(image.get(), codecs::ImageFormat::Jpg, destination, s,
                               codecs::CodecJob{}) == codecs::CodecStatus::Ok;
}

}  // namespace frames
