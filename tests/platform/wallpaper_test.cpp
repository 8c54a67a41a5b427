// The wallpaper that stands in for an unreadable screen: which settings name
// it, and how it is scaled onto the screen.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "imaging/codecs/image_format.h"
#include "imaging/raster.h"
#include "platform/gtk/desktop_wallpaper.h"
#include "tests/support/testenv.h"

namespace platform {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

uint32_t PixelAt(const imaging::Raster& r, int x, int y) {
  const uint8_t* p = r.pixel(x, y);
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// A 60 x 20 picture of three 20-pixel bands: red, green, blue, written as a
// PNG under the given name (the ending need not match the content).
std::string WriteBands(const std::string& name) {
  imaging::RasterPtr r(imaging::NewRGBPic(60, 20));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      uint32_t c = x < 20 ? kRed : x < 40 ? kGreen : kBlue;
      uint8_t* p = r->pixel(x, y);
      p[0] = c & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c >> 16;
    }
  std::string path = testenv::NewTempDir() + "/" + name;
  EXPECT_EQ(codecs::WriteImageFile(codecs::ImageFormat::Png, r.get(), path, codecs::EncodeOptions{},
                                   codecs::CodecJob{}),
            codecs::CodecStatus::Ok);
  return path;
}

bool SchemaInstalled(const char* id) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
  if (schema) g_settings_schema_unref(schema);
  return schema != nullptr;
}

void SetSetting(const char* schema, const char* key, const std::string& value) {
  GSettings* settings = g_settings_new(schema);
  ASSERT_TRUE(g_settings_set_string(settings, key, value.c_str()));
  g_object_unref(settings);
}

std::string FileUri(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string result = uri;
  g_free(uri);
  return result;
}

const char* const kGnome = "org.gnome.desktop.background";

struct Source {
  const char* name;
  const char* schema;
  const char* key;
  bool uri;              // the key holds a URI, else a plain path
  const char* desktop;   // XDG_CURRENT_DESKTOP
  bool preferDark;       // GNOME's colour scheme
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

class WallpaperSource : public ::testing::TestWithParam<Source> {};

// The running desktop's own setting comes first, ahead of a GNOME picture
// that also exists (GNOME's dark picture when the dark scheme is chosen).
TEST_P(WallpaperSource, RunningDesktopSettingComesFirst) {
  const Source& s = GetParam();
  SKIP_UNLESS_AVAILABLE(SchemaInstalled(s.schema), s.schema << " is not installed");
  setenv("XDG_CURRENT_DESKTOP", s.desktop, 1);
  std::string wanted = WriteBands("wanted.png");
  bool decoy = SchemaInstalled(kGnome) && std::string(s.key) != "picture-uri";
  std::string other = decoy ? WriteBands("other.png") : "";
  if (decoy) SetSetting(kGnome, "picture-uri", FileUri(other));
  if (s.preferDark) SetSetting("org.gnome.desktop.interface", "color-scheme", "prefer-dark");
  SetSetting(s.schema, s.key, s.uri ? FileUri(wanted) : wanted);

  std::vector<std::string> found = WallpaperCandidates();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), wanted);
  if (decoy) {
    EXPECT_NE(std::find(found.begin(), found.end(), other), found.end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WallpaperSource,
    ::testing::Values(Source{"Gnome", kGnome, "picture-uri", true, "ubuntu:GNOME", false},
                      Source{"GnomeDark", kGnome, "picture-uri-dark", true, "GNOME", true},
                      Source{"Mate", "org.mate.background", "picture-filename", false, "MATE", false},
                      Source{"Cinnamon", "org.cinnamon.desktop.background", "picture-uri", true,
                             "X-Cinnamon", false}),
    [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

// Setting the wallpaper points the running desktop's key at the file (a URI
// or a path as the key holds it), and reading it back gives the file first.
TEST_P(WallpaperSource, SettingPointsTheDesktopAtTheFile) {
  const Source& s = GetParam();
  SKIP_UNLESS_AVAILABLE(SchemaInstalled(s.schema), s.schema << " is not installed");
  setenv("XDG_CURRENT_DESKTOP", s.desktop, 1);
  if (s.preferDark) SetSetting("org.gnome.desktop.interface", "color-scheme", "prefer-dark");
  const std::string wall = WriteBands("wall paper.bmp");
  ASSERT_TRUE(SetWallpaperFile(wall));
  GSettings* settings = g_settings_new(s.schema);
  gchar* value = g_settings_get_string(settings, s.key);
  EXPECT_EQ(std::string(value), s.uri ? FileUri(wall) : wall);
  g_free(value);
  g_object_unref(settings);
  std::vector<std::string> found = WallpaperCandidates();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), wall);
  EXPECT_FALSE(SetWallpaperFile("relative/wall.bmp"));
}

// On Xfce the image comes from xfconf-query: the listed "last-image"
// properties are asked in turn, each name handed over as one argument (the
// stand-in answers only when the odd name arrives intact).
TEST(WallpaperXfce, AsksXfconfForTheLastImage) {
  std::string wanted = WriteBands("xfce wall.png");
  std::string bin = testenv::NewTempDir();
  const std::string property = "/backdrop/screen0/monitor 1;x/workspace0/last-image";
  std::string script =
      "#!/bin/sh\n"
      "if [ \"$*\" = \"-c xfce4-desktop -l\" ]; then\n"
      "  printf '%s\\n' /backdrop/screen0/monitor0/image-style '" + property + "'\n"
      "elif [ $# -eq 4 ] && [ \"$4\" = '" + property + "' ]; then\n"
      "  printf '%s\\n' '" + wanted + "'\n"
      "else exit 1; fi\n";
  std::string exe = bin + "/xfconf-query";
  ASSERT_TRUE(testenv::WriteFile(exe, std::vector<uint8_t>(script.begin(), script.end())));
  ASSERT_EQ(chmod(exe.c_str(), 0755), 0);
  setenv("PATH", (bin + ":" + g_getenv("PATH")).c_str(), 1);
  setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);

  std::vector<std::string> found = WallpaperCandidates();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), wanted);
}

// Setting on Xfce writes every "last-image" property through xfconf-query,
// the property and the path each passed as one argument.
TEST(WallpaperXfce, SetsEveryLastImage) {
  std::string bin = testenv::NewTempDir();
  const std::string log = bin + "/calls";
  std::string script =
      "#!/bin/sh\n"
      "if [ \"$*\" = \"-c xfce4-desktop -l\" ]; then\n"
      "  printf '%s\\n' /backdrop/screen0/monitor0/image-style '/backdrop/a b/last-image' /backdrop/c/last-image\n"
      "elif [ $# -eq 6 ] && [ \"$5\" = -s ]; then\n"
      "  printf '%s|%s\\n' \"$4\" \"$6\" >> '" + log + "'\n"
      "else exit 1; fi\n";
  std::string exe = bin + "/xfconf-query";
  ASSERT_TRUE(testenv::WriteFile(exe, std::vector<uint8_t>(script.begin(), script.end())));
  ASSERT_EQ(chmod(exe.c_str(), 0755), 0);
  setenv("PATH", (bin + ":" + g_getenv("PATH")).c_str(), 1);
  setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
  const std::string wall = testenv::NewTempDir() + "/my wall.bmp";
  ASSERT_TRUE(SetWallpaperFile(wall));
  std::vector<uint8_t> calls = testenv::ReadFile(log);
  EXPECT_EQ(std::string(calls.begin(), calls.end()),
            "/backdrop/a b/last-image|" + wall + "\n/backdrop/c/last-image|" + wall + "\n");
}

// Settings that name missing files or other places give no candidate, and
// the screen becomes the plain dark fill.
TEST(WallpaperScreen, NothingReadableGivesTheDarkFill) {
  SKIP_UNLESS_AVAILABLE(SchemaInstalled(kGnome), kGnome << " is not installed");
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  SetSetting(kGnome, "picture-uri", FileUri(testenv::TempDir() + "/missing.jpg"));
  SetSetting(kGnome, "picture-uri-dark", "https://example.org/wall.jpg");
  if (SchemaInstalled("org.mate.background")) SetSetting("org.mate.background", "picture-filename", "");
  if (SchemaInstalled("org.cinnamon.desktop.background"))
    SetSetting("org.cinnamon.desktop.background", "picture-uri", "");
  for (const std::string& path : WallpaperCandidates())
    EXPECT_EQ(path.find(testenv::TempDir()), std::string::npos) << path;

  imaging::RasterPtr screen(imaging::NewRGBPic(32, 24));
  if (!WallpaperCandidates().empty()) GTEST_SKIP() << "another desktop setting names a wallpaper";
  EXPECT_FALSE(PaintWallpaperScreen(screen.get()));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(PixelAt(*screen, x, y), 0x010101u * kNoWallpaperGrey) << x << "," << y;
}

// The wallpaper file the settings name, read by its content (a PNG named
// ".jpeg"), fills a raster of the screen's size.
TEST(WallpaperScreen, WallpaperFileFillsTheScreen) {
  SKIP_UNLESS_AVAILABLE(SchemaInstalled(kGnome), kGnome << " is not installed");
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  SetSetting(kGnome, "picture-uri", FileUri(WriteBands("wall.jpeg")));
  imaging::RasterPtr screen(imaging::NewRGBPic(120, 40));
  ASSERT_TRUE(PaintWallpaperScreen(screen.get()));
  EXPECT_EQ(PixelAt(*screen, 2, 20), kRed);
  EXPECT_EQ(PixelAt(*screen, 60, 20), kGreen);
  EXPECT_EQ(PixelAt(*screen, 117, 20), kBlue);
}

// Covering keeps the picture's proportions: a screen narrower than the
// picture shows its middle, a taller one its full width.
TEST(WallpaperScreen, PictureCoversTheScreenCentred) {
  std::string bands = WriteBands("bands.png");
  struct Case {
    int w, h;
    uint32_t left, middle, right;
  } cases[] = {
      {30, 30, kGreen, kGreen, kGreen},  // only the middle band
      {120, 40, kRed, kGreen, kBlue},    // same proportions
      {90, 10, kRed, kGreen, kBlue},     // wider: top and bottom cropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    imaging::RasterPtr screen(imaging::NewRGBPic(c.w, c.h));
    ASSERT_TRUE(PaintPictureScreen(bands, screen.get()));
    EXPECT_EQ(PixelAt(*screen, 1, c.h / 2), c.left);
    EXPECT_EQ(PixelAt(*screen, c.w / 2, c.h / 2), c.middle);
    EXPECT_EQ(PixelAt(*screen, c.w - 2, c.h / 2), c.right);
  }
}

TEST(WallpaperScreen, UndecodableFileLeavesTheScreenAlone) {
  std::string path = testenv::NewTempDir() + "/wall.jpg";
  ASSERT_TRUE(testenv::WriteFile(path, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}));
  imaging::RasterPtr screen(imaging::NewRGBPic(8, 8));
  imaging::RasterPtr rgba(imaging::NewRGBAPic(8, 8));
  EXPECT_FALSE(PaintPictureScreen(path, screen.get()));
  EXPECT_FALSE(PaintPictureScreen(WriteBands("ok.png"), rgba.get()));  // only 24-bit screens
  EXPECT_EQ(PixelAt(*screen, 4, 4), 0u);
}

}  // namespace
}  // namespace platform
