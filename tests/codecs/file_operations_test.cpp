// The file-to-file operations, progress and stop, ImportImageFile's ending
// rules and the export rules for finished pictures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/codecs/colour_reduction.h"
#include "imaging/codecs/graph_file_io.h"
#include "imaging/codecs/import_image_file.h"
#include "imaging/codecs/picture_export.h"
#include "imaging/fill.h"
#include "tests/codecs/codec_testing.h"
#include "tests/support/testenv.h"

using namespace codecs;

namespace {

// Drives file conversions, import by file name, colour reduction and picture export through real
// files in temporary folders. The fixture writes a bitmap and connects an observer with
// InitGraphFileIO, which hands back the stop flag that a test or an observer sets to end a
// conversion. This observer puts its calls into one list, a start as -1 and a stop as -2, so that
// their order can be checked. The last two tests use no fixture; in the colour test
// CreateOctreePalette has to build its tree before DitherBitmap is called.
class RecordingProgress : public base::ProgressObserver {
 public:
  void Start() override { events.push_back(-1); }
  void Percent(int p) override { events.push_back(p); }
  void Stop() override { events.push_back(-2); }
  std::vector<int> events;
};

// Stops the conversion when a given percentage is reported.
class StoppingProgress : public base::ProgressObserver {
 public:
  StoppingProgress(imaging::CancelFlag* flag, int at) : flag_(flag), at_(at) {}
  void Percent(int p) override {
    // Compares with >= so that a conversion whose reports skip the exact percentage is still
    // stopped; setting the flag again on later reports changes nothing.
    if (p >= at_) flag_->store(true);
  }

 private:
  imaging::CancelFlag* flag_;
  int at_;
};

class FileOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::NewTempDir();
    imaging::RasterPtr r = codectest::Pattern(64, 48, true);
    bitmap_ = dir_ + "/source.bmp";
    ASSERT_TRUE(imaging::NU_PutBITMAPFile(bitmap_.c_str(), r.get()));
    stop_ = InitGraphFileIO(&progress_);
  }
  void TearDown() override {
    ReleaseGraphFileIO();
    stop_->store(false);
  }
  std::string dir_, bitmap_;
  RecordingProgress progress_;
  imaging::CancelFlag* stop_ = nullptr;
};

TEST_F(FileOperations, EveryExportAndImportRoundTripsThroughBitmapFiles) {
  struct Pair {
    int (*exporter)(const char*, const char*);
    int (*importer)(const char*, const char*);
    const char* name;
    // False for PCX, JPEG and GIF, which cannot carry the source's alpha and colours exactly; for
    // them only the width is compared.
    bool lossless;
  } pairs[] = {{iExportPNG, iImportPNG, "a.png", true}, {iExportTIF, iImportTIF, "a.tif", true},
               {iExportTGA, iImportTGA, "a.tga", true}, {iExportPCX, iImportPCX, "a.pcx", false},
               {iExportJPG, iImportJPG, "a.jpg", false}, {iExportGIF, iImportGIF, "a.gif", false},
               {nullptr, iImportBMP, "source.bmp", true}};
  imaging::RasterPtr original(imaging::NU_GetBITMAPFile(bitmap_.c_str()));
  SetJPGOption(12, 0);
  SetTIFFOption(5);
  SetTGAOption(1);
  for (const auto& p : pairs) {
    const std::string out = dir_ + "/" + p.name, back = dir_ + "/back.bmp";
    if (p.exporter) {
      ASSERT_EQ(p.exporter(bitmap_.c_str(), out.c_str()), 0) << p.name;
    }
    // Drops the export's events so that the checks below see the import alone.
    progress_.events.clear();
    ASSERT_EQ(p.importer(out.c_str(), back.c_str()), 0) << p.name;
    ASSERT_FALSE(progress_.events.empty());
    EXPECT_EQ(progress_.events.back(), 100) << p.name;
    // A stop event, -2, after a percentage would break the ascending order, so the import must not
    // report one.
    EXPECT_TRUE(std::is_sorted(progress_.events.begin(), progress_.events.end())) << p.name;
    imaging::RasterPtr r(imaging::NU_GetBITMAPFile(back.c_str()));
    ASSERT_TRUE(r) << p.name;
    if (p.lossless) {
      EXPECT_EQ(codectest::Compare(original.get(), r.get()).maxDiff, 0) << p.name;
    } else {
      EXPECT_EQ(r->width, 64) << p.name;
    }
  }
}

TEST_F(FileOperations, FailuresLeaveNoFileAndKeepThePreviousOne) {
  const std::string out = dir_ + "/kept.png";
  ASSERT_TRUE(testenv::WriteFile(out, {'o', 'l', 'd'}));
  // Stopped half way.
  StoppingProgress stopper(stop_, 50);
  // Replaces the fixture's observer; the stopper's flag pointer stays valid because a repeated
  // InitGraphFileIO returns the same flag, as InitClearsTheStopFlag checks.
  InitGraphFileIO(&stopper);
  EXPECT_EQ(iExportPNG(bitmap_.c_str(), out.c_str()), int(CodecStatus::Stopped));
  EXPECT_EQ(testenv::ReadFile(out), (std::vector<uint8_t>{'o', 'l', 'd'}));
  // kept.png still holds the three bytes of "old", which are no PNG, hence Damaged.
  EXPECT_EQ(iImportPNG(out.c_str(), (dir_ + "/none.bmp").c_str()), int(CodecStatus::Damaged));
  // Disconnects the stopper before it goes out of scope and clears the flag it set.
  InitGraphFileIO(&progress_);
  // A damaged source and an unwritable destination.
  EXPECT_NE(iExportJPG((dir_ + "/missing.bmp").c_str(), (dir_ + "/x.jpg").c_str()), 0);
  EXPECT_EQ(iExportTIF(bitmap_.c_str(), (dir_ + "/no/such/folder/x.tif").c_str()),
            int(CodecStatus::CannotWrite));
  const std::string big = dir_ + "/stopped.tif";
  // An export that starts with the flag already set must stop, not clear it and run.
  stop_->store(true);
  EXPECT_EQ(iExportTIF(bitmap_.c_str(), big.c_str()), int(CodecStatus::Stopped));
  EXPECT_FALSE(base::FileExists(big));
  stop_->store(false);
  // Nothing else was left in the folder (no temporary files either).
  std::string listing;
  // -A includes names starting with a dot, so hidden temporary files would show up, as would
  // none.bmp, x.jpg or stopped.tif.
  testenv::Run("ls -A '" + dir_ + "'", &listing);
  EXPECT_EQ(listing, "kept.png\nsource.bmp\n");
}

TEST_F(FileOperations, InitClearsTheStopFlag) {
  stop_->store(true);
  imaging::CancelFlag* again = InitGraphFileIO(&progress_);
  EXPECT_EQ(again, stop_);
  EXPECT_FALSE(again->load());
}

// The four characters include the dot and match in either case: photo.JPG ends in .JPG and opens,
// while photo.jpeg ends in jpeg and photo.png.txt in .txt, and neither opens. The name png is
// shorter than an ending and is refused too.
TEST_F(FileOperations, ImportImageFileChoosesByTheLastFourCharacters) {
  imaging::RasterPtr r = codectest::Pattern(16, 8, false);
  const struct {
    const char* name;
    ImageFormat written;
    bool opens;
  } cases[] = {
      {"photo.JPG", ImageFormat::Jpg, true},   {"photo.jpeg", ImageFormat::Jpg, false},
      {"photo.Png", ImageFormat::Png, true},   {"photo.tif", ImageFormat::Tif, true},
      {"photo.tiff", ImageFormat::Tif, false}, {"photo.TGA", ImageFormat::Tga, true},
      {"photo.bmp", ImageFormat::Bmp, true},   {"photo.pcx", ImageFormat::Pcx, true},
      {"photo.gif", ImageFormat::Gif, true},   {"photo.png.txt", ImageFormat::Png, false},
      {"photo", ImageFormat::Png, false},      {"png", ImageFormat::Png, false},
  };
  for (const auto& c : cases) {
    const std::string path = dir_ + "/" + c.name;
    // The format is given explicitly, so the content is valid and a refusal can come only from the
    // name.
    ASSERT_EQ(WriteImageFile(c.written, r.get(), path, {}, {}), CodecStatus::Ok);
    base::SetProgressObserver(&progress_);
    progress_.events.clear();
    imaging::RasterPtr got(ImportImageFile(path));
    base::SetProgressObserver(nullptr);
    EXPECT_EQ(got != nullptr, c.opens) << c.name;
    // Shown at 0 first, hidden at the end, whatever the outcome.
    ASSERT_GE(progress_.events.size(), 3u) << c.name;
    EXPECT_EQ(progress_.events[0], -1);
    EXPECT_EQ(progress_.events[1], 0);
    EXPECT_EQ(progress_.events.back(), -2);
  }
  // A file whose content does not match its ending.
  ASSERT_TRUE(testenv::WriteFile(dir_ + "/fake.png", {'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_EQ(ImportImageFile(dir_ + "/fake.png"), nullptr);
}

TEST(ColourReduction, ExactForFewColoursAndAtMost256Otherwise) {
  // A picture of 200 distinct colours keeps every one of them.
  imaging::RasterPtr few(imaging::NewRGBPic(20, 10));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      uint8_t* p = few->pixel(x, y);
      // With x up to 19 and y up to 9 these products reach 247 and 225 without wrapping, so each
      // pixel has its own pair of values: 20 x 10 = 200 colours.
      p[0] = uint8_t(x * 13);
      p[1] = uint8_t(y * 25);
      p[2] = uint8_t((x * y) & 1 ? 255 : 3);
    }
  // DitherBitmap overwrites its argument, so few stays untouched for the comparison.
  imaging::RasterPtr copy(imaging::BackupDIB(few.get()));
  ColourPalette* palette = CreateOctreePalette(copy.get(), 256, 8);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->count, 200);
  // No palette is passed: the colours come from the tree that the CreateOctreePalette call built.
  ASSERT_TRUE(DitherBitmap(copy.get()));
  EXPECT_EQ(codectest::Compare(few.get(), copy.get()).maxDiff, 0);
  ReleasePalette(palette);
  // A photo-like gradient is reduced to 256 colours, all from the palette.
  imaging::RasterPtr many = codectest::Pattern(256, 128, false);
  palette = CreateOctreePalette(many.get(), 256, 8);
  ASSERT_TRUE(palette);
  EXPECT_LE(palette->count, 256);
  EXPECT_GT(palette->count, 64);
  ASSERT_TRUE(DitherBitmap(many.get()));
  // One flag for each 24-bit colour, indexed by the palette's colour word, so those words must
  // stay below 1 << 24.
  std::vector<bool> inPalette(1 << 24);
  for (int i = 0; i < palette->count; ++i) inPalette[palette->colours[i]] = true;
  for (int y = 0; y < many->height; ++y)
    for (int x = 0; x < many->width; ++x) {
      const uint8_t* p = many->pixel(x, y);
      // Pixels are stored blue, green, red while the palette word has red in the low byte: red 1,
      // green 2, blue 3 gives 0x030201.
      ASSERT_TRUE(inPalette[p[2] | (p[1] << 8) | (p[0] << 16)]) << x << "," << y;
    }
  // The indexed bitmap holds the dithered picture exactly.
  const std::string path = testenv::NewTempDir() + "/indexed.bmp";
  ASSERT_TRUE(SaveAsIndexColorBitmap(many.get(), path.c_str()));
  const auto bytes = testenv::ReadFile(path);
  ASSERT_GT(bytes.size(), 54u);
  // Offset 28 is the 14-byte file header plus 14 bytes into the info header; the size check above
  // makes the access valid.
  EXPECT_EQ(bytes[28], 8);  // bits per pixel
  imaging::RasterPtr back(imaging::NU_GetBITMAPFile(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(codectest::Compare(many.get(), back.get()).maxDiff, 0);
  ReleasePalette(palette);
  ReleaseOctTree();
  EXPECT_FALSE(DitherBitmap(many.get()));  // no tree any more
}

TEST(PictureExport, AlphaKeptOrFlattenedByTypeAndSettings) {
  // Half transparent red over a blue background.
  imaging::RasterPtr picture(imaging::NewRGBAPic(8, 4));
  // This word is alpha, red, green, blue, unlike the background word below, where 0xFF0000 is
  // blue.
  imaging::BlockSet(picture.get(), 0, 0, 8, 4, 0x80FF0000);
  const std::string dir = testenv::NewTempDir();
  const struct {
    ImageFormat format;
    bool alpha;
    // Differs from alpha for JPEG, GIF and PCX, which come out flattened even when alpha is asked
    // for.
    bool expectAlpha;
  } cases[] = {{ImageFormat::Png, true, true},  {ImageFormat::Png, false, false},
               {ImageFormat::Tif, true, true},  {ImageFormat::Tga, true, true},
               {ImageFormat::Bmp, true, true},  {ImageFormat::Bmp, false, false},
               {ImageFormat::Jpg, true, false}, {ImageFormat::Gif, true, false},
               {ImageFormat::Pcx, true, false}};
  for (const auto& c : cases) {
    ExportSettings s;
    s.alpha = c.alpha;
    s.background = 0xFF0000;  // colour word: blue
    s.encode.tgaRle = true;   // ignored with alpha
    s.encode.jpegQuality = 12;
    const std::string path = dir + "/out" + FormatInfo(c.format).ending;
    ASSERT_EQ(ExportPicture(picture.get(), c.format, path, s, {}), CodecStatus::Ok);
    CodecStatus st;
    imaging::RasterPtr r(ReadImageFile(c.format, path, {}, &st));
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->hasAlpha(), c.expectAlpha) << path;
    const uint8_t* p = r->pixel(3, 2);
    if (c.expectAlpha) {
      EXPECT_EQ(p[3], 0x80) << path;
      EXPECT_EQ(p[2], 0xFF) << path;
    } else {  // 50% red over blue
      // Alpha 0x80 is 128 / 255, so red is 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127;
      // the margin of 3 leaves room for JPEG loss.
      EXPECT_NEAR(p[2], 128, 3) << path;
      EXPECT_NEAR(p[0], 127, 3) << path;
    }
  }
  // BMP without alpha is an 8-bit indexed file.
  ExportSettings flat;
  flat.alpha = false;
  ASSERT_EQ(ExportPicture(picture.get(), ImageFormat::Bmp, dir + "/i.bmp", flat, {}), CodecStatus::Ok);
  EXPECT_EQ(testenv::ReadFile(dir + "/i.bmp")[28], 8);
}

}  // namespace
