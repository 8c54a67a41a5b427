/*
 * Reads frame images from frame files and either hands them to the framing session or writes them
 * out as JPEG. Reading comes first in each case, so an unreadable frame ends the work before a
 * picture or a destination file is touched.
 */
#include "frames/apply_frame.h"

#include "frames/frame_file.h"
#include "imaging/codecs/picture_export.h"

namespace frames {

bool ApplyFrame(picture::FramingSession& session, picture::Picture* picture,
                const std::string& framePath) {
  imaging::RasterPtr image = ReadFrameImage(framePath);
  if (!image) return false;
  return session.ApplyFrameImage(picture, std::move(image), framePath);
}

picture::Picture* NewFramedPicture(picture::FramingSession& session, const std::string& namedFrame,
                                   const std::string& previousFrame) {
  picture::Picture* p = picture::NewEmptyPicture();
  // The previous frame is tried when no name is given or the named frame fails. Its own result is
  // not checked, so the picture may come back without a frame.
  if (namedFrame.empty() || !ApplyFrame(session, p, namedFrame))
    ApplyFrame(session, p, previousFrame);
  return p;
}

bool ExportFrameAsJpeg(const std::string& framePath, const std::string& destination) {
  imaging::RasterPtr image = ReadFrameImage(framePath);
  // A failed read passes null on, which WriteRasterAsJpeg answers with false.
  return WriteRasterAsJpeg(image.get(), destination);
}

bool WriteRasterAsJpeg(const imaging::Raster* image, const std::string& destination) {
  if (!image) return false;
  codecs::ExportSettings s;
  s.alpha = false;
  s.background = 0xFFFFFF;
  s.encode.jpegQuality = 12;
  return codecs::ExportPicture(image, codecs::ImageFormat::Jpg, destination, s,
                               codecs::CodecJob{}) == codecs::CodecStatus::Ok;
}

}  // namespace frames
