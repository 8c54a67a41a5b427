// The install rules: a DESTDIR installation into a scratch prefix inside the
// build tree runs from there (and from wherever it is moved), its manifest
// lists every installed file, and the uninstaller's removal leaves only what
// is not the installation's. The Debian package carries the same files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/testenv.h"
#include "uninstall/removal.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuild = LUMENTA_BUILD_TREE;

std::string Read(const fs::path& p) {
  auto bytes = testenv::ReadFile(p.string());
  return std::string(bytes.begin(), bytes.end());
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Files (and links) below root, relative; with folders (ending in "/") when asked.
std::set<std::string> Tree(const fs::path& root, bool folders = false) {
  std::set<std::string> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    if (it->is_directory() && !it->is_symlink()) {
      if (folders) out.insert(rel + "/");
    } else {
      out.insert(rel);
    }
  }
  return out;
}

// The manifest's file lines (not folders, not comments).
std::set<std::string> ManifestFiles(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#' && l.back() != '/') out.insert(l);
  return out;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A scratch folder inside the build tree, removed at the end.
class ScratchPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(kBuild + "/install-test");
    std::string templ = kBuild + "/install-test/XXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    destdir = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(destdir, ec);
  }
  // Installs for the final prefix into DESTDIR; prefix is where it landed.
  void Install(const std::string& final) {
    prefix = destdir + final;
    std::string out;
    ASSERT_EQ(testenv::Run("DESTDIR=" + Quote(destdir) + " cmake --install " + Quote(kBuild) +
                               " --prefix " + final, &out), 0)
        << out;
  }
  std::string destdir, prefix;
};

TEST_F(ScratchPrefix, InstalledProgramsRunFromTheirPrefixWhereverItIsAndTheManifestListsEveryFile) {
  Install("/usr/local");
  for (const char* f : {"bin/lumenta", "bin/lumenta-tool", "lib/lumenta/lumenta-uninstall",
                        "share/lumenta/strings.txt", "share/lumenta/paper/canvas.brh",
                        "share/applications/lumenta.desktop", "share/mime/packages/lumenta.xml",
                        "share/icons/hicolor/256x256/apps/lumenta.png",
                        "share/icons/hicolor/16x16/apps/lumenta.png", "share/man/man1/lumenta-tool.1.gz",
                        "share/man/man1/lumenta.1.gz", "share/doc/lumenta/copyright"})
    EXPECT_TRUE(fs::is_regular_file(prefix + "/" + f)) << f;
  std::set<std::string> installed = Tree(prefix);
  installed.erase(uninstall::kManifest);
  EXPECT_EQ(ManifestFiles(Read(prefix + "/" + uninstall::kManifest)), installed);
  // In /usr/local the shared folders (bin, share/applications ...) are never
  // the installation's, even when this installation made them.
  uninstall::Manifest parsed;
  EXPECT_TRUE(uninstall::ParseManifest(Read(prefix + "/" + uninstall::kManifest), &parsed));
  EXPECT_EQ(std::set<std::string>(parsed.folders.begin(), parsed.folders.end()),
            (std::set<std::string>{"share/lumenta", "lib/lumenta", "share/doc/lumenta"}));

  const std::string entry = Read(prefix + "/share/applications/lumenta.desktop");
  EXPECT_NE(entry.find("Exec=\"/usr/local/bin/lumenta\" %f\n"), std::string::npos) << entry;
  if (testenv::HaveTool("desktop-file-validate")) {
    std::string out;
    EXPECT_EQ(testenv::Run("desktop-file-validate " + Quote(prefix + "/share/applications/lumenta.desktop"), &out), 0)
        << out;
  }

  // Without LUMENTA_SHARE_DIR the programs find share/lumenta beside bin/.
  const std::string work = testenv::NewTempDir();
  const std::string env = "env -u LUMENTA_SHARE_DIR ";
  std::string out;
  ASSERT_EQ(testenv::Run(env + Quote(prefix + "/bin/lumenta-tool") + " --version", &out), 0) << out;
  EXPECT_EQ(out, "lumenta-tool " LUMENTA_VERSION "\n");
  ASSERT_EQ(testenv::Run("/usr/bin/convert -size 320x240 gradient:'#d08040-#305070' " + work + "/photo.png"), 0);
  const std::string frame = "/share/lumenta/frame/浪漫风格/redhearts.sfm";
  const std::string job = " frame " + work + "/photo.png --frame ";
  ASSERT_EQ(testenv::Run(env + Quote(prefix + "/bin/lumenta-tool") + job + Quote(prefix + frame) + " -o " +
                             work + "/installed.png", &out), 0) << out;
  ASSERT_EQ(testenv::Run(testenv::BinDir() + "/lumenta-tool" + job + Quote(testenv::ShareDir() + frame.substr(14)) +
                             " -o " + work + "/built.png", &out), 0) << out;
  EXPECT_EQ(testenv::ReadFile(work + "/installed.png"), testenv::ReadFile(work + "/built.png"));

  // The canvas texture comes from the resource folder: moved, it still works.
  const std::string moved = destdir + "/elsewhere";
  fs::rename(prefix, moved);
  EXPECT_EQ(testenv::Run(env + Quote(moved + "/bin/lumenta-tool") + " filter canvas " + work + "/photo.png " +
                             work + "/canvas.png", &out), 0) << out;
  fs::rename(moved + "/share/lumenta/paper", moved + "/share/lumenta/paper-gone");
  EXPECT_EQ(testenv::Run(env + Quote(moved + "/bin/lumenta-tool") + " filter canvas " + work + "/photo.png " +
                             work + "/canvas2.png", &out), 1) << out;
}

TEST_F(ScratchPrefix, RemovalLeavesOnlyForeignFoldersAndUserFiles) {
  // Before: a foreign desktop entry, an empty man folder of someone else's.
  const std::string at = destdir + "/opt/lumenta";
  Write(at + "/share/applications/other.desktop", "[Desktop Entry]\n");
  fs::create_directories(at + "/share/man/man1");
  Install("/opt/lumenta");
  // An earlier version's file that the present one no longer installs.
  const std::string manifest = prefix + "/" + uninstall::kManifest;
  std::string text = Read(manifest);
  Write(manifest, text.insert(text.find('\n') + 1, "share/lumenta/res/retired.img\n"));
  Write(prefix + "/share/lumenta/res/retired.img", "old");
  // A reinstallation keeps the record of the folders the first one made, and
  // of the earlier files.
  Install("/opt/lumenta");
  EXPECT_NE(Read(manifest).find("\nshare/lumenta/res/retired.img\n"), std::string::npos);
  Write(prefix + "/share/lumenta/frame/mine/photo-frame.sfm", "the user's own frame");
  Write(prefix + "/bin/other-tool", "foreign");

  uninstall::Report r = uninstall::RemoveInstallation(prefix);
  ASSERT_TRUE(r.manifestRead) << r.problem;
  EXPECT_TRUE(r.refused.empty());
  EXPECT_TRUE(r.failed.empty());
  EXPECT_EQ(Tree(destdir, true),
            (std::set<std::string>{"opt/", "opt/lumenta/", "opt/lumenta/bin/", "opt/lumenta/bin/other-tool",
                                   "opt/lumenta/share/", "opt/lumenta/share/applications/",
                                   "opt/lumenta/share/applications/other.desktop", "opt/lumenta/share/man/",
                                   "opt/lumenta/share/man/man1/", "opt/lumenta/share/lumenta/",
                                   "opt/lumenta/share/lumenta/frame/", "opt/lumenta/share/lumenta/frame/mine/",
                                   "opt/lumenta/share/lumenta/frame/mine/photo-frame.sfm"}));

  // Without the foreign and the user's files, nothing of the prefix remains.
  fs::remove_all(destdir + "/opt");
  Install("/opt/lumenta");
  ASSERT_TRUE(uninstall::RemoveInstallation(prefix).manifestRead);
  EXPECT_EQ(Tree(destdir, true), (std::set<std::string>{"opt/"}));
}

TEST_F(ScratchPrefix, DebianPackageCarriesTheInstallationAndPassesLintian) {
  if (!testenv::HaveTool("cpack") || !testenv::HaveTool("dpkg-deb") || !testenv::HaveTool("dpkg-shlibdeps")) {
    if (getenv("LUMENTA_REQUIRE_TOOLS")) FAIL() << "cpack or dpkg-dev missing";
    GTEST_SKIP() << "cpack or dpkg-dev missing";
  }
  std::string out;
  ASSERT_EQ(testenv::Run("cpack -G DEB --config " + Quote(kBuild + "/CPackConfig.cmake") + " -B " + Quote(destdir), &out), 0)
      << out;
  const std::string deb = destdir + "/lumenta_" LUMENTA_VERSION "_amd64.deb";
  ASSERT_TRUE(fs::exists(deb)) << out;

  ASSERT_EQ(testenv::Run("dpkg-deb --info " + Quote(deb), &out), 0) << out;
  for (const char* field : {"Package: lumenta\n", "Version: " LUMENTA_VERSION "\n", "Section: graphics\n",
                            "Architecture: amd64\n"})
    EXPECT_NE(out.find(field), std::string::npos) << field << out;
  for (const char* dep : {"libc6", "libgtk-3-0", "libjpeg62-turbo", "libpng16-16", "libtiff6", "libgif7",
                          "libsdl2-mixer-2.0-0", "libstdc++6"})
    EXPECT_NE(out.find(dep), std::string::npos) << dep;

  // The package's files are exactly those its manifest lists (plus the manifest).
  ASSERT_EQ(testenv::Run("dpkg-deb --contents " + Quote(deb) + " | awk '$1 !~ /^d/ {print $6}'", &out), 0);
  std::set<std::string> contents;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("./usr/", 0) == 0) contents.insert(l.substr(6));
  std::string manifest;
  ASSERT_EQ(testenv::Run("dpkg-deb --fsys-tarfile " + Quote(deb) + " | tar -xO ./usr/" + uninstall::kManifest,
                         &manifest), 0) << manifest;
  std::set<std::string> listed = ManifestFiles(manifest);
  listed.insert(uninstall::kManifest);
  EXPECT_EQ(contents, listed);
  EXPECT_TRUE(contents.count("bin/lumenta") && contents.count("lib/lumenta/lumenta-uninstall") &&
              contents.count("share/lumenta/strings.txt") && contents.count("share/applications/lumenta.desktop"));
  EXPECT_NE(manifest.find("\nshare/lumenta/frame/"), std::string::npos);

  if (!testenv::HaveTool("lintian")) {
    if (getenv("LUMENTA_REQUIRE_TOOLS")) FAIL() << "lintian missing";
    GTEST_SKIP() << "lintian missing";
  }
  testenv::Run("lintian --no-tag-display-limit " + Quote(deb), &out);
  std::istringstream tags(out);
  for (std::string l; std::getline(tags, l);) EXPECT_NE(l.rfind("E: ", 0), 0u) << l;
}

}  // namespace
