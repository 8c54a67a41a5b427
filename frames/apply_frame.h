// Frames applied to pictures: reading the frame file, the new-picture
// sequence, and a frame image exported as JPEG.
#pragma once

#include <string>

#include "picture/framing_session.h"
#include "picture/picture.h"

namespace frames {

// Reads the frame image of the frame file and applies it (see
// FramingSession::ApplyFrameImage). False, and the picture unchanged, when the file yields
// no image.
bool ApplyFrame(picture::FramingSession& session, picture::Picture* picture,
                const std::string& framePath);
// A new picture with its empty "Picture" layer, made current, with the named
// frame applied, or the previous frame when the named one fails or is empty.
picture::Picture* NewFramedPicture(picture::FramingSession& session, const std::string& namedFrame,
                                   const std::string& previousFrame);
// The frame image of a frame file written as a JPEG of quality 12.
bool ExportFrameAsJpeg(const std::string& framePath, const std::string& destination);
// A raster written as a JPEG of quality 12 over white (no alpha).
bool WriteRasterAsJpeg(const imaging::Raster* image, const std::string& destination);

}  // namespace frames
