/*
 * Reads a frame image from its file and either applies it to a picture or writes it out as a JPEG;
 * both paths return false before touching their target when no image can be read.
 */
#include "frames/apply_frame.h"

#include "frames/frame_file.h"
#include "imaging/codecs/picture_export.h"
#include "picture/framing.h"

namespace frames {

bool ApplyFrame(Picture* picture, const std::string& framePath) {
  RasterPtr image = ReadFrameImage(framePath);
  if (!image) return false;
  return ApplyFrameImage(picture, std::move(image), framePath);
}

Picture* NewFramedPicture(const std::string& namedFrame, const std::string& previousFrame) {
  Picture* p = NewEmptyPicture();
  // The fallback's result is ignored, so the picture is returned even when neither frame could be
  // applied.
  if (namedFrame.empty() || !ApplyFrame(p, namedFrame)) ApplyFrame(p, previousFrame);
  return p;
}

bool ExportFrameAsJpeg(const std::string& framePath, const std::string& destination) {
  RasterPtr image = ReadFrameImage(framePath);
  if (!image) return false;
  ExportSettings s;
  s.alpha = false;
  s.background = 0xFFFFFF;
  s.encode.jpegQuality = 12;
  return ExportPicture(image.get(), ImageFormat::Jpg, destination, s, CodecJob{}) == CodecStatus::Ok;
}

}  // namespace frames
