// The wall's background from a picture in its three placements, and the
// wall written as a picture of each save type.
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "imaging/codecs/image_format.h"
#include "imaging/pixel_read.h"
#include "tests/support/testenv.h"
#include "wall/background_picture.h"

namespace {

// w x h, each pixel's red = x * 10, green = y * 10.
imaging::RasterPtr Ramp(int w, int h) {
  imaging::RasterPtr r(imaging::NewRGBPic(w, h));
  // Byte 2 of a pixel is red and byte 1 is green. Sides up to 26 keep the values within a byte, as
  // 25 * 10 = 250.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r->pixel(x, y)[2] = uint8_t(x * 10), r->pixel(x, y)[1] = uint8_t(y * 10);
  return r;
}
// The mask drops the top byte. What remains has red in bits 16-23, the reverse of the colour word
// passed for the background, so blue 0xFF0000 reads back as 0x0000FF.
uint32_t At(const imaging::Raster* r, int x, int y) { return imaging::GetMyPixel(r, x, y) & 0xFFFFFF; }

TEST(BackgroundPicture, PlacedByModeOnTheBackColour) {
  imaging::RasterPtr small = Ramp(4, 2), big = Ramp(20, 10);
  const uint32_t blue = 0xFF0000;  // colour word: blue in bits 16-23
  // Centring 4 x 2 in 12 x 8 starts at (4, 3), so (7, 4) shows picture pixel (3, 1): red 30, green
  // 10, or 0x1E0A00. The 20 x 10 picture starts at (-4, -1), so (0, 0) shows its pixel (4, 1).
  // When tiled, (5, 3) shows (5 % 4, 3 % 2) = (1, 1).
  struct Case {
    const char* what;
    const imaging::Raster* picture;
    int mode;
    int x, y;
    uint32_t want;
  } cases[] = {
      {"centre: the picture in the middle", small.get(), wall::kPlaceCentre, 4, 3, 0x000000},
      {"centre: its last pixel", small.get(), wall::kPlaceCentre, 7, 4, 0x1E0A00},
      {"centre: back colour around it", small.get(), wall::kPlaceCentre, 0, 0, 0x0000FF},
      {"centre: a larger picture cut to its middle", big.get(), wall::kPlaceCentre, 0, 0, 0x280A00},
      {"tile: repeats from the top-left", small.get(), wall::kPlaceTile, 5, 3, 0x0A0A00},
      {"stretch: covers all", small.get(), wall::kPlaceStretch, 11, 7, 0x1E0A00},
  };
  for (const Case& c : cases) {
    imaging::RasterPtr placed(wall::PlaceBackgroundPicture(c.picture, {12, 8}, c.mode, blue));
    ASSERT_TRUE(placed) << c.what;
    EXPECT_EQ(placed->bitsPerPixel, 24);
    EXPECT_EQ(At(placed.get(), c.x, c.y), c.want) << c.what;
  }
  EXPECT_EQ(wall::PlaceBackgroundPicture(nullptr, {12, 8}, 0, blue), nullptr);
}

TEST(WallPicture, EndingsAndTheIndexedBitmap) {
  EXPECT_EQ(wall::WithSaveEnding("/x/wall", wall::kSaveJpg), "/x/wall.jpg");
  // The ending is matched without regard to case and then left as it is. An ending of another type
  // is kept and the new one appended.
  EXPECT_EQ(wall::WithSaveEnding("/x/wall.JPG", wall::kSaveJpg), "/x/wall.JPG");
  EXPECT_EQ(wall::WithSaveEnding("/x/wall.jpg", wall::kSavePng), "/x/wall.jpg.png");

  imaging::RasterPtr composed = Ramp(24, 16);
  const std::string dir = testenv::NewTempDir();
  for (int type = 0; type < wall::kSaveTypes; ++type) {
    std::string written;
    ASSERT_TRUE(wall::WriteWallPicture(composed.get(), dir + "/wall", type, &written)) << type;
    std::vector<uint8_t> bytes = testenv::ReadFile(written);
    codecs::ImageFormat f;
    // The path is asked only when the bytes do not identify the format.
    ASSERT_TRUE(codecs::FormatFromContent(bytes.data(), bytes.size(), &f) || codecs::FormatFromPath(written, &f))
        << written;
    codecs::CodecStatus s;
    imaging::RasterPtr back(codecs::ReadImageFile(f, written, {}, &s));
    ASSERT_TRUE(back) << written;
    EXPECT_EQ(back->width, 24) << written;
    if (type == wall::kSaveBitmap) {
      ASSERT_GT(bytes.size(), 30u);
      // In a BMP file the 14-byte file header is followed by the info header, whose bit count lies
      // 14 bytes in, hence byte 28.
      EXPECT_EQ(bytes[28], 8) << "8 bits per pixel";
    }
    // Exact colours are expected only here, since JPEG is lossy and the bitmap is reduced to 8
    // bits.
    if (type == wall::kSavePng || type == wall::kSaveTiff)
      EXPECT_EQ(At(back.get(), 23, 15), At(composed.get(), 23, 15)) << written;
  }
}

}  // namespace
