/*
 * Writes small layered pictures to a temporary folder, runs the lumenta-tool program on them as a
 * separate process, and checks its exit code, its printed text and the files it leaves. Each test
 * builds its picture in memory and stores it with the library's own writer, so the tool reads real
 * .tvd files. The export test also saves the same picture through the library in this process and
 * compares the two results pixel by pixel.
 */
#include <gtest/gtest.h>

#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/framed_export.h"
#include "picture/layered_file.h"
#include "tests/support/testenv.h"

using namespace picture;
using imaging::BlockSet;
using imaging::RasterPtr;

namespace {

// Every pixel word of an image file, with its size first.
std::vector<uint32_t> decoded(const std::string& path) {
  // An ending that names no format, or a file that cannot be decoded, gives an empty vector.
  codecs::ImageFormat f;
  codecs::CodecStatus st;
  if (!codecs::FormatFromPath(path, &f)) return {};
  RasterPtr r(codecs::ReadImageFile(f, path, codecs::CodecJob{}, &st));
  if (!r) return {};
  // The size goes first because the pixel words alone don't fix the shape: a 2 x 3 and a 3 x 2
  // image of one colour hold the same six words, but the vectors start {2, 3} and {3, 2}.
  std::vector<uint32_t> px = {uint32_t(r->width), uint32_t(r->height)};
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) px.push_back(imaging::GetMyPixel(r.get(), x, y));
  return px;
}

// A canvas holding one opaque "Frame" layer of w x h shown at its own size.
picture::Picture* oneLayerPicture(int canvasW, int canvasH, int w, int h) {
  // The picture is returned as a bare pointer that the caller has to delete; the tests put it in a
  // unique_ptr at once.
  picture::Picture* p = picture::NewPicture();
  p->width = canvasW;
  p->height = canvasH;
  picture::ComputeThumbnailSizes(p);
  picture::Layer* l = picture::NewLayerRecord(picture::kImageLayer, "Frame");
  l->source.reset(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(l->source.get(), 0, 0, w, h, 0xFF102030);
  // The source and displayed rasters are separate, so a test that changes the layer's pixels
  // afterwards has to change both.
  l->displayed.reset(imaging::BackupDIB(l->source.get()));
  l->size = uint16_t(h);
  // From here on the tests reach this layer through p->top.
  picture::InsertLayer(p, nullptr, l);
  return p;
}

}  // namespace

TEST(TvdTool, InfoDescribesPictureAndRefusesDamage) {
  std::unique_ptr<picture::Picture> p(oneLayerPicture(32, 24, 8, 6));
  p->top->x = 4;
  p->groupEffects.flags = picture::OuterGlowOn;
  const std::string dir = testenv::NewTempDir();
  ASSERT_TRUE(picture::WriteLayeredPicture(dir + "/a.tvd", p.get()));
  const std::string tool = testenv::BinDir() + "/lumenta-tool";
  std::string out;
  ASSERT_EQ(testenv::Run(tool + " info " + dir + "/a.tvd", &out), 0) << out;
  EXPECT_NE(out.find("\"width\": 32"), std::string::npos) << out;
  EXPECT_NE(out.find("\"name\": \"Frame\""), std::string::npos);
  EXPECT_NE(out.find("\"effect\": \"outer-glow\""), std::string::npos);
  EXPECT_NE(out.find("\"bitsPerPixel\": 32"), std::string::npos);
  // Three bytes cannot hold a picture, so info has to end with exit code 1 and not describe
  // anything.
  testenv::WriteFile(dir + "/bad.tvd", {1, 2, 3});
  EXPECT_EQ(testenv::Run(tool + " info " + dir + "/bad.tvd", &out), 1);
}

TEST(TvdTool, ConvertRewritesALayeredPictureByteForByte) {
  std::unique_ptr<picture::Picture> p(oneLayerPicture(16, 16, 4, 4));
  const std::string dir = testenv::NewTempDir();
  ASSERT_TRUE(picture::WriteLayeredPicture(dir + "/a.tvd", p.get()));
  const std::string tool = testenv::BinDir() + "/lumenta-tool";
  std::string out;
  ASSERT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/b.tvd", &out), 0) << out;
  // Loading and writing again must not lose or reorder anything: the two files are compared as raw
  // bytes, not as decoded pictures.
  EXPECT_EQ(testenv::ReadFile(dir + "/b.tvd"), testenv::ReadFile(dir + "/a.tvd"));
  // The two refusals differ: an output ending that names no format gives 1, an unknown option
  // gives 2.
  EXPECT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/b.xyz", &out), 1);
  EXPECT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/c.tvd --sharpen", &out), 2);
}

// A layered picture converted to an image is the framed photo, shadow
// included, as the program's save writes it after loading.
TEST(TvdTool, ConvertExportsTheFramedPhotoAsTheSaveDoes) {
  std::unique_ptr<picture::Picture> p(oneLayerPicture(40, 32, 20, 16));
  imaging::BlockSet(p->top->source.get(), 6, 4, 8, 8, 0);  // the frame's opening
  imaging::BlockSet(p->top->displayed.get(), 6, 4, 8, 8, 0);
  // The 20 x 16 frame sits in the middle of the 40 x 32 canvas: (40 - 20) / 2 = 10 and (32 - 16) /
  // 2 = 8. The group gets the same position as its one layer.
  p->top->x = 10;
  p->top->y = 8;
  p->groupX = 10;
  p->groupY = 8;
  p->groupEffects.flags = picture::OuterShadowOn | picture::InnerGlowOn;
  const std::string dir = testenv::NewTempDir();
  ASSERT_TRUE(picture::WriteLayeredPicture(dir + "/a.tvd", p.get()));

  // The library's side starts from the stored file too, not from p, so both sides see just what
  // the file keeps.
  std::unique_ptr<picture::Picture> loaded(picture::LoadLayeredPicture(dir + "/a.tvd"));
  ASSERT_TRUE(loaded);
  picture::ShowLoadedPicture(loaded.get());
  const std::string tool = testenv::BinDir() + "/lumenta-tool";
  struct Case { int type; const char* out; const char* options; };
  // The options are appended straight after the output path, so each one that isn't empty starts
  // with its own space.
  for (const Case& c : {Case{7, "b.png", ""}, Case{1, "b.jpg", " --quality 8"}, Case{2, "b.bmp", " --no-alpha"}}) {
    SCOPED_TRACE(c.out);
    picture::SaveOptions o;
    o.type = c.type;
    o.jpegQuality = 8;
    // Keeps the library's save in step with the command line: only the BMP case, which passes
    // --no-alpha, saves without alpha.
    o.alpha = std::string(c.options) != " --no-alpha";
    std::string saved;
    // The name is given without an ending. The path really written comes back in saved, and
    // decoded needs it to choose the format.
    ASSERT_TRUE(picture::SaveFramedPhoto(loaded.get(), dir + "/saved", o, &saved));
    std::string out;
    ASSERT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/" + c.out + c.options, &out), 0) << out;
    // The same pixels (the files' embedded colour profiles carry their time).
    EXPECT_EQ(decoded(dir + "/" + c.out), decoded(saved));
  }
  // The program's current picture is cleared before loaded deletes the picture at the end of the
  // test.
  picture::SetCurrentPicture(nullptr);
  // The shadow is there: the export is larger than the frame.
  imaging::RasterPtr framed(picture::FramedPhoto(loaded.get()));
  ASSERT_TRUE(framed);
  EXPECT_GT(framed->width, 20);
}
