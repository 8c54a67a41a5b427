// Removal by the install manifest on scratch prefixes: what is listed goes,
// user files and foreign folders stay, hostile lines touch nothing outside.
#include "uninstall/removal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/testenv.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because an ofstream creates only the file itself. The stream
// is a temporary, closed at the end of the statement, so the text is on disk before the next step
// looks for it. An existing file is overwritten.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every entry below root, relative, folders ending in "/".
std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> out;
  // Without this check the iterator's constructor would throw for a missing root. An empty set
  // lets a comparison fail with a readable difference instead.
  if (!fs::exists(root)) return out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), root).string();
    // is_directory() follows links, so the second condition keeps a link to a folder from being
    // reported as a folder.
    bool folder = it->is_directory() && !it->is_symlink();
    if (it->is_symlink()) it.disable_recursion_pending();
    out.insert(folder ? rel + "/" : rel);
  }
  return out;
}

// Puts the header and the end line around the given lines, so the result is a complete manifest
// whatever the lines say. Damaged texts are therefore spelled out by hand or made by appending to
// this result.
std::string Manifest(const std::vector<std::string>& lines) {
  std::string text = "# Lumenta install manifest\n";
  for (const std::string& l : lines) text += l + "\n";
  return text + "# end\n";
}

// Each test works in its own temporary root. The folder outside is a sibling of prefix, so a line
// that climbs one level reaches real files there. SetUp does not create prefix itself, so a test
// that needs it must write into it first.
class Removal : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testenv::NewTempDir();
    prefix = root + "/prefix";
    outside = root + "/outside";
    Write(outside + "/keep.txt", "not ours");
  }
  // Files and manifest lines are separate lists so that the two can disagree: a test can list
  // something that was never installed, or name paths beyond the prefix.
  void Install(const std::vector<std::string>& files, const std::vector<std::string>& manifestLines) {
    for (const std::string& f : files) Write(prefix + "/" + f, "installed");
    Write(prefix + "/" + uninstall::kManifest, Manifest(manifestLines));
  }
  std::string root, prefix, outside;
};

TEST(Manifest, ParsesFilesAndFoldersAndRefusesDamage) {
  uninstall::Manifest m;
  // The trailing slash alone makes a line a folder and is stripped from the stored name. "./"
  // becomes ".", the prefix itself. The note and the blank line produce no entry.
  ASSERT_TRUE(uninstall::ParseManifest(Manifest({"bin/a", "share/x/", "# note", "", "./"}), &m));
  EXPECT_EQ(m.files, (std::vector<std::string>{"bin/a"}));
  EXPECT_EQ(m.folders, (std::vector<std::string>{"share/x", "."}));

  // The end line must be present, complete with its newline, and last, which tells a cut-off
  // manifest from a short one. The explicit length 7 keeps the NUL and the letter after it; a
  // plain C string would end after "bin/a".
  const struct {
    const char* what;
    std::string text;
  } damaged[] = {
      {"empty", ""},
      {"no header", "bin/a\n# end\n"},
      {"truncated (no end line)", "# Lumenta install manifest\nbin/a\n"},
      {"cut inside a line", "# Lumenta install manifest\nbin/a\n# end"},
      {"lines after the end", Manifest({"bin/a"}) + "bin/b\n"},
      {"NUL byte", Manifest({std::string("bin/a\0b", 7)})},
      {"CR line ends", "# Lumenta install manifest\r\nbin/a\r\n# end\r\n"},
  };
  for (const auto& d : damaged) EXPECT_FALSE(uninstall::ParseManifest(d.text, &m)) << d.what;
}

TEST_F(Removal, RemovesListedFilesThenEmptyCreatedFoldersKeepsUserFilesAndForeignFolders) {
  // share/applications existed before (with a foreign entry); bin/ existed empty.
  Write(prefix + "/share/applications/other.desktop", "foreign");
  // bin/ and share/applications/ are not among the listed folders, so they must survive, bin/ even
  // though it ends up empty.
  fs::create_directories(prefix + "/bin");
  // "lib/" is listed before "lib/lumenta/", yet both must go. Removing folders in the order listed
  // would find lib/ still occupied, so the deeper one has to be removed first.
  Install({"bin/lumenta", "lib/lumenta/lumenta-uninstall", "share/lumenta/res/a.img",
           "share/lumenta/frame/cat/f.sfm", "share/applications/lumenta.desktop"},
          {"bin/lumenta", "lib/lumenta/lumenta-uninstall", "share/lumenta/res/a.img",
           "share/lumenta/frame/cat/f.sfm", "share/applications/lumenta.desktop",
           "bin/lumenta-tool",  // listed but already gone
           "lib/", "lib/lumenta/", "share/lumenta/", "share/"});
  // This one unlisted file must hold frame/, share/lumenta/ and share/ in place, although the last
  // two are listed.
  Write(prefix + "/share/lumenta/frame/mine.sfm", "the user's own");
  // Neither of these folders is listed, but they hold no files and lie below the listed
  // share/lumenta/, so the expected tree has them gone.
  fs::create_directories(prefix + "/share/lumenta/empty/deeper");

  uninstall::Report r = uninstall::RemoveInstallation(prefix);
  ASSERT_TRUE(r.manifestRead) << r.problem;
  EXPECT_TRUE(r.refused.empty());
  EXPECT_TRUE(r.failed.empty());
  // Folders and the listed file that was already gone do not count as removed.
  EXPECT_EQ(r.removed.size(), 6u);  // five files and the manifest
  EXPECT_EQ(Tree(prefix), (std::set<std::string>{"bin/", "share/", "share/applications/",
                                                 "share/applications/other.desktop", "share/lumenta/",
                                                 "share/lumenta/frame/", "share/lumenta/frame/mine.sfm"}));
  EXPECT_EQ(Tree(outside), (std::set<std::string>{"keep.txt"}));
}

TEST_F(Removal, APrefixTheInstallationCreatedGoesWhenNothingElseIsInIt) {
  // "./" comes first in the list, but the prefix can only go after everything in it, the manifest
  // included, has been removed.
  Install({"bin/lumenta", "share/lumenta/strings.txt"},
          {"bin/lumenta", "share/lumenta/strings.txt", "./", "bin/", "share/", "share/lumenta/"});
  uninstall::Report r = uninstall::RemoveInstallation(prefix);
  ASSERT_TRUE(r.manifestRead);
  EXPECT_FALSE(fs::exists(prefix));
  EXPECT_TRUE(fs::exists(outside + "/keep.txt"));
}

TEST_F(Removal, HostileLinesRemoveNothingOutside) {
  Write(outside + "/sub/secret.txt", "not ours");
  // create_symlink does not create parent folders, so this one has to exist before the link is
  // placed in it.
  fs::create_directories(prefix + "/share/lumenta");
  fs::create_symlink(outside, prefix + "/share/lumenta/link");       // a folder link
  fs::create_symlink(outside + "/keep.txt", prefix + "/bin-link");   // a file link, listed
  const std::string rel = fs::relative(outside, prefix).string();     // "../outside"
  // Only ok.txt is installed. The targets outside really exist, so a line wrongly followed would
  // show up as a missing entry in the tree check. The line with "share/lumenta/../../" begins with
  // ordinary names, so looking only for a leading ".." would not catch it.
  Install({"share/lumenta/ok.txt"},
          {outside + "/keep.txt",                  // absolute, outside
           prefix + "/share/lumenta/ok.txt",       // absolute, inside: accepted
           rel + "/keep.txt",                      // climbs out
           "share/lumenta/../../" + rel + "/sub/secret.txt",
           "share/lumenta/link/keep.txt",          // through the folder link
           "share/lumenta/link/sub/secret.txt",
           "share/lumenta/link/sub/",              // a folder through the link
           "share/lumenta/link/",                  // the link as a folder
           "bin-link",                             // the link itself: removed as a link
           "share/lumenta"});                      // a folder listed as a file
  uninstall::Report r = uninstall::RemoveInstallation(prefix);
  ASSERT_TRUE(r.manifestRead);
  EXPECT_EQ(Tree(outside), (std::set<std::string>{"keep.txt", "sub/", "sub/secret.txt"}));
  EXPECT_FALSE(fs::exists(prefix + "/share/lumenta/ok.txt"));
  // is_symlink looks at the link itself, whereas exists would follow it to its target. With
  // keep.txt still present above, this shows that the link went and the target stayed.
  EXPECT_FALSE(fs::is_symlink(prefix + "/bin-link"));
  EXPECT_TRUE(fs::is_symlink(prefix + "/share/lumenta/link"));  // listed only as a folder
  std::string refused;
  for (const std::string& line : r.refused) refused += line + "\n";
  // Ten lines less the two accepted ones, the absolute path inside the prefix and bin-link, leave
  // eight.
  EXPECT_EQ(r.refused.size(), 8u) << refused;
}

TEST_F(Removal, MissingOrDamagedManifestRemovesNothing) {
  Write(prefix + "/bin/lumenta", "installed");
  uninstall::Report r = uninstall::RemoveInstallation(prefix);
  EXPECT_FALSE(r.manifestRead);
  EXPECT_NE(r.problem.find("missing"), std::string::npos);

  // The listed file exists and its line is intact; only the end line is missing. That alone must
  // stop the removal, since lines may have been lost.
  Write(prefix + "/" + uninstall::kManifest, "# Lumenta install manifest\nbin/lumenta\n");  // cut short
  r = uninstall::RemoveInstallation(prefix);
  EXPECT_FALSE(r.manifestRead);
  EXPECT_NE(r.problem.find("damaged"), std::string::npos);
  EXPECT_TRUE(fs::exists(prefix + "/bin/lumenta"));
  EXPECT_TRUE(fs::exists(prefix + "/" + uninstall::kManifest));

  EXPECT_FALSE(uninstall::RemoveInstallation("relative/prefix").manifestRead);
}

TEST(UninstallerPlace, PrefixOnlyFromTheInstalledLayout) {
  // The prefix is what precedes the folders lib/lumenta. At the root it is "/", because an empty
  // result means that the layout did not match. The xlib case requires a whole folder name to
  // match, not just the end of one.
  const struct {
    const char* exe;
    const char* prefix;
  } cases[] = {
      {"/usr/local/lib/lumenta/lumenta-uninstall", "/usr/local"},
      {"/opt/x/lib/lumenta/lumenta-uninstall", "/opt/x"},
      {"/lib/lumenta/lumenta-uninstall", "/"},
      {"/home/u/build/bin/lumenta-uninstall", ""},
      {"/home/u/Downloads/lumenta-uninstall", ""},
      {"/usr/xlib/lumenta/lumenta-uninstall", ""},
      {"lumenta-uninstall", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(uninstall::PrefixOfUninstaller(c.exe), c.prefix) << c.exe;
}

TEST(PackageOwnership, AsksThePackageDatabase) {
  // On a system with dpkg this program belongs to a package itself, so it serves as the owned
  // example. Elsewhere there is no database to ask, and the test is skipped.
  if (access("/usr/bin/dpkg-query", X_OK) != 0) GTEST_SKIP() << "no dpkg";
  EXPECT_TRUE(uninstall::OwnedByPackage("/usr/bin/dpkg-query"));
  const std::string mine = testenv::NewTempDir() + "/file";
  Write(mine, "x");
  EXPECT_FALSE(uninstall::OwnedByPackage(mine));
}

}  // namespace
