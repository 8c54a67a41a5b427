/*
 * Saves a picture in a chosen format. If the format and the settings both allow alpha, the picture
 * is written unchanged; otherwise any alpha is first blended onto the background colour. A BMP
 * without alpha is then reduced to a palette and written here as an indexed file, while the other
 * formats go through WriteImageFile.
 */
#include "imaging/codecs/picture_export.h"

#include "base/atomic_file.h"
#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/octree_quantizer.h"

namespace codecs {

namespace {

template <int BPP>
void FlattenRows(const imaging::Raster* r, imaging::Raster* out, const int bg[3]) {
  for (int y = 0; y < r->height; ++y) {
    const uint8_t* s = r->row(y);
    uint8_t* d = out->row(y);
    for (int x = 0; x < r->width; ++x, s += BPP, d += 3) {
      const int a = BPP >= 4 ? s[3] : 255;
      // Weighted by alpha and rounded to nearest: 200 over 100 at alpha 128 gives (25600 + 12700 +
      // 127) / 255 = 150. At alpha 255 the source value comes out unchanged.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + bg[c] * (255 - a) + 127) / 255);
    }
  }
}

}  // namespace

imaging::Raster* FlattenOnto(const imaging::Raster* r, uint32_t colour) {
  if (!r) return nullptr;
  imaging::Raster* out = imaging::NewRGBPic(r->width, r->height);
  if (!out) return nullptr;
  // Colour words hold R in the low byte, pixels start with B.
  const int bg[3] = {int((colour >> 16) & 255), int((colour >> 8) & 255), int(colour & 255)};
  switch (r->bytesPerPixel()) {
    case 3: FlattenRows<3>(r, out, bg); break;
    case 4: FlattenRows<4>(r, out, bg); break;
    default: FlattenRows<5>(r, out, bg); break;
  }
  return out;
}

CodecStatus ExportPicture(const imaging::Raster* picture, ImageFormat f, const std::string& path,
                          const ExportSettings& settings, const CodecJob& job) {
  if (!picture) return CodecStatus::BadArgument;
  const bool alphaAllowed = f == ImageFormat::Bmp || f == ImageFormat::Tif ||
                            f == ImageFormat::Tga || f == ImageFormat::Png || f == ImageFormat::Webp;
  EncodeOptions options = settings.encode;
  // With alpha kept the picture goes out as it is (RGB pictures stay RGB).
  const bool keepAlpha = alphaAllowed && settings.alpha;
  // Asking for alpha turns run-length coding off for TGA, whatever the caller's options say.
  if (f == ImageFormat::Tga && settings.alpha) options.tgaRle = false;
  if (keepAlpha) return WriteImageFile(f, picture, path, options, job);
  imaging::RasterPtr flat;
  if (picture->hasAlpha()) {  // an RGB picture is its own flattened copy
    flat.reset(FlattenOnto(picture, settings.background));
    if (!flat) return CodecStatus::TooLarge;
  }
  // Borrowed from flat or from the caller, so flat must live until the writing is done.
  const imaging::Raster* opaque = flat ? flat.get() : picture;
  if (f != ImageFormat::Bmp) return WriteImageFile(f, opaque, path, options, job);
  IndexedImage indexed;
  CodecStatus s = QuantizeRaster(opaque, &indexed, job);
  ByteBuffer bytes;
  if (s == CodecStatus::Ok) s = EncodeIndexedBmp(indexed, &bytes);
  // The last chance to stop before the disk is touched; each step runs only if those before it
  // succeeded, so the first failure is returned.
  if (s == CodecStatus::Ok && job.stopped()) s = CodecStatus::Stopped;
  if (s == CodecStatus::Ok && !base::WriteFileAtomic(path, bytes)) s = CodecStatus::CannotWrite;
  return s;
}

}  // namespace codecs
