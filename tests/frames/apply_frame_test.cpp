/*
 * Checks how a frame file becomes part of a new picture and how its image is exported as JPEG.
 * Frame files with a solid border colour are written to a scratch folder, so a single border pixel
 * tells which file was used. The picture test relies on the global client size and current
 * picture, so it sets the first beforehand and clears the second after each case.
 */
#include <gtest/gtest.h>

#include "frames/apply_frame.h"
#include "frames/frame_file.h"
#include "imaging/codecs/image_format.h"
#include "picture/framing.h"
#include "tests/support/testenv.h"

namespace {

// A frame file with a 300 x 200 frame image (opaque border, open middle).
std::string writeFrame(const std::string& dir, const std::string& name, uint32_t colour) {
  RasterPtr preview(NewRGBPic(89, 60));
  RasterPtr image(NewRGBAPic(300, 200));
  BlockSet(image.get(), 0, 0, 300, 200, colour);
  // Clears 30..269 by 30..169 to fully transparent, which leaves a border 30 pixels wide on each
  // side.
  BlockSet(image.get(), 30, 30, 240, 140, 0);
  const std::string path = dir + "/" + name;
  EXPECT_TRUE(frames::WriteFrameDocument(path, preview.get(), image.get()));
  return path;
}

}  // namespace

TEST(ApplyFrame, NewPictureFallsBackToThePreviousFrame) {
  SetClientSize(640, 480);
  const std::string dir = testenv::NewTempDir();
  const std::string previous = writeFrame(dir, "previous.sfm", 0xFF0000FF);
  const std::string named = writeFrame(dir, "named.sfm", 0xFF00FF00);
  // Four bytes end inside the 12-byte header, so this file cannot be read as a frame.
  testenv::WriteFile(dir + "/broken.sfm", {12, 0, 'M', 'F'});
  struct Case {
    std::string named;
    uint8_t expectedBlue;
  } cases[] = {{named, 0x00}, {dir + "/broken.sfm", 0xFF}, {"", 0xFF}, {dir + "/missing.sfm", 0xFF}};
  for (const auto& c : cases) {
    std::unique_ptr<Picture> p(frames::NewFramedPicture(c.named, previous));
    ASSERT_EQ(CurrentPicture(), p.get());
    ASSERT_EQ(p->layerCount, 2) << c.named;
    EXPECT_STREQ(p->top->name, "Frame");
    EXPECT_EQ(p->width, 640);
    EXPECT_EQ(p->top->displayed->pixel(5, 5)[0], c.expectedBlue) << c.named;
    // Clears the global pointer before p deletes the picture at the end of the round.
    SetCurrentPicture(nullptr);
  }
}

TEST(ApplyFrame, FrameImageExportsAsJpeg) {
  const std::string dir = testenv::NewTempDir();
  const std::string frame = writeFrame(dir, "f.sfm", 0xFFFF0000);
  ASSERT_TRUE(frames::ExportFrameAsJpeg(frame, dir + "/f.jpg"));
  CodecStatus st;
  RasterPtr jpg(ReadImageFile(ImageFormat::Jpg, dir + "/f.jpg", CodecJob{}, &st));
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->width, 300);
  EXPECT_GT(jpg->pixel(5, 5)[2], 240);    // the red border
  // JPEG has no alpha, so the transparent middle has to be blended onto a background.
  EXPECT_GT(jpg->pixel(150, 100)[1], 240);  // the opening on white
  EXPECT_FALSE(frames::ExportFrameAsJpeg(dir + "/missing.sfm", dir + "/g.jpg"));
  EXPECT_TRUE(testenv::ReadFile(dir + "/g.jpg").empty());
}
