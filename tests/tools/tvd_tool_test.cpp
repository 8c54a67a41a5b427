#include <gtest/gtest.h>

#include "picture/layered_file.h"
#include "tests/support/testenv.h"

TEST(TvdTool, InfoDescribesPictureAndRefusesDamage) {
  std::unique_ptr<Picture> p(NewPicture());
  p->width = 32;
  p->height = 24;
  ComputeThumbnailSizes(p.get());
  Layer* l = NewLayerRecord(kImageLayer, "Frame");
  l->source.reset(NewRGBAPic(8, 6));
  BlockSet(l->source.get(), 0, 0, 8, 6, 0xFF102030);
  l->displayed.reset(BackupDIB(l->source.get()));
  l->size = 6;
  l->x = 4;
  InsertLayer(p.get(), nullptr, l);
  p->groupEffects.flags = OuterGlowOn;
  const std::string dir = testenv::NewTempDir();
  ASSERT_TRUE(WriteLayeredPicture(dir + "/a.tvd", p.get()));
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
  std::unique_ptr<Picture> p(NewPicture());
  p->width = 16;
  p->height = 16;
  ComputeThumbnailSizes(p.get());
  Layer* l = NewLayerRecord(kImageLayer, "Frame");
  l->source.reset(NewRGBAPic(4, 4));
  BlockSet(l->source.get(), 0, 0, 4, 4, 0xFF405060);
  l->size = 4;
  InsertLayer(p.get(), nullptr, l);
  const std::string dir = testenv::NewTempDir();
  ASSERT_TRUE(WriteLayeredPicture(dir + "/a.tvd", p.get()));
  const std::string tool = testenv::BinDir() + "/lumenta-tool";
  std::string out;
  ASSERT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/b.tvd", &out), 0) << out;
  EXPECT_EQ(testenv::ReadFile(dir + "/b.tvd"), testenv::ReadFile(dir + "/a.tvd"));
  EXPECT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/b.png", &out), 1);
  EXPECT_EQ(testenv::Run(tool + " convert " + dir + "/a.tvd " + dir + "/c.tvd --sharpen", &out), 2);
}
