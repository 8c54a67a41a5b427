/*
 * Ties each image type to its endings, reader and writer through one table, kFormats. A type is
 * found by enum value, path ending or leading bytes, and DecodeImage and EncodeImage then call the
 * function in its row. Small adapters give writers with differing parameters the common Encoder
 * signature. WriteImageFile encodes into memory and replaces the target file only after that
 * succeeded, except for plain bitmaps, which the bitmap library writes directly. The open dialog's
 * entries come from a separate list, so a new type has to be added there as well.
 */
#include "imaging/codecs/image_format.h"

#include <cstring>
#include <fstream>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/gif_codec.h"
#include "imaging/codecs/heif_codec.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/octree_quantizer.h"
#include "imaging/codecs/pcx_codec.h"
#include "imaging/codecs/png_codec.h"
#include "imaging/codecs/tga_codec.h"
#include "imaging/codecs/tiff_codec.h"
#include "imaging/codecs/webp_codec.h"

namespace codecs {

namespace {

// The writers with options, in the one encoder shape.
CodecStatus JpegEncoder(const imaging::Raster* r, const EncodeOptions& o, const CodecJob& job,
                        ByteBuffer* out) {
  return EncodeJpeg(r, o.jpegQuality, o.jpegProgressive, job, out);
}
CodecStatus TiffEncoder(const imaging::Raster* r, const EncodeOptions& o, const CodecJob& job,
                        ByteBuffer* out) {
  return EncodeTiff(r, o.tiffCompression, job, out);
}
CodecStatus TgaEncoder(const imaging::Raster* r, const EncodeOptions& o, const CodecJob& job,
                       ByteBuffer* out) {
  return EncodeTga(r, o.tgaRle, job, out);
}
// Through the octree palette and dithering.
CodecStatus GifEncoder(const imaging::Raster* r, const EncodeOptions& o, const CodecJob& job,
                       ByteBuffer* out) {
  // Two stages under the same job: a stop or failure while reducing the colours is returned as it
  // is, and EncodeGif is then not called.
  IndexedImage indexed;
  const CodecStatus s = QuantizeRaster(r, &indexed, job);
  return s == CodecStatus::Ok ? EncodeGif(indexed, o.gifInterlace, job, out) : s;
}
CodecStatus WebpEncoder(const imaging::Raster* r, const EncodeOptions& o, const CodecJob& job,
                        ByteBuffer* out) {
  // WebP has no option of its own and takes the JPEG quality, on the same 1..12 scale.
  return EncodeWebp(r, o.jpegQuality, job, out);
}
// With the writer as a template argument, each instance is an ordinary function whose address fits
// the encode column. The options are dropped.
template <CodecStatus (*Encode)(const imaging::Raster*, const CodecJob&, ByteBuffer*)>
CodecStatus PlainEncoder(const imaging::Raster* r, const EncodeOptions&, const CodecJob& job,
                         ByteBuffer* out) {
  return Encode(r, job, out);
}

// The BMP row must stay first, since FormatInfo falls back to it. Each row needs a decode
// function, which DecodeImage calls untested; a null encode marks a type as read only.
const ImageFormatInfo kFormats[] = {
    {ImageFormat::Bmp, "BMP", ".bmp", nullptr, DecodeBmp, PlainEncoder<EncodeBmp>},
    {ImageFormat::Jpg, "JPEG", ".jpg", ".jpeg", DecodeJpeg, JpegEncoder},
    {ImageFormat::Tif, "TIFF", ".tif", ".tiff", DecodeTiff, TiffEncoder},
    {ImageFormat::Tga, "TGA", ".tga", nullptr, DecodeTga, TgaEncoder},
    {ImageFormat::Gif, "GIF", ".gif", nullptr, DecodeGif, GifEncoder},
    {ImageFormat::Pcx, "PCX", ".pcx", nullptr, DecodePcx, PlainEncoder<EncodePcx>},
    {ImageFormat::Png, "PNG", ".png", nullptr, DecodePng, PlainEncoder<EncodePng>},
    // HEIC and AVIF are read only; the one reader takes both.
    {ImageFormat::Heif, "HEIF", ".heic", ".heif", DecodeHeif, nullptr},
    {ImageFormat::Avif, "AVIF", ".avif", nullptr, DecodeHeif, nullptr},
    {ImageFormat::Webp, "WebP", ".webp", nullptr, DecodeWebp, WebpEncoder},
};

// The open dialog's entries after "All Type".
const struct {
  const char* name;
  // Several patterns are separated by semicolons, the same separator that joins the entries into
  // "All Type".
  const char* patterns;
} kOpenTypes[] = {{"BITMAP", "*.bmp"}, {"TIFF", "*.tif"},          {"JPG", "*.jpg"},
                  {"TGA", "*.tga"},    {"GIF", "*.gif"},          {"PCX", "*.pcx"},
                  {"PNG", "*.png"},    {"HEIF", "*.heic;*.heif"}, {"AVIF", "*.avif"},
                  {"WebP", "*.webp"}};

// 40-bit rasters as RGBA from their first alpha plane.
imaging::Raster* AsRgba(const imaging::Raster* r) {
  // The new raster belongs to the caller; null means it could not be created.
  imaging::Raster* out = imaging::NewRGBAPic(r->width, r->height);
  if (!out) return nullptr;
  for (int y = 0; y < r->height; ++y) {
    const uint8_t* s = r->row(y);
    uint8_t* d = out->row(y);
    // Five bytes per pixel in, four out: the colour and first alpha are copied and the fifth byte,
    // the second alpha, is skipped.
    for (int x = 0; x < r->width; ++x, s += 5, d += 4) std::memcpy(d, s, 4);
  }
  return out;
}

}  // namespace

std::span<const ImageFormatInfo> ImageFormats() { return kFormats; }

const ImageFormatInfo& FormatInfo(ImageFormat f) {
  for (const auto& i : kFormats)
    if (i.format == f) return i;
  // A value without a row gets the BMP row, so the returned reference is valid in any case.
  return kFormats[0];
}

bool FormatFromPath(const std::string& path, ImageFormat* f) {
  // The endings include their dot, so "photojpg" does not match. *f is written only on a match.
  for (const auto& i : kFormats)
    if (base::EndsWithNoCase(path, i.ending) || (i.otherEnding && base::EndsWithNoCase(path, i.otherEnding)))
      return (*f = i.format), true;
  return false;
}

bool FormatWritable(ImageFormat f) { return FormatInfo(f).encode != nullptr; }

const std::vector<OpenFileType>& OpenFileTypes() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<OpenFileType> types = [] {
    std::vector<OpenFileType> list(1, {"All Type", ""});
    for (const auto& t : kOpenTypes) {
      // Entry 0 grows with each type: "*.bmp", then "*.bmp;*.tif" and so on. It is addressed by
      // index because push_back may move the list's elements.
      list[0].patterns += (list[0].patterns.empty() ? "" : ";") + std::string(t.patterns);
      list.push_back({t.name, t.patterns});
    }
    return list;
  }();
  return types;
}

bool FormatFromContent(const uint8_t* d, size_t n, ImageFormat* f) {
  // Each comparison checks n before it reads. The PCX test rests on just two bytes, so it also
  // asks for a full 128-byte header and comes after the longer signatures. "GIF8" covers both
  // GIF87a and GIF89a. *f stays untouched when nothing matches.
  if (n >= 2 && d[0] == 'B' && d[1] == 'M') *f = ImageFormat::Bmp;
  else if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) *f = ImageFormat::Jpg;
  else if (n >= 4 && (std::memcmp(d, "II*\0", 4) == 0 || std::memcmp(d, "MM\0*", 4) == 0))
    *f = ImageFormat::Tif;
  else if (n >= 4 && std::memcmp(d, "GIF8", 4) == 0) *f = ImageFormat::Gif;
  else if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) *f = ImageFormat::Png;
  else if (n >= 128 && d[0] == 0x0A && d[2] == 1) *f = ImageFormat::Pcx;
  else if (bool avif; IsHeifFile(d, n, &avif)) *f = avif ? ImageFormat::Avif : ImageFormat::Heif;
  else if (IsWebpFile(d, n)) *f = ImageFormat::Webp;
  else return false;  // TGA has no magic
  return true;
}

bool FormatOfFile(const std::string& path, ImageFormat* f) {
  // Room for the 128 bytes the PCX test wants and for a long list of HEIF brands.
  uint8_t head[256];
  std::ifstream in(path, std::ios::binary);
  // A short file fills only part of head, and one that cannot be opened fills none of it. gcount
  // tells how much is valid, and the ending decides when the content does not.
  in.read(reinterpret_cast<char*>(head), sizeof head);
  return FormatFromContent(head, static_cast<size_t>(in.gcount()), f) || FormatFromPath(path, f);
}

imaging::Raster* DecodeImage(ImageFormat f, const uint8_t* data, size_t size, const CodecJob& job,
                             CodecStatus* status) {
  return FormatInfo(f).decode(data, size, job, status);
}

imaging::Raster* ReadImageFile(ImageFormat f, const std::string& path, const CodecJob& job,
                               CodecStatus* status) {
  // Must outlive the decoding, because a reader may work directly on these bytes, as DecodeHeif
  // does.
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 30)) {
    *status = CodecStatus::CannotRead;
    return nullptr;
  }
  return DecodeImage(f, bytes.data(), bytes.size(), job, status);
}

CodecStatus EncodeImage(ImageFormat f, const imaging::Raster* r, const EncodeOptions& o,
                        const CodecJob& job, ByteBuffer* out) {
  if (!r) return CodecStatus::BadArgument;
  // Declared outside the branch so that the converted raster lives until the encoder, which reads
  // it through r, has returned.
  imaging::RasterPtr converted;
  if (r->bitsPerPixel == 40) {
    converted.reset(AsRgba(r));
    if (!converted) return CodecStatus::TooLarge;
    r = converted.get();
  }
  const Encoder encode = FormatInfo(f).encode;
  return encode ? encode(r, o, job, out) : CodecStatus::Unsupported;
}

CodecStatus WriteImageFile(ImageFormat f, const imaging::Raster* r, const std::string& path,
                           const EncodeOptions& options, const CodecJob& job) {
  // 40-bit rasters take the general path below because EncodeImage has to convert them first; a
  // null raster goes there too and comes back as BadArgument.
  if (f == ImageFormat::Bmp && r && (r->bitsPerPixel == 24 || r->bitsPerPixel == 32)) {
    // The bitmap library writes its file atomically itself, without a copy.
    if (job.stopped()) return CodecStatus::Stopped;
    if (!imaging::NU_PutBITMAPFile(path.c_str(), r)) return CodecStatus::CannotWrite;
    // No encoder ran to report progress, so a one-step meter is finished in its place.
    ProgressMeter(job, 1).Finish();
    return CodecStatus::Ok;
  }
  ByteBuffer bytes;
  const CodecStatus s = EncodeImage(f, r, options, job, &bytes);
  if (s != CodecStatus::Ok) return s;
  // The flag may have been set after the encoder's last look at it. This is the last point at
  // which a stop keeps the old file.
  if (job.stopped()) return CodecStatus::Stopped;
  return base::WriteFileAtomic(path, bytes) ? CodecStatus::Ok : CodecStatus::CannotWrite;
}

}  // namespace codecs
