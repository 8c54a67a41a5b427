// Embedded colour profiles are converted to sRGB on reading, to within 2 of
// lcms2's own perceptual transform of the independently decoded pixels;
// sRGB profiles and damaged ones leave the pixels as they are.
#include <gtest/gtest.h>

#include <lcms2.h>

#include <cstring>

#include "base/atomic_file.h"
#include "imaging/codecs/colour_profile.h"
#include "tests/codecs/phone_testing.h"

using namespace codecs;

namespace {

const char* kAdobe = "/usr/share/color/icc/colord/AdobeRGB1998.icc";
const char* kColordSrgb = "/usr/share/color/icc/colord/sRGB.icc";
const char* kFreeSrgb = "/usr/share/color/icc/sRGB.icc";

// Saturated patches over the pattern: P3 and Adobe RGB reds and greens lie
// outside sRGB, the greys and mid tones inside.
imaging::RasterPtr TestCard() {
  imaging::RasterPtr r = codectest::Pattern(96, 64, false);
  const uint8_t patches[][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {128, 128, 128}, {40, 160, 220}, {230, 230, 230}};
  for (int i = 0; i < 6; ++i)
    for (int y = 0; y < 16; ++y)
      for (int x = i * 16; x < i * 16 + 16; ++x) std::memcpy(r->pixel(x, y), patches[i], 3);
  return r;
}

struct Case {
  const char* label;
  const char* tool;     // independent encoder needed
  bool p3;              // P3, else Adobe RGB
  const char* make;     // %1$s input PNG, %2$s output, %3$s profile, %4$s folder
  const char* ending;
  const char* decoder;  // %1$s file, %2$s PNG with its pixels as stored ("": ImageMagick reads the file)
  int tolerance;
};

const Case kCases[] = {
    {"jpeg_p3", "convert", true, "/usr/bin/convert %1$s -profile %3$s -quality 97 %2$s", ".jpg", "", 2},
    {"png_adobe", "convert", false, "/usr/bin/convert %1$s -profile %3$s %2$s", ".png", "", 2},
    {"tiff_adobe", "convert", false, "/usr/bin/convert %1$s -profile %3$s %2$s", ".tif", "", 2},
    {"heic_p3", "heif-enc", true,
     "/usr/bin/convert %1$s -profile %3$s -quality 100 %4$s/p.jpg && heif-enc -q 95 %4$s/p.jpg -o %2$s",
     ".heic", "heif-convert %1$s %2$s", 2},
    // heif-enc 1.15 drops its --colour_primaries; avifenc writes them. The
    // stored pixels are read with heif-convert: avifdec's differ by 1 here
    // and there, which the steep sRGB curve near black turns into 6.
    {"avif_nclx_p3", "avifenc", true, "avifenc --cicp 12/13/6 --min 0 --max 8 %1$s %2$s >/dev/null",
     ".avif", "heif-convert %1$s %2$s >/dev/null", 2},
    {"webp_p3", "cwebp", true,
     "/usr/bin/convert %1$s -profile %3$s %4$s/p.png && cwebp -quiet -lossless -metadata icc %4$s/p.png -o %2$s",
     ".webp", "dwebp -quiet %1$s -o %2$s", 2},
};

std::string Command(const char* pattern, const std::string& in, const std::string& out,
                    const std::string& profile, const std::string& dir) {
  char buf[2048];
  const std::string q[4] = {"'" + in + "'", "'" + out + "'", "'" + profile + "'", "'" + dir + "'"};
  std::snprintf(buf, sizeof buf, pattern, q[0].c_str(), q[1].c_str(), q[2].c_str(), q[3].c_str());
  return buf;
}

class EmbeddedProfile : public ::testing::TestWithParam<Case> {};

TEST_P(EmbeddedProfile, ConvertsToSrgbAsLcms2Does) {
  const Case& c = GetParam();
  const std::string tool = std::string(c.tool) == "convert" ? codectest::Convert() : c.tool;
  REQUIRE_TOOL(tool);
  if (*c.decoder) REQUIRE_TOOL(std::string(c.decoder).substr(0, std::string(c.decoder).find(' ')));
  if (!c.p3) REQUIRE_FILE(kAdobe);  // a file, but installed by bootstrap all the same
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr card = TestCard();
  const std::string png = phonetest::WritePng(card.get(), dir, "card.png");
  const std::string profile = c.p3 ? phonetest::WriteDisplayP3(dir) : kAdobe;
  const std::string file = dir + "/card" + c.ending;
  ASSERT_TRUE(phonetest::Run(Command(c.make, png, file, profile, dir)));

  // The stored pixels as an independent decoder reads them (ImageMagick
  // applies no profile on its own), then lcms2 to sRGB.
  std::string stored = file;
  if (*c.decoder) {
    stored = dir + "/stored.png";
    ASSERT_TRUE(phonetest::Run(Command(c.decoder, file, stored, "", "")));
  }
  std::vector<uint8_t> raw;
  ASSERT_TRUE(codectest::ReferencePixels(stored, card->width, card->height, &raw));
  const std::vector<uint8_t> expected = phonetest::Lcms2ToSrgb(raw, profile);

  CodecStatus s;
  imaging::RasterPtr ours = phonetest::Read(file, &s);
  ASSERT_TRUE(ours) << CodecStatusText(s);
  const codectest::Difference d = codectest::Compare(codectest::Rgba(ours.get()), expected);
  EXPECT_LE(d.maxDiff, c.tolerance) << "psnr " << d.psnr;
  // The conversion did something: wide-gamut pixels are not sRGB pixels.
  EXPECT_GT(codectest::Compare(raw, expected).maxDiff, 20);
}

INSTANTIATE_TEST_SUITE_P(Files, EmbeddedProfile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ColourProfiles, SrgbProfilesLeaveThePixelsAsStored) {
  REQUIRE_TOOL(codectest::Convert());
  REQUIRE_FILE(kColordSrgb);
  REQUIRE_FILE(kFreeSrgb);
  const std::string dir = testenv::NewTempDir();
  imaging::RasterPtr card = TestCard();
  const std::string png = phonetest::WritePng(card.get(), dir, "card.png");
  base::WriteFileAtomic(dir + "/ours.icc", SrgbIccProfile());
  for (const std::string& profile : {std::string(kColordSrgb), std::string(kFreeSrgb), dir + "/ours.icc"}) {
    const std::string tagged = dir + "/tagged.png";
    ASSERT_TRUE(codectest::RunConvert("'" + png + "' -profile '" + profile + "' '" + tagged + "'"));
    imaging::RasterPtr got = phonetest::Read(tagged);
    ASSERT_TRUE(got) << profile;
    EXPECT_EQ(codectest::Compare(got.get(), card.get()).maxDiff, 0) << profile;
    const IccProfile bytes = testenv::ReadFile(profile);
    EXPECT_FALSE(ConvertToSrgb(got.get(), bytes)) << profile;
  }
}

TEST(ColourProfiles, DamagedAndForeignProfilesAreIgnored) {
  REQUIRE_FILE(kAdobe);
  imaging::RasterPtr card = TestCard(), copy(imaging::BackupDIB(card.get()));
  IccProfile adobe = testenv::ReadFile(kAdobe);
  ASSERT_FALSE(adobe.empty());
  IccProfile cut(adobe.begin(), adobe.begin() + adobe.size() / 2), noise(600, 0x5A);
  IccProfile grey = testenv::ReadFile("/usr/share/color/icc/Gray.icc");
  for (const IccProfile& p : {IccProfile{}, cut, noise, grey}) {
    EXPECT_FALSE(ConvertToSrgb(card.get(), p));
    EXPECT_EQ(codectest::Compare(card.get(), copy.get()).maxDiff, 0);
  }
}

TEST(ColourProfiles, AlphaIsKeptAndColourConvertedAsWithout) {
  REQUIRE_FILE(kAdobe);
  const IccProfile adobe = testenv::ReadFile(kAdobe);
  ASSERT_FALSE(adobe.empty());
  imaging::RasterPtr rgba = codectest::Pattern(70, 50, true), rgb(imaging::NewRGBPic(70, 50));
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 70; ++x) std::memcpy(rgb->pixel(x, y), rgba->pixel(x, y), 3);
  imaging::RasterPtr before(imaging::BackupDIB(rgba.get()));
  ASSERT_TRUE(ConvertToSrgb(rgba.get(), adobe));
  ASSERT_TRUE(ConvertToSrgb(rgb.get(), adobe));
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 70; ++x) {
      ASSERT_EQ(rgba->pixel(x, y)[3], before->pixel(x, y)[3]);
      ASSERT_EQ(std::memcmp(rgba->pixel(x, y), rgb->pixel(x, y), 3), 0) << x << "," << y;
    }
}

}  // namespace
