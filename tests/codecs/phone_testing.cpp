/*
 * Prepares inputs for independent encoders and loads what they and the decoders produce. A picture
 * goes out through our PNG writer and ImageMagick as an untagged PNG, a shell command converts it,
 * and the result comes back through our readers. The HEIC with a stored orientation and the colour
 * references are made by calling libheif and lcms2 directly, so they do not rest on our codecs.
 * Problems are reported as non-fatal gtest failures, so a caller must still check what it gets
 * back.
 */
#include "tests/codecs/phone_testing.h"

#include <lcms2.h>

#include "base/atomic_file.h"

using namespace codecs;

namespace phonetest {

std::string WritePng(const imaging::Raster* r, const std::string& dir, const std::string& name) {
  // For "in.png" our writer makes in.png.tagged.png and ImageMagick turns it into in.png. The
  // PNG32 or PNG24 prefix fixes the channels, as ImageMagick may otherwise choose a palette or
  // grey type.
  const std::string ours = dir + "/" + name + ".tagged.png", path = dir + "/" + name;
  EXPECT_EQ(WriteImageFile(ImageFormat::Png, r, ours, {}, {}), CodecStatus::Ok);
  // Without our sRGB chunks, so that the encoders store no colour information.
  EXPECT_TRUE(codectest::RunConvert("'" + ours + "' -strip " +
                                    (r->hasAlpha() ? "PNG32:'" : "PNG24:'") + path + "'"));
  return path;
}

bool Run(const std::string& command) {
  std::string out;
  const int rc = testenv::Run(command, &out);
  EXPECT_EQ(rc, 0) << command << "\n" << out;
  return rc == 0;
}

imaging::RasterPtr Read(const std::string& path, CodecStatus* status) {
  std::vector<uint8_t> bytes;
  // This status remains both when the file cannot be read and when its content is not recognised,
  // as DecodeImage, which sets it, is then not reached.
  CodecStatus s = CodecStatus::CannotRead;
  ImageFormat f;
  imaging::RasterPtr r;
  if (base::ReadWholeFile(path, &bytes) && FormatFromContent(bytes.data(), bytes.size(), &f))
    r.reset(DecodeImage(f, bytes.data(), bytes.size(), {}, &s));
  if (status) *status = s;
  return r;
}

imaging::RasterPtr ReadPng(const std::string& path) {
  CodecStatus s;
  return imaging::RasterPtr(ReadImageFile(ImageFormat::Png, path, {}, &s));
}

codecs::ByteBuffer LibheifHeic(const imaging::Raster* r, heif_orientation orientation) {
  heif_context* ctx = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  heif_image* img = nullptr;
  heif_image_handle* handle = nullptr;
  codecs::ByteBuffer out;
  EXPECT_EQ(heif_context_get_encoder_for_format(ctx, heif_compression_HEVC, &encoder).code, heif_error_Ok);
  heif_encoder_set_lossy_quality(encoder, 95);
  heif_image_create(r->width, r->height, heif_colorspace_RGB,
                    heif_chroma_interleaved_RGB, &img);
  heif_image_add_plane(img, heif_channel_interleaved, r->width, r->height, 8);
  int stride = 0;
  // libheif may pad its rows, so each row is found by stride and not by width * 3.
  uint8_t* plane = heif_image_get_plane(img, heif_channel_interleaved, &stride);
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const uint8_t* s = r->pixel(x, y);
      uint8_t* d = plane + y * stride + x * 3;
      // Our pixels are stored blue first and the libheif plane wants red first. An alpha byte is
      // not copied.
      d[0] = s[2], d[1] = s[1], d[2] = s[0];
    }
  heif_encoding_options* options = heif_encoding_options_alloc();
  // Only the orientation is stored here; the pixels above stay unturned.
  options->image_orientation = orientation;
  EXPECT_EQ(heif_context_encode_image(ctx, img, encoder, options, &handle).code, heif_error_Ok);
  heif_writer writer{};
  writer.writer_api_version = 1;
  // libheif takes a plain C function pointer, so the lambda captures nothing and gets the buffer
  // through user. Appending keeps the data whole if it arrives in several pieces.
  writer.write = [](heif_context*, const void* data, size_t size, void* user) {
    auto* b = static_cast<codecs::ByteBuffer*>(user);
    b->insert(b->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
  };
  heif_context_write(ctx, &writer, &out);
  heif_encoding_options_free(options);
  heif_image_handle_release(handle);
  heif_image_release(img);
  heif_encoder_release(encoder);
  heif_context_free(ctx);
  return out;
}

// Display P3 as phones tag their photos, written by lcms2 directly (no file
// of the system has it): P3 primaries, D65, the sRGB curve.
std::string WriteDisplayP3(const std::string& dir) {
  const cmsCIExyY white = {0.3127, 0.3290, 1};
  const cmsCIExyYTRIPLE p3 = {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
  // lcms2's type 4 curve takes gamma, a, b, c, d: (a * x + b) ^ gamma from d upwards and c * x
  // below. At 0.04045 both give about 0.00313, so the curve has no jump.
  const double srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
  // One curve serves all three channels, so it is freed just once, below.
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE h = cmsCreateRGBProfile(&white, &p3, curves);
  const std::string path = dir + "/DisplayP3.icc";
  EXPECT_TRUE(cmsSaveProfileToFile(h, path.c_str()));
  cmsCloseProfile(h);
  cmsFreeToneCurve(curve);
  return path;
}

// lcms2's perceptual transform of RGBA bytes from the profile to sRGB.
std::vector<uint8_t> Lcms2ToSrgb(const std::vector<uint8_t>& rgba, const std::string& profile) {
  cmsHPROFILE in = cmsOpenProfileFromFile(profile.c_str(), "r"), out = cmsCreate_sRGBProfile();
  // Without cmsFLAGS_COPY_ALPHA lcms2 would leave the output's alpha bytes untouched, here at 0.
  cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_RGBA_8, out, TYPE_RGBA_8, INTENT_PERCEPTUAL,
                                       cmsFLAGS_COPY_ALPHA);
  std::vector<uint8_t> result(rgba.size());
  // lcms2 counts pixels, not bytes, hence the division by 4. If no transform could be made, the
  // result stays all zeros and the check below fails.
  if (t) cmsDoTransform(t, rgba.data(), result.data(), cmsUInt32Number(rgba.size() / 4));
  EXPECT_TRUE(t) << profile;
  cmsDeleteTransform(t);
  cmsCloseProfile(in);
  cmsCloseProfile(out);
  return result;
}

}  // namespace phonetest
