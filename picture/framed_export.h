// Writing the framed photo as an image file with the save options the user
// chose last, and the fixed JPEG hand-off for e-mail.
#pragma once

#include <string>

#include "imaging/codecs/image_format.h"
#include "imaging/codecs/picture_export.h"
#include "picture/picture.h"

namespace picture {

// The save dialog's options, remembered for the process lifetime.
struct SaveOptions {
  int type = 7;               // 1 JPG, 2 BMP, 3 TIFF, 4 TGA, 5 GIF, 6 PCX, 7 PNG
  bool alpha = true;          // keep alpha (BMP, TIFF, TGA, PNG)
  bool compress = false;      // TGA run-length compression
  bool interlace = false;     // GIF
  int jpegQuality = 10;       // 1..12
  int tiffCompression = 1;    // 1 none, 5 LZW, 32773 PackBits
  bool dpcm = false;          // kept with the TIFF options, no codec reads it
  uint32_t background = 0x808080;  // colour word under transparent pixels
};
SaveOptions& RememberedSaveOptions();

codecs::ImageFormat SaveTypeFormat(int type);  // 1..7; PNG for anything else
// The save type (1..7) whose ending the path has, any case; 0 for none.
int SaveTypeForPath(const std::string& path);
// The codec export settings for a format from the save options: alpha only
// where the format keeps it, TGA compression only without alpha.
codecs::ExportSettings ExportSettingsFor(const SaveOptions& options, codecs::ImageFormat format);
// The chosen name with the type's ending appended unless it already ends
// in it (compared without regard to case).
std::string WithSaveExtension(const std::string& path, int type);

// Exports the framed photo of the picture under the chosen name (its ending
// appended as needed). The name actually written goes to *written. A failed
// export leaves no file and keeps any previous one.
bool SaveFramedPhoto(const Picture* picture, const std::string& chosenPath,
                     const SaveOptions& options, std::string* written = nullptr);
// The same export to exactly path in the given format (the options' type is
// not used).
bool ExportFramedPhoto(const Picture* picture, const std::string& path, codecs::ImageFormat format,
                       const SaveOptions& options);

// "framedphoto.jpg" in the private temporary folder: the framed photo
// flattened onto white at JPEG quality 12. False without a photo.
bool MailFramedPhoto(const Picture* picture, std::string* jpegPath);

}  // namespace picture
