#include <gtest/gtest.h>

#include "picture/layered_file.h"
#include "tests/support/testenv.h"

namespace {

// A canvas holding one opaque "Frame" layer of w x h shown at its own size.
picture::Picture* oneLayerPicture(int canvasW, int canvasH, int w, int h) {
  picture::Picture* p = picture::NewPicture();
  p->width = canvasW;
  p->height = canvasH;
  picture::ComputeThumbnailSizes(p);
  picture::Layer* l = picture::NewLayerRecord(picture::kImageLayer, "Frame");
  l->source.reset(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(l->source.get(), 0, 0, w, h, 0xFF102030);
  l->displayed.reset(imaging::BackupDIB(l->source.get()));
  l->size = uint16_t(h);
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
  EXPECT_EQ(testenv::ReadFile(dir + "/b.tvd"), testenv::ReadFile(dir + "/a.tvd"));
  EXPECT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/b.png", &out), 1);
  EXPECT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/c.tvd --sharpen", &out), 2);
}
