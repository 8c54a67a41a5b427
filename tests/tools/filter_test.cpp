// lumenta-tool filter: argument handling and results equal to the library's.
#include <gtest/gtest.h>

#include <random>

#include "adjust/colour_adjust.h"
#include "adjust/operation_registry.h"
#include "adjust/relief.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/raster.h"
#include "tests/support/testenv.h"

namespace {

std::string Tool() { return testenv::BinDir() + "/lumenta-tool filter "; }

class FilterTool : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::NewTempDir();
    input_ = dir_ + "/in.bmp";
    picture_.reset(imaging::NewRGBAPic(23, 17));
    // A fixed seed gives the same noise picture in each run, so a failure can be repeated.
    std::mt19937 gen(5);
    // Fills whole rows, alpha bytes included; the cast keeps the low 8 bits of each random number.
    for (int i = 0; i < picture_->rowBytes * picture_->height; ++i) picture_->bits[i] = uint8_t(gen());
    // The tool reads this file while the tests pass picture_ to the library, so both start from
    // the same pixels.
    ASSERT_TRUE(imaging::NU_PutBITMAPFile(input_.c_str(), picture_.get()));
  }
  imaging::RasterPtr Output(const std::string& name) {
    return imaging::RasterPtr(imaging::NU_GetBITMAPFile((dir_ + "/" + name).c_str()));
  }
  // The sizes and depth are compared first because std::equal reads as many bytes from b as a has.
  // A null picture, such as an output that could not be loaded, is never the same.
  bool Same(const imaging::Raster* a, const imaging::Raster* b) {
    return a && b && a->width == b->width && a->height == b->height && a->bitsPerPixel == b->bitsPerPixel &&
           std::equal(a->bits, a->bits + a->rowBytes * a->height, b->bits);
  }
  std::string dir_, input_;
  imaging::RasterPtr picture_;
};

TEST_F(FilterTool, ExitStatuses) {
  // Status 2 covers requests refused for their arguments: an unknown name, 257 where blur ends at
  // 256, trailing letters after a number, or a --seed without its value. Status 1 covers a missing
  // input and an output ending that is not known.
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"invert " + input_ + " " + dir_ + "/a.bmp", 0},
      {"wind:40,left,gale " + input_ + " " + dir_ + "/b.bmp --seed 3", 0},
      {"mosaic:4 " + input_ + " " + dir_ + "/c.bmp", 0},
      {"grayscale " + input_ + " " + dir_ + "/d.png", 0},
      {"invert /usr/share/backgrounds/Fossa_by_Jasper_Roks.jpg " + dir_ + "/e.tga", 0},
      {"", 2},
      {"invert " + input_, 2},
      {"no-such " + input_ + " " + dir_ + "/x.bmp", 2},
      {"blur:257 " + input_ + " " + dir_ + "/x.bmp", 2},
      {"blur:1x " + input_ + " " + dir_ + "/x.bmp", 2},
      {"rank:middle " + input_ + " " + dir_ + "/x.bmp", 2},
      {"sketch:3 " + input_ + " " + dir_ + "/x.bmp", 2},
      {"outline:1 " + input_ + " " + dir_ + "/x.bmp", 2},
      {"invert " + input_ + " " + dir_ + "/x.bmp --seed", 2},
      {"invert " + dir_ + "/missing.bmp " + dir_ + "/x.bmp", 1},
      {"invert " + input_ + " " + dir_ + "/x.unknown", 1},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(testenv::Run(Tool() + c.args, &out), c.status) << c.args << "\n" << out;
  }
  std::string out;
  // The assignment in front applies to this one command. It names a folder that was never created,
  // so the canvas effect cannot find its resource and has to fail with the file's name and without
  // an output.
  EXPECT_EQ(testenv::Run("LUMENTA_SHARE_DIR=" + dir_ + "/none " + Tool() + "canvas " + input_ + " " + dir_ +
                             "/canvas.bmp", &out), 1) << out;
  EXPECT_NE(out.find("canvas.brh"), std::string::npos) << out;
  EXPECT_FALSE(base::FileExists(dir_ + "/canvas.bmp"));
}

// --list shows every operation of the registry with its arguments' ranges;
// a value out of range is refused with its range.
TEST_F(FilterTool, ListShowsEveryOperationAndRefusalsNameTheRange) {
  std::string out;
  ASSERT_EQ(testenv::Run(Tool() + "--list", &out), 0) << out;
  // Walks the library's own registry, so a newly added operation is checked without a change here.
  // The leading blanks and the line end make the whole line match, not just a part of it.
  for (const adjust::Operation& op : adjust::Operations())
    EXPECT_NE(out.find("  " + adjust::Describe(op) + "\n"), std::string::npos) << op.name;
  EXPECT_NE(out.find("blur amount=0..256 (128)"), std::string::npos) << out;
  EXPECT_EQ(testenv::Run(Tool() + "--list extra", &out), 2);
  // 1001 is one above the upper limit, and the message has to name the whole range.
  EXPECT_EQ(testenv::Run(Tool() + "hls:0,0,1001 " + input_ + " " + dir_ + "/x.bmp", &out), 2);
  EXPECT_NE(out.find("-1000..1000"), std::string::npos) << out;
  // An unknown name lists the names, a value out of its set the set.
  EXPECT_EQ(testenv::Run(Tool() + "sparkle " + input_ + " " + dir_ + "/x.bmp", &out), 2);
  EXPECT_NE(out.find("blur, sharpen"), std::string::npos) << out;
  EXPECT_EQ(testenv::Run(Tool() + "rank:middle " + input_ + " " + dir_ + "/x.bmp", &out), 2);
  EXPECT_NE(out.find("min|max|median"), std::string::npos) << out;
  // The three refused requests above all named this output, and none may have created it.
  EXPECT_FALSE(base::FileExists(dir_ + "/x.bmp"));
}

TEST_F(FilterTool, ResultsEqualTheLibrary) {
  struct Case {
    std::string request;
    // Lambdas without captures convert to this plain function pointer. It takes the destination
    // first.
    bool (*run)(imaging::Raster* d, const imaging::Raster* s);
  } cases[] = {
      {"emboss:3",
       [](imaging::Raster* d, const imaging::Raster* s) { return adjust::EmbossFilter(d, s, 3); }},
      {"hls:-40,100,-300",
       [](imaging::Raster* d, const imaging::Raster* s) {
         // The source comes first in this call, unlike in EmbossFilter, so the two are swapped on
         // the way in.
         return adjust::AdjustHls(s, d, -40, 100, -300);
       }},
      {"brightness-contrast:20,-10",
       [](imaging::Raster* d, const imaging::Raster* s) {
         return adjust::AdjustBrightnessContrast(s, d, 20, -10);
       }},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_EQ(testenv::Run(Tool() + c.request + " " + input_ + " " + dir_ + "/out.bmp", &out), 0) << out;
    // Starts as a copy with the same size and depth, and the library writes its result there.
    // picture_ stays unchanged for the next case.
    imaging::RasterPtr expected(imaging::BackupDIB(picture_.get()));
    ASSERT_TRUE(c.run(expected.get(), picture_.get()));
    EXPECT_TRUE(Same(Output("out.bmp").get(), expected.get())) << c.request;
  }
}

TEST_F(FilterTool, SeedMakesRandomEffectsRepeatable) {
  // Two runs share seed 7 and one uses 8. The equal pair shows that the seed fixes the result, and
  // the differing one that the seed is really used.
  const std::pair<const char*, const char*> runs[] = {{"7", "a.bmp"}, {"7", "b.bmp"}, {"8", "c.bmp"}};
  for (const auto& [seed, name] : runs)
    ASSERT_EQ(testenv::Run(Tool() + "fragments:6 " + input_ + " " + dir_ + "/" + name + " --seed " + seed), 0);
  EXPECT_TRUE(Same(Output("a.bmp").get(), Output("b.bmp").get()));
  EXPECT_FALSE(Same(Output("a.bmp").get(), Output("c.bmp").get()));
}

}  // namespace
