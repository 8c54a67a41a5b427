/*
 * Builds small frame files in a scratch folder and checks two uses of them: starting a new picture
 * with a frame, and exporting a frame image as JPEG. Each frame has a single border colour, so one
 * pixel near the corner tells which file was used. The new picture also becomes the global current
 * picture, which has to be cleared before the picture is freed.
 */
#include <gtest/gtest.h>

#include "frames/apply_frame.h"
#include "frames/frame_file.h"
#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "picture/framing_session.h"
#include "tests/support/testenv.h"

namespace {

// A frame file with a 300 x 200 frame image (opaque border, open middle).
std::string writeFrame(const std::string& dir, const std::string& name, uint32_t colour) {
  imaging::RasterPtr preview(imaging::NewRGBPic(89, 60));
  imaging::RasterPtr image(imaging::NewRGBAPic(300, 200));
  imaging::BlockSet(image.get(), 0, 0, 300, 200, colour);
  // Colour 0 has no alpha, so this cuts the opening and leaves a border 30 pixels wide.
  imaging::BlockSet(image.get(), 30, 30, 240, 140, 0);
  const std::string path = dir + "/" + name;
  EXPECT_TRUE(frames::WriteFrameDocument(path, preview.get(), image.get()));
  return path;
}

}  // namespace

TEST(ApplyFrame, NewPictureFallsBackToThePreviousFrame) {
  picture::FramingSession session;
  session.SetClientSize(640, 480);
  const std::string dir = testenv::NewTempDir();
  const std::string previous = writeFrame(dir, "previous.sfm", 0xFF0000FF);
  const std::string named = writeFrame(dir, "named.sfm", 0xFF00FF00);
  testenv::WriteFile(dir + "/broken.sfm", {12, 0, 'M', 'F'});
  struct Case {
    std::string named;
    // Byte 0 of a pixel is blue: the named frame is green and gives 0x00, the previous one is blue
    // and gives 0xFF.
    uint8_t expectedBlue;
  } cases[] = {{named, 0x00}, {dir + "/broken.sfm", 0xFF}, {"", 0xFF}, {dir + "/missing.sfm", 0xFF}};
  for (const auto& c : cases) {
    std::unique_ptr<picture::Picture> p(frames::NewFramedPicture(session, c.named, previous));
    ASSERT_EQ(picture::CurrentPicture(), p.get());
    ASSERT_EQ(p->layerCount, 2) << c.named;
    EXPECT_STREQ(p->top->name, "Frame");
    EXPECT_EQ(p->width, 640);
    EXPECT_EQ(p->top->displayed->pixel(5, 5)[0], c.expectedBlue) << c.named;
    // p is freed at the end of this pass, so the global pointer must let go of it first.
    picture::SetCurrentPicture(nullptr);
  }
}

TEST(ApplyFrame, FrameImageExportsAsJpeg) {
  const std::string dir = testenv::NewTempDir();
  const std::string frame = writeFrame(dir, "f.sfm", 0xFFFF0000);
  ASSERT_TRUE(frames::ExportFrameAsJpeg(frame, dir + "/f.jpg"));
  codecs::CodecStatus st;
  imaging::RasterPtr jpg(
      codecs::ReadImageFile(codecs::ImageFormat::Jpg, dir + "/f.jpg", codecs::CodecJob{}, &st));
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->width, 300);
  // JPEG is lossy, hence a threshold instead of exactly 255.
  EXPECT_GT(jpg->pixel(5, 5)[2], 240);    // the red border
  EXPECT_GT(jpg->pixel(150, 100)[1], 240);  // the opening on white
  // A failed export must not leave an output file with content.
  EXPECT_FALSE(frames::ExportFrameAsJpeg(dir + "/missing.sfm", dir + "/g.jpg"));
  EXPECT_TRUE(testenv::ReadFile(dir + "/g.jpg").empty());
}
