/*
 * Round-trips the frame document container and then feeds it damage. A document is a 12-byte
 * header, a preview bitmap and a frame image bitmap, with the image's offset in the last four
 * header bytes, so both slices follow from that one number and the file size. The first test
 * writes two rasters and reads them back from disk and from memory. The second sends a table of
 * edge cases through the path readers and the in-memory decoders, which must agree on what is
 * readable.
 */
#include "frames/frame_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "tests/support/testenv.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A w x h RGBA raster whose pixel (x, y) encodes its position; alpha 0 on
// the left half, 255 on the right.
imaging::RasterPtr pattern(int w, int h) {
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      p[0] = uint8_t(x * 10);
      p[1] = uint8_t(y * 10);
      p[2] = uint8_t(x + y);
      p[3] = x < w / 2 ? 0 : 255;
    }
  return r;
}

Bytes bmp(const imaging::Raster* r) {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
  EXPECT_TRUE(imaging::NU_PutBITMAPMemory(r, &data, &size));
  return Bytes(data.get(), data.get() + size);
}

// ASSERT_ macros return from the function they stand in, so this has to be void, and a failure
// ends only this helper while the calling test goes on. Only width times bytesPerPixel bytes of
// each row count; anything after the last pixel is ignored.
void expectSame(const imaging::Raster* a, const imaging::Raster* b) {
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  ASSERT_EQ(a->bitsPerPixel, b->bitsPerPixel);
  for (int y = 0; y < a->height; ++y)
    ASSERT_EQ(0, memcmp(a->row(y), b->row(y), size_t(a->width) * a->bytesPerPixel())) << y;
}

// Takes the file by value, so the caller's good document stays intact for the next case. The
// offset goes low byte first into bytes 8 to 11, so the file must have at least 12 bytes; 11
// becomes 0B 00 00 00.
Bytes withOffset(Bytes file, uint32_t offset) {
  for (int i = 0; i < 4; ++i) file[8 + i] = uint8_t(offset >> (8 * i));
  return file;
}

// The -A makes hidden names count too, so a temporary file starting with a dot would also change
// the listing.
std::string tempListing() {
  std::string out;
  testenv::Run("ls -A '" + base::TempFolder() + "'", &out);
  return out;
}

}  // namespace

TEST(FrameFile, ReadsPreviewAndFrameImage) {
  imaging::RasterPtr preview = pattern(6, 4), image = pattern(20, 15);
  Bytes p = bmp(preview.get()), f = bmp(image.get());
  std::string path = testenv::NewTempDir() + "/x.sfm";
  ASSERT_TRUE(frames::WriteFrameDocument(path, preview.get(), image.get()));
  Bytes file = testenv::ReadFile(path);
  // The two bitmaps were encoded separately above, so the layout is checked against known sizes
  // and not against the reader.
  ASSERT_EQ(file.size(), 12 + p.size() + f.size());
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{12, 0, 'M', 'F', 0, 0, 0, 0}));

  frames::FrameDocument doc;
  ASSERT_TRUE(frames::ReadFrameDocument(path, &doc));
  EXPECT_EQ(doc.imageOffset, 12 + p.size());
  EXPECT_EQ(doc.imageLength(), f.size());
  const std::string tempBefore = tempListing();
  expectSame(frames::ReadFramePreview(path).get(), preview.get());
  expectSame(frames::ReadFrameImage(path).get(), image.get());
  expectSame(frames::DecodeFrameImage(file.data(), file.size()).get(), image.get());
  EXPECT_EQ(tempListing(), tempBefore);  // no temporary file outlives a read
}

TEST(FrameFile, SlicesAtTheEdgesAndDamage) {
  imaging::RasterPtr small = pattern(4, 4);
  const Bytes b = bmp(small.get());
  const Bytes good = frames::EncodeFrameDocument(b, b);
  // An offset equal to the file size is still valid and means an empty frame image; len + 1 is the
  // first one too far.
  const uint32_t len = uint32_t(good.size());
  struct Case {
    const char* what;
    Bytes file;
    bool preview, image;
  } cases[] = {
      {"both images", good, true, true},
      {"imageOffset 12: no preview", frames::EncodeFrameDocument({}, b), false, true},
      {"imageOffset at the end: no frame image", frames::EncodeFrameDocument(b, {}), true, false},
      {"imageOffset below 12", withOffset(good, 11), false, false},
      {"imageOffset 0", withOffset(good, 0), false, false},
      {"imageOffset past the end", withOffset(good, len + 1), false, false},
      {"imageOffset huge", withOffset(good, 0xFFFFFFFFu), false, false},
      {"preview cut short", withOffset(good, 12 + uint32_t(b.size()) - 10), false, false},
      {"wrong magic", [&] { Bytes x = good; x[2] = 'X'; return x; }(), false, false},
      {"header size 13", [&] { Bytes x = good; x[0] = 13; return x; }(), false, false},
      {"truncated header", Bytes(good.begin(), good.begin() + 11), false, false},
      {"empty", Bytes{}, false, false},
  };
  std::string dir = testenv::NewTempDir();
  for (const auto& c : cases) {
    std::string path = dir + "/f.sfm";
    ASSERT_TRUE(testenv::WriteFile(path, c.file));
    EXPECT_EQ(frames::ReadFramePreview(path) != nullptr, c.preview) << c.what;
    EXPECT_EQ(frames::ReadFrameImage(path) != nullptr, c.image) << c.what;
    EXPECT_EQ(frames::DecodeFramePreview(c.file.data(), c.file.size()) != nullptr, c.preview)
        << c.what;
    EXPECT_EQ(frames::DecodeFrameImage(c.file.data(), c.file.size()) != nullptr, c.image)
        << c.what;
  }
  EXPECT_EQ(frames::ReadFrameImage(dir + "/missing.sfm"), nullptr);
  EXPECT_EQ(frames::ReadFrameImage(dir), nullptr);  // a folder
}
