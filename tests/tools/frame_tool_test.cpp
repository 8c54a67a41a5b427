/*
 * Runs the built lumenta-tool's frame command as a separate process and checks the files it
 * writes, its exit statuses and its messages. The expected picture is made in this process by a
 * FramingSession that decodes the photo whole, so the tool's output is measured against a second
 * route to the same result. Photos come from the system's backgrounds folder, and tests that need
 * them skip when there are none. In-process framing works through a current picture, which is
 * reset to null once a result has been taken.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include "frames/frame_file.h"
#include "imaging/codecs/image_format.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/framing_session.h"
#include "picture/layered_file.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

namespace {

std::string tool() { return testenv::BinDir() + "/lumenta-tool"; }

// Returns at most n paths. readdir gives names in no fixed order, so the list is sorted before it
// is cut, which makes photos[0] the same photo on each run. A missing folder gives an empty list,
// which the callers turn into a skip.
std::vector<std::string> realPhotos(size_t n) {
  std::vector<std::string> out;
  const std::string dir = "/usr/share/backgrounds";
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // The length test comes first because size() - 4 would wrap around on a shorter name. The
    // match is case-sensitive, so "x.JPG" is passed over.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0) out.push_back(dir + "/" + name);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  if (out.size() > n) out.resize(n);
  return out;
}

std::string bundledFrame() {
  return testenv::ShareDir() + "/frame/浪漫风格/redhearts.sfm";
}

}  // namespace

// Mean absolute difference per byte of two rasters of the same size and kind.
double meanDifference(const imaging::Raster& a, const imaging::Raster& b) {
  // The sum is 64-bit because large rasters can exceed an int: 2000 x 1500 pixels of 4 bytes, each
  // off by 255, add up to 3,060,000,000.
  long long diff = 0;
  // The bounds come from a alone, so b must have at least its rows and bytes per row. Callers
  // compare sizes first.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width * a.bytesPerPixel(); ++x) diff += std::abs(int(a.row(y)[x]) - int(b.row(y)[x]));
  // Converting the width first makes the whole product floating point, so it cannot overflow an
  // int. A raster of no area would give NaN.
  return double(diff) / (double(a.width) * a.height * a.bytesPerPixel());
}

// The framed photo the program itself makes of a photo decoded whole.
imaging::RasterPtr wholeDecodeFramedPhoto(const std::string& photo, int width, int height,
                                          uint8_t effects) {
  picture::FramingSession session;
  session.SetClientSize(width, height);
  std::unique_ptr<picture::Picture> p(picture::NewEmptyPicture());
  p->groupEffects.flags = effects;
  codecs::CodecStatus st;
  // The frame goes in before the photo, and a failed frame stops the photo from being tried.
  // Either failure gives null, which callers must assert on.
  if (!session.ApplyFrameImage(p.get(), frames::ReadFrameImage(bundledFrame()), bundledFrame()) ||
      !session.InsertPhotoInto(p.get(), imaging::RasterPtr(codecs::ReadImageFile(
                                             codecs::ImageFormat::Jpg, photo, codecs::CodecJob{}, &st))))
    return nullptr;
  imaging::RasterPtr framed(picture::FramedPhoto(p.get()));
  // The picture is freed on return, so the current picture is cleared while it still exists. The
  // framed raster is owned separately and is handed to the caller.
  picture::SetCurrentPicture(nullptr);
  return framed;
}

// The status is dropped, so a failed read shows up to the tests only as a null raster.
imaging::RasterPtr readPng(const std::string& path) {
  codecs::CodecStatus st;
  return imaging::RasterPtr(codecs::ReadImageFile(codecs::ImageFormat::Png, path, codecs::CodecJob{}, &st));
}

TEST(FrameTool, ImageOutputsOfLargePhotosMatchTheWholeDecodeWithin40dB) {
  const auto photos = realPhotos(6);
  SKIP_UNLESS_AVAILABLE(!photos.empty(), "no photographs under /usr/share/backgrounds");
  const std::string dir = testenv::NewTempDir();
  for (const auto& photo : photos) {
    SCOPED_TRACE(photo);
    std::string out;
    // Each photo is written to the same framed.png, so --overwrite is needed from the second photo
    // on, and the result is read back before the next run replaces it.
    ASSERT_EQ(testenv::Run(tool() + " frame '" + photo + "' --frame '" + bundledFrame() +
                               "' --effects outer-shadow --overwrite -o " + dir + "/framed.png", &out), 0) << out;
    imaging::RasterPtr png = readPng(dir + "/framed.png");
    ASSERT_TRUE(png);
    // No --canvas was passed, so the size here has to equal the tool's default canvas. The effect
    // flag has to match --effects in the same way.
    imaging::RasterPtr whole = wholeDecodeFramedPhoto(photo, 1024, 768, picture::OuterShadowOn);
    ASSERT_TRUE(whole);
    const codectest::Difference d = codectest::Compare(png.get(), whole.get());
    EXPECT_TRUE(d.sameSize);
    // By the usual definition for 8-bit samples, 40 dB is a root mean square error of about 2.55
    // levels (255 / 100), which leaves room for a reduced decode but not for a shifted or wrongly
    // scaled photo.
    EXPECT_GE(d.psnr, 40.0);
  }
}

TEST(FrameTool, PhotosNotReducedAndLayeredOutputsAreTheWholeDecode) {
  const auto photos = realPhotos(100);
  const auto small = std::find_if(photos.begin(), photos.end(), [](const std::string& p) {
    return p.find("Picture_1A") != std::string::npos;  // 1365 x 1074: fitted to more than half
  });
  SKIP_UNLESS_AVAILABLE(small != photos.end(), "the photograph Picture_1A is not installed");
  const std::string dir = testenv::NewTempDir();
  // The canvas is 0.59 of the photo's width (800 / 1365) and 0.56 of its height (600 / 1074), both
  // above one half.
  const std::string common = " frame '" + *small + "' --frame '" + bundledFrame() +
                             "' --effects outer-shadow,inner-glow --canvas 800x600 -o " + dir;
  std::string out;
  ASSERT_EQ(testenv::Run(tool() + common + "/framed.png", &out), 0) << out;
  ASSERT_EQ(testenv::Run(tool() + common + "/small.tvd", &out), 0) << out;
  // This run takes the first photo of the list and no effects, because its output serves just the
  // stored-size check at the end.
  ASSERT_EQ(testenv::Run(tool() + " frame '" + photos[0] + "' --frame '" + bundledFrame() +
                             "' --canvas 800x600 -o " + dir + "/framed.tvd", &out), 0) << out;
  imaging::RasterPtr png = readPng(dir + "/framed.png");
  ASSERT_TRUE(png);
  imaging::RasterPtr framed =
      wholeDecodeFramedPhoto(*small, 800, 600, picture::OuterShadowOn | picture::InnerGlowOn);
  ASSERT_TRUE(framed);
  // Fatal checks, since meanDifference would read outside the second raster if it were smaller.
  ASSERT_EQ(png->width, framed->width);
  ASSERT_EQ(png->height, framed->height);
  // The difference is a sum of integers, so it is exactly 0.0 when all bytes agree and an exact
  // comparison is sound.
  EXPECT_EQ(meanDifference(*png, *framed), 0.0);

  // The layered picture reopens to the same look (its photo is rebuilt from
  // the stored size, which may round one pixel differently).
  std::unique_ptr<picture::Picture> reopened(picture::LoadLayeredPicture(dir + "/small.tvd"));
  ASSERT_TRUE(reopened);
  picture::ShowLoadedPicture(reopened.get());
  imaging::RasterPtr again(picture::FramedPhoto(reopened.get()));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->width, png->width);
  EXPECT_LT(meanDifference(*png, *again), 3.0);
  picture::SetCurrentPicture(nullptr);

  // A layered picture keeps the large photo at its full size.
  codecs::CodecStatus st;
  imaging::RasterPtr jpg(codecs::ReadImageFile(codecs::ImageFormat::Jpg, photos[0], codecs::CodecJob{}, &st));
  ASSERT_TRUE(jpg);
  std::unique_ptr<picture::Picture> q(picture::LoadLayeredPicture(dir + "/framed.tvd"));
  ASSERT_TRUE(q);
  // The photo is expected at index 1. Its source raster is compared with a full decode of the
  // JPEG, so a copy scaled down to the canvas would fail here.
  const picture::Layer* photo = picture::LayerAt(q.get(), 1);
  ASSERT_TRUE(photo && photo->source);
  EXPECT_EQ(photo->source->width, jpg->width);
  EXPECT_EQ(photo->source->height, jpg->height);
}

TEST(FrameTool, SeveralPhotosGoToAFolderAndBadOnesAreReported) {
  auto photos = realPhotos(2);
  SKIP_UNLESS_AVAILABLE(photos.size() >= 2, "no photographs under /usr/share/backgrounds");
  const std::string dir = testenv::NewTempDir();
  // Four bytes under a .jpg name cannot hold an image, so this photo fails when it is decoded, not
  // for being absent.
  testenv::WriteFile(dir + "/broken.jpg", {0xFF, 0xD8, 0xFF, 0x00});
  std::string cmd = tool() + " frame";
  for (const auto& p : photos) cmd += " '" + p + "'";
  cmd += " " + dir + "/broken.jpg --frame '" + bundledFrame() + "' -o " + dir + "/out/ --type jpg -j 2";
  std::string out;
  // One bad photo makes the whole run return 1, yet the checks below require the good photos to
  // have been written all the same.
  EXPECT_EQ(testenv::Run(cmd, &out), 1) << out;
  EXPECT_NE(out.find("broken.jpg"), std::string::npos) << out;
  for (const auto& p : photos) {
    // Derives the output name: "/usr/share/backgrounds/x.jpg" becomes "x.jpg", then "x", then
    // "x.jpg" with the extension that --type asks for.
    std::string name = p.substr(p.rfind('/') + 1);
    name = name.substr(0, name.rfind('.')) + ".jpg";
    EXPECT_TRUE(testenv::ReadFile(dir + "/out/" + name).size() > 1000) << name;
  }
}

// Status 2 stands for a command line that is refused, such as a missing -o, an unknown extension
// or a zero canvas side. Status 1 stands for a well-formed command that fails at its work, here on
// a frame file that does not exist.
TEST(FrameTool, UsageAndRefusals) {
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"frame", 2},
      {"frame --frame x.sfm", 2},
      {"frame --frame '" + bundledFrame() + "' -o out.xyz", 2},
      {"frame --frame '" + bundledFrame() + "' -o out.png --canvas 0x5", 2},
      {"frame --frame '" + bundledFrame() + "' -o out.png --effects sparkle", 2},
      {"frame --frame /nonexistent.sfm -o /tmp/x.png", 1},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(testenv::Run(tool() + " " + c.args, &out), c.status) << c.args << "\n" << out;
  }
  // Without a photo the picture holds the frame alone.
  const std::string dir = testenv::NewTempDir();
  std::string out;
  EXPECT_EQ(testenv::Run(tool() + " frame --frame '" + bundledFrame() + "' -o " + dir + "/f.tvd", &out), 0)
      << out;
  std::unique_ptr<picture::Picture> p(picture::LoadLayeredPicture(dir + "/f.tvd"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->layerCount, 2);
}
