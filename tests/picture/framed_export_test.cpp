/*
 * Saves a framed photo under several formats and reads the files back to see which pixel depth
 * each choice of type and alpha gives. The pictures come from a short-lived framing session that
 * applies a frame with an opening and, when asked, puts a photo under it. The same pictures then
 * go through the mail copy, which is refused without a photo. Extension handling is tested alone
 * on plain strings.
 */
#include <gtest/gtest.h>

#include "base/paths.h"
#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "picture/framed_export.h"
#include "picture/framing_session.h"
#include "tests/support/testenv.h"

using namespace picture;

namespace {

// 200 x 100 frame with a transparent opening, no photo until asked.
Picture* framedPicture(bool withPhoto) {
  FramingSession session;
  session.SetClientSize(400, 300);
  Picture* p = NewEmptyPicture();
  imaging::RasterPtr frame(imaging::NewRGBAPic(200, 100));
  imaging::BlockSet(frame.get(), 0, 0, 200, 100, 0xFF204060);
  // Clears 160 x 60 from (20, 20), which leaves a border of 20 on each side: 20 + 160 + 20 = 200
  // and 20 + 60 + 20 = 100.
  imaging::BlockSet(frame.get(), 20, 20, 160, 60, 0);
  session.ApplyFrameImage(p, std::move(frame), "f.sfm");
  if (withPhoto) {
    imaging::RasterPtr photo(imaging::NewRGBAPic(100, 50));
    imaging::BlockSet(photo.get(), 0, 0, 100, 50, 0x80FF0000);  // half transparent red
    session.InsertPhotoInto(p, std::move(photo));
  }
  return p;
}

}  // namespace

// Only the extension belonging to the chosen type counts as present, so "photo.jpeg" as type 1
// still gains ".jpg" and "a.png" as type 2 becomes "a.png.bmp". A match keeps the case the user
// typed.
TEST(FramedExport, ExtensionIsAppendedUnlessPresentInAnyCase) {
  struct Case {
    const char* chosen;
    int type;
    const char* written;
  } cases[] = {
      {"photo", 1, "photo.jpg"},   {"photo.JPG", 1, "photo.JPG"}, {"photo.jpeg", 1, "photo.jpeg.jpg"},
      {"a.png", 2, "a.png.bmp"},   {"b.Tif", 3, "b.Tif"},         {"c", 7, "c.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithSaveExtension(c.chosen, c.type), c.written) << c.chosen;
}

TEST(FramedExport, AlphaRulesPerType) {
  std::unique_ptr<Picture> p(framedPicture(true));
  const std::string dir = testenv::NewTempDir();
  SaveOptions o;
  o.background = 0x00FF00;  // green colour word
  // PNG without alpha: flattened onto the background colour.
  o.type = 7;
  o.alpha = false;
  std::string written;
  ASSERT_TRUE(SaveFramedPhoto(p.get(), dir + "/flat", o, &written));
  EXPECT_EQ(written, dir + "/flat.png");
  codecs::CodecStatus st;
  imaging::RasterPtr flat(
      codecs::ReadImageFile(codecs::ImageFormat::Png, written, codecs::CodecJob{}, &st));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->bitsPerPixel, 24);
  // PNG with alpha keeps the transparency.
  o.alpha = true;
  ASSERT_TRUE(SaveFramedPhoto(p.get(), dir + "/alpha.png", o, &written));
  imaging::RasterPtr kept(
      codecs::ReadImageFile(codecs::ImageFormat::Png, written, codecs::CodecJob{}, &st));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->bitsPerPixel, 32);
  // BMP without alpha: an 8-bit indexed bitmap.
  o.type = 2;
  o.alpha = false;
  ASSERT_TRUE(SaveFramedPhoto(p.get(), dir + "/indexed", o, &written));
  const std::vector<uint8_t> bmp = testenv::ReadFile(written);
  ASSERT_GT(bmp.size(), 30u);
  // Byte 28 is the low byte of the bit count: the 14-byte file header, then 14 bytes into the info
  // header.
  EXPECT_EQ(bmp[28], 8);
  // A folder that does not exist: refused, nothing written.
  EXPECT_FALSE(SaveFramedPhoto(p.get(), dir + "/none/x", o, &written));
}

TEST(FramedExport, MailCopyNeedsAPhotoAndLandsInThePrivateFolder) {
  std::unique_ptr<Picture> empty(framedPicture(false));
  std::string path;
  EXPECT_FALSE(MailFramedPhoto(empty.get(), &path));
  std::unique_ptr<Picture> p(framedPicture(true));
  ASSERT_TRUE(MailFramedPhoto(p.get(), &path));
  EXPECT_EQ(path, base::PrivateTempFolder() + "/framedphoto.jpg");
  codecs::CodecStatus st;
  imaging::RasterPtr jpg(
      codecs::ReadImageFile(codecs::ImageFormat::Jpg, path, codecs::CodecJob{}, &st));
  ASSERT_TRUE(jpg);
  SetCurrentPicture(nullptr);
}
