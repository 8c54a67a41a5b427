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
