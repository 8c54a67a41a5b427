#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "imaging/codecs/image_format.h"
#include "imaging/fill.h"
#include "imaging/pixel_read.h"
#include "picture/layered_file.h"
#include "tests/support/testenv.h"

namespace {

std::string tool() { return testenv::BinDir() + "/lumenta-tool"; }
std::string frameFile() { return testenv::ShareDir() + "/frame/浪漫风格/redhearts.sfm"; }

// A w x h PNG of one opaque colour.
void writePhoto(const std::string& path, int w, int h, uint32_t colour) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  imaging::RasterPtr r(imaging::NewRGBAPic(w, h));
  imaging::BlockSet(r.get(), 0, 0, w, h, colour);
  ASSERT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, r.get(), path, {}, {}), codecs::CodecStatus::Ok);
}

imaging::RasterPtr readImage(const std::string& path) {
  codecs::ImageFormat f;
  codecs::CodecStatus st;
  if (!codecs::FormatFromPath(path, &f)) return nullptr;
  return imaging::RasterPtr(codecs::ReadImageFile(f, path, {}, &st));
}

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

}  // namespace

TEST(ToolCli, ExitStatusesOfTheDispatcher) {
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"--help", 0}, {"--version", 0}, {"", 2}, {"no-such-command", 2},
      {"info", 2},   {"info /nonexistent/file.tvd", 1},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(testenv::Run(tool() + " " + c.args, &out), c.status) << c.args << "\n" << out;
  }
}

// Running out of memory fails the command with one line and status 1
// instead of aborting the tool.
TEST(ToolCli, OutOfMemoryFailsTheCommandCleanly) {
  if (!testenv::CanLimitAddressSpace()) GTEST_SKIP() << "a sanitizer needs its large address space";
  const std::string dir = testenv::NewTempDir(), huge = dir + "/huge.png";
  ASSERT_TRUE(testenv::WriteFile(huge, {}));
  std::filesystem::resize_file(huge, 900u << 20);  // sparse: read whole, it needs 900 MB
  std::string out;
  EXPECT_EQ(testenv::Run("ulimit -v 700000 && " + tool() + " convert " + huge + " " + dir + "/out.tif", &out), 1)
      << out;
  EXPECT_NE(out.find("not enough memory"), std::string::npos) << out;
}

// Where frame writes: the -o folder/file rule, collisions within a run and
// outputs that exist. Every case starts in a fresh folder holding the photos
// a/p.png, b/p.png, b/q.png and an existing folder "dir"; "old" files are
// written first and must keep their bytes unless replaced.
TEST(ToolCli, FrameOutputPaths) {
  struct Case {
    std::string photos, out, extra;
    std::vector<std::string> old;
    int status;
    std::vector<std::string> written;    // framed images afterwards
    std::vector<std::string> unchanged;  // still "old"
    std::vector<std::string> absent;
    std::string message;
  } cases[] = {
      {"a/p.png", "dir", "", {}, 0, {"dir/p.png"}, {}, {}, ""},  // an existing folder
      {"a/p.png b/q.png", "new/", "", {}, 0, {"new/p.png", "new/q.png"}, {}, {}, ""},  // trailing slash
      {"a/p.png", "one.png", "", {}, 0, {"one.png"}, {}, {}, ""},
      {"a/p.png b/q.png", "out.png", "", {}, 2, {}, {}, {"out.png"}, "names one file"},
      {"a/p.png b/q.png", "new", "", {}, 2, {}, {}, {"new"}, "ending in /"},
      {"a/p.png b/p.png b/q.png", "dir", "", {}, 0, {"dir/p.png", "dir/p-2.png", "dir/q.png"}, {}, {},
       "b/p.png: written as"},
      {"a/p.png b/q.png", "dir", "--type jpg", {}, 0, {"dir/p.jpg", "dir/q.jpg"}, {}, {}, ""},
      {"a/p.png b/q.png", "dir", "", {"dir/q.png"}, 1, {}, {"dir/q.png"}, {"dir/p.png"}, "--overwrite"},
      {"a/p.png b/q.png", "dir", "--overwrite", {"dir/q.png"}, 0, {"dir/p.png", "dir/q.png"}, {}, {}, ""},
      {"a/p.png", "one.png", "", {"one.png"}, 1, {}, {"one.png"}, {}, "one.png"},
      {"a/p.png", "one.png", "--overwrite", {"one.png"}, 0, {"one.png"}, {}, {}, ""},
      {"a/p.png", "one.png", "--type jpg", {}, 2, {}, {}, {"one.png"}, "--type is for a folder"},
      {"", "dir", "", {}, 2, {}, {}, {}, "without a photo"},
  };
  for (const Case& c : cases) {
    const std::string dir = testenv::NewTempDir() + "/";
    writePhoto(dir + "a/p.png", 40, 30, 0xFF2040C0);
    writePhoto(dir + "b/p.png", 40, 30, 0xFF20C040);
    writePhoto(dir + "b/q.png", 30, 40, 0xFFC04020);
    std::filesystem::create_directories(dir + "dir");
    for (const std::string& f : c.old) ASSERT_TRUE(testenv::WriteFile(dir + f, kOld));
    std::string photos, word, out;
    std::stringstream ss(c.photos);
    while (ss >> word) photos += " " + dir + word;
    const std::string cmd = tool() + " frame" + photos + " --frame '" + frameFile() + "' --canvas 160x120 -o " +
                            dir + c.out + " " + c.extra;
    const std::string label = c.photos + " -o " + c.out + " " + c.extra;
    EXPECT_EQ(testenv::Run(cmd, &out), c.status) << label << "\n" << out;
    for (const std::string& f : c.written) {
      imaging::RasterPtr r = readImage(dir + f);
      EXPECT_TRUE(r && r->width > 0) << label << ": " << f;
    }
    for (const std::string& f : c.unchanged) EXPECT_EQ(testenv::ReadFile(dir + f), kOld) << label << ": " << f;
    for (const std::string& f : c.absent) EXPECT_FALSE(std::filesystem::exists(dir + f)) << label << ": " << f;
    if (!c.message.empty()) {
      EXPECT_NE(out.find(c.message), std::string::npos) << label << "\n" << out;
    }
  }
}

// Options the output cannot honour are usage errors that name the winner and
// the way to the other; nothing is written.
TEST(ToolCli, ContradictoryExportOptions) {
  const std::string dir = testenv::NewTempDir() + "/";
  writePhoto(dir + "in.png", 20, 10, 0x8000FF00);
  struct Case {
    std::string command;  // with IN for the photo and OUT for the output folder
    int status;
    std::string message;
  } cases[] = {
      {"convert IN OUT/x.tga --tga-rle", 2, "--tga-rle needs --no-alpha"},
      {"convert IN OUT/x.tga --tga-rle --no-alpha", 0, ""},
      {"convert IN OUT/x.png --background 0000FF", 2, "--background needs --no-alpha"},
      {"convert IN OUT/x.png --background 0000FF --no-alpha", 0, ""},
      {"convert IN OUT/x.jpg --background 0000FF", 0, ""},  // JPEG never keeps alpha
      {"convert IN OUT/x.png --quality 5", 2, "--quality applies to JPEG and WebP output only"},
      {"convert IN OUT/x.jpg --tiff lzw", 2, "--tiff applies to TIFF output only"},
      {"convert IN OUT/x.bmp --tga-rle --no-alpha", 2, "--tga-rle applies to TGA output only"},
      {"convert IN OUT/x.png --gif-interlace", 2, "--gif-interlace applies to GIF output only"},
      {"convert IN OUT/x.tvd --no-alpha", 2, "not to a layered picture"},
      {"frame IN --frame FRAME --canvas 160x120 -o OUT/x.tga --tga-rle", 2, "--tga-rle needs --no-alpha"},
      {"frame IN --frame FRAME --canvas 160x120 -o OUT/x.tvd --quality 3", 2, "not to a layered picture"},
      {"frame IN --frame FRAME --canvas 160x120 -o OUT/x.png --fit sideways", 2, "--fit takes cover or contain"},
      {"frame IN --frame FRAME --canvas 160x120 -o OUT/x.png --effects sparkle", 2, "outer-shadow, inner-shadow, outer-glow, inner-glow"},
      {"frame IN --frame FRAME --canvas 160x120 -o OUT/x.tif --tiff zip", 2, "none, lzw or packbits"},
  };
  for (const Case& c : cases) {
    const std::string out = testenv::NewTempDir();
    std::string cmd = c.command;
    cmd = std::regex_replace(cmd, std::regex("IN"), dir + "in.png");
    cmd = std::regex_replace(cmd, std::regex("OUT"), out);
    cmd = std::regex_replace(cmd, std::regex("FRAME"), "'" + frameFile() + "'");
    std::string log;
    EXPECT_EQ(testenv::Run(tool() + " " + cmd, &log), c.status) << c.command << "\n" << log;
    if (!c.message.empty()) {
      EXPECT_NE(log.find(c.message), std::string::npos) << c.command << "\n" << log;
    }
    if (c.status != 0) {
      EXPECT_TRUE(std::filesystem::is_empty(out)) << c.command;
    }
  }
}

// `COMMAND --help` lists the options with their defaults and the effect names.
TEST(ToolCli, FrameHelpListsEffectsAndDefaults) {
  std::string out;
  ASSERT_EQ(testenv::Run(tool() + " frame --help", &out), 0) << out;
  for (const char* s : {"outer-shadow", "inner-shadow", "outer-glow", "inner-glow", "default 1024x768",
                        "default 10", "default 808080", "-j N", "default cover", "--overwrite", "--quiet"})
    EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
}

// Every option a parser of the tool or of the program accepts, found as a
// string literal in its sources, is documented in the manual page.
TEST(ToolCli, ManPagesDocumentEveryOption) {
  const std::string src = testenv::SourceDir();
  auto page = [&](const std::string& path) {
    std::string text = testenv::ReadText(src + "/" + path);
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
  };
  const std::regex literal(R"re("(--?[a-z][a-z0-9-]*)")re");
  struct Pair {
    std::string sources, page;
  } pairs[] = {{"tools", "docs/lumenta-tool.1"}, {"shell/command_line.cpp", "docs/lumenta.1"}};
  for (const Pair& p : pairs) {
    const std::string man = page(p.page);
    std::set<std::string> options;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src + "/" + p.sources.substr(0, p.sources.find('/')))) {
      const std::string path = e.path().string();
      if (path.find(p.sources) == std::string::npos || e.path().extension() != ".cpp") continue;
      const std::string code = testenv::ReadText(path);
      for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) options.insert((*m)[1]);
    }
    EXPECT_GT(options.size(), 1u) << p.sources;
    for (const std::string& o : options) {
      const std::regex word("(^|[^a-z0-9-])" + o + "($|[^a-z0-9-])");
      EXPECT_TRUE(std::regex_search(man, word)) << o << " is not in " << p.page;
    }
  }
  EXPECT_NE(page("docs/lumenta-tool.1").find(".SH EXAMPLES"), std::string::npos);
}

// The program answers --help and --version and refuses a missing start file
// before it needs a display.
TEST(ToolCli, ProgramExitStatuses) {
  const std::string lumenta = "cd " + testenv::NewTempDir() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              testenv::BinDir() + "/lumenta";
  struct Case {
    std::string args;
    int status;
    std::string output;  // the whole output, or its beginning
  } cases[] = {
      {"--help", 0, "usage: lumenta [FILE]"},
      {"--version", 0, "lumenta " LUMENTA_VERSION "\n"},
      {"MISSING.jpg", 1, "lumenta: cannot open MISSING.jpg\n"},
      {"'no such.tvd'", 1, "lumenta: cannot open no such.tvd\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(testenv::Run(lumenta + " " + c.args, &out), c.status) << c.args << "\n" << out;
    EXPECT_EQ(out.substr(0, c.output.size()), c.output) << c.args;
    if (c.status) {
      EXPECT_EQ(out, c.output) << c.args;
    }
  }
}

// An image converted to .tvd is a one-photo picture at the photo's own size,
// and its framed photo exports as the photo again.
TEST(ToolCli, ImageConvertsToAOnePhotoPicture) {
  const std::string dir = testenv::NewTempDir() + "/";
  writePhoto(dir + "in.png", 37, 21, 0xFF3060C0);
  std::string out;
  ASSERT_EQ(testenv::Run(tool() + " convert " + dir + "in.png " + dir + "p.tvd", &out), 0) << out;
  std::unique_ptr<picture::Picture> p(picture::LoadLayeredPicture(dir + "p.tvd"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->layerCount, 1);
  EXPECT_EQ(p->width, 37);
  EXPECT_EQ(p->height, 21);
  ASSERT_TRUE(picture::LayerAt(p.get(), 0)->source);
  EXPECT_EQ(imaging::GetMyPixel(picture::LayerAt(p.get(), 0)->source.get(), 36, 20), 0xFF3060C0u);
  ASSERT_EQ(testenv::Run(tool() + " convert " + dir + "p.tvd " + dir + "back.png", &out), 0) << out;
  imaging::RasterPtr back = readImage(dir + "back.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(imaging::GetMyPixel(back.get(), 10, 10), 0xFF3060C0u);
}

// info reports the depth the file stores and its palette, not the decode's.
TEST(ToolCli, InfoReportsTheFilesOwnDepth) {
  const std::string dir = testenv::NewTempDir() + "/";
  imaging::RasterPtr colours(imaging::NewRGBAPic(16, 16));  // 256 colours
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) imaging::BlockSet(colours.get(), x, y, 1, 1, 0xFF000000u | uint32_t(x * 16) | uint32_t(y * 16) << 8);
  ASSERT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, colours.get(), dir + "in.png", {}, {}),
            codecs::CodecStatus::Ok);
  std::string out;
  // Without alpha a BMP is written indexed (8 bits, octree palette); GIF always is.
  ASSERT_EQ(testenv::Run(tool() + " convert " + dir + "in.png " + dir + "i.bmp --no-alpha", &out), 0) << out;
  ASSERT_EQ(testenv::Run(tool() + " convert " + dir + "in.png " + dir + "i.gif", &out), 0) << out;
  ASSERT_EQ(testenv::Run(tool() + " convert " + dir + "in.png " + dir + "t.bmp", &out), 0) << out;
  struct Case {
    std::string file, expected;
  } cases[] = {
      {"i.bmp", "\"bitsPerPixel\": 8, \"palette\": "},
      {"i.gif", "\"bitsPerPixel\": 8, \"palette\": 256"},
      {"t.bmp", "\"bitsPerPixel\": 32, \"palette\": 0"},
      {"in.png", "\"bitsPerPixel\": 32, \"palette\": 0"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(testenv::Run(tool() + " info " + dir + c.file, &out), 0) << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.file << "\n" << out;
  }
}

// A batch on a terminal shows its progress and a summary on stderr; --quiet
// and a pipe show neither, and stdout stays empty.
TEST(ToolCli, BatchProgressOnATerminalOnly) {
  SKIP_UNLESS_AVAILABLE(testenv::HaveTool("script"), "no script(1) for a terminal");
  const std::string dir = testenv::NewTempDir() + "/";
  writePhoto(dir + "a.png", 40, 30, 0xFF2040C0);
  writePhoto(dir + "b.png", 40, 30, 0xFF20C040);
  testenv::WriteFile(dir + "broken.png", {0x89, 'P', 'N', 'G'});
  const std::string job = tool() + " frame " + dir + "a.png " + dir + "b.png " + dir + "broken.png --frame '" +
                          frameFile() + "' --canvas 160x120 --overwrite -o " + dir + "out/";
  auto onTerminal = [&](const std::string& extra, std::string* err) {
    // stderr on the terminal script makes, stdout into a file.
    const std::string inner = job + extra + " >" + dir + "stdout";
    return testenv::Run("script -qec \"" + inner + "\" /dev/null", err);
  };
  std::string err;
  EXPECT_EQ(onTerminal("", &err), 1) << err;
  EXPECT_NE(err.find("framing 3/3 photos"), std::string::npos) << err;
  EXPECT_NE(err.find("framed 2 of 3 photos"), std::string::npos) << err;
  EXPECT_NE(err.find("1 failed"), std::string::npos) << err;
  EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
  EXPECT_EQ(testenv::ReadText(dir + "stdout"), "");
  EXPECT_EQ(onTerminal(" --quiet", &err), 1) << err;
  EXPECT_EQ(err.find("framing"), std::string::npos) << err;
  EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
  EXPECT_EQ(testenv::Run(job, &err), 1);
  EXPECT_EQ(err.find("framing"), std::string::npos) << err;
}

// --fit contain shows the whole of a portrait photo in a landscape frame:
// less of it is cropped than with cover, the default.
TEST(ToolCli, FitContainShowsTheWholePhoto) {
  const std::string dir = testenv::NewTempDir() + "/";
  writePhoto(dir + "tall.png", 30, 90, 0xFF37B15A);
  auto redPixels = [&](const std::string& fit) {
    const std::string out = dir + fit + ".png";
    std::string log;
    EXPECT_EQ(testenv::Run(tool() + " frame " + dir + "tall.png --frame '" + frameFile() + "' --canvas 320x240 -o " +
                               out + (fit.empty() ? "" : " --fit " + fit), &log), 0) << log;
    imaging::RasterPtr r = readImage(out);
    int n = 0;
    for (int y = 0; r && y < r->height; ++y)
      for (int x = 0; x < r->width; ++x) n += imaging::GetMyPixel(r.get(), x, y) == 0xFF37B15Au;
    return n;
  };
  const int cover = redPixels("cover"), contain = redPixels("contain");
  EXPECT_EQ(redPixels(""), cover);
  EXPECT_GT(contain, 0);
  EXPECT_LT(contain, cover * 3 / 4);
}
