#include "imaging/codecs/import_image_file.h"

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/codecs/graph_file_io.h"

namespace codecs {

namespace {

struct Ending {
  const char* ending;
  ImageFormat format;
};

bool Find(const std::string& lowered, size_t length, const Ending* table, size_t n, ImageFormat* f) {
  if (lowered.size() < length) return false;
  const std::string ending = lowered.substr(lowered.size() - length);
  for (size_t i = 0; i < n; ++i)
    if (ending == table[i].ending) return (*f = table[i].format), true;
  return false;
}

bool IsPhoneType(ImageFormat f) {
  return f == ImageFormat::Heif || f == ImageFormat::Avif || f == ImageFormat::Webp;
}

// For the phone types the content decides among them, the ending when it
// names none.
imaging::Raster* ReadPhoneFile(const std::string& path, ImageFormat byEnding) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) return nullptr;
  ImageFormat f;
  if (!FormatFromContent(bytes.data(), bytes.size(), &f) || !IsPhoneType(f)) f = byEnding;
  CodecStatus status;
  return DecodeImage(f, bytes.data(), bytes.size(), GraphFileIOJob(), &status);
}

}  // namespace

bool ImportFormatForPath(const std::string& path, ImageFormat* f) {
  static const Ending kOrder[] = {
      {".tga", ImageFormat::Tga}, {".bmp", ImageFormat::Bmp}, {".jpg", ImageFormat::Jpg},
      {".tif", ImageFormat::Tif}, {".pcx", ImageFormat::Pcx}, {".gif", ImageFormat::Gif},
      {".png", ImageFormat::Png}};
  static const Ending kPhones[] = {{".heic", ImageFormat::Heif},
                                   {".heif", ImageFormat::Heif},
                                   {".avif", ImageFormat::Avif},
                                   {".webp", ImageFormat::Webp}};
  const std::string lowered = base::Lower(path);
  return Find(lowered, 4, kOrder, std::size(kOrder), f) ||
         Find(lowered, 5, kPhones, std::size(kPhones), f);
}

imaging::Raster* ImportImageFile(const std::string& path) {
  base::ProgressObserver& display = base::Progress();
  display.Start();
  display.Percent(0);
  imaging::Raster* r = nullptr;
  ImageFormat f;
  if (ImportFormatForPath(path, &f)) {
    CodecStatus status;
    r = IsPhoneType(f) ? ReadPhoneFile(path, f) : ReadImageFile(f, path, GraphFileIOJob(), &status);
  }
  display.Stop();
  return r;
}

}  // namespace codecs
