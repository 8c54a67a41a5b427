#include "tests/codecs/phone_testing.h"

#include "base/atomic_file.h"

using namespace codecs;

namespace phonetest {

std::string WritePng(const imaging::Raster* r, const std::string& dir, const std::string& name) {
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

}  // namespace phonetest
