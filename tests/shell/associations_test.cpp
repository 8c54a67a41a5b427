/*
 * Checks how file types are registered for the user: a MIME package and a desktop entry are
 * written under XDG_DATA_HOME. An existing MIME package, the user's or the installation's, makes
 * RegisterFileTypes write nothing and return false. The tests share those files and the
 * environment within a process, so they delete the user's package before a step that depends on
 * its absence.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "base/paths.h"
#include "shell/associations.h"
#include "tests/support/testenv.h"

namespace {

std::string Read(const std::string& path) {
  auto bytes = testenv::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string ClassIdOf(const std::string& entry) {
  size_t at = entry.find("X-Lumenta-ClassId=");
  if (at == std::string::npos) return "";
  // 18 is the length of "X-Lumenta-ClassId=".
  size_t start = at + 18;
  return entry.substr(start, entry.find('\n', start) - start);
}

TEST(Associations, ClassIdHasNoLeadingZeros) {
  shell::Guid g;
  g.data1 = 0x0000ABCD;
  g.data2 = 0x0001;
  g.data3 = 0xF00F;
  const uint8_t tail[8] = {0x00, 0x0A, 0xFF, 0x10, 0x01, 0x00, 0xBC, 0x07};
  for (int i = 0; i < 8; ++i) g.data4[i] = tail[i];
  // Every group and every tail byte is printed without padding: 00 0A becomes "0A", and FF 10 01
  // 00 BC 07 becomes "FF1010BC7".
  EXPECT_EQ(shell::FormatClassId(g), "{ABCD-1-F00F-0A-FF1010BC7}");
}

TEST(Associations, FirstRunWritesSecondRunNothingRemovalWritesAgain) {
  shell::AssociationPaths p = shell::UserAssociationPaths();
  ASSERT_EQ(p.mimePackage.rfind(std::getenv("XDG_DATA_HOME"), 0), 0u);
  EXPECT_TRUE(shell::RegisterFileTypes("/opt/lumenta/bin/lumenta"));
  const std::string mime = Read(p.mimePackage);
  const std::string entry = Read(p.desktopEntry);
  for (const char* glob : {"*.sfm", "*.sfd", "*.tvd"})
    EXPECT_NE(mime.find(glob), std::string::npos) << glob;
  EXPECT_NE(entry.find("Exec=\"/opt/lumenta/bin/lumenta\" %f\n"), std::string::npos) << entry;
  const std::string first = ClassIdOf(entry);
  ASSERT_FALSE(first.empty());

  // The package from the first run is still there, so even a different program path changes
  // nothing.
  EXPECT_FALSE(shell::RegisterFileTypes("/elsewhere/lumenta"));
  EXPECT_EQ(Read(p.desktopEntry), entry);

  // Removing the package alone is enough: the desktop entry left behind is rewritten with the new
  // path and a new class id.
  ASSERT_EQ(::unlink(p.mimePackage.c_str()), 0);
  EXPECT_TRUE(shell::RegisterFileTypes("/elsewhere/lumenta"));
  EXPECT_TRUE(base::FileExists(p.mimePackage));
  const std::string again = Read(p.desktopEntry);
  EXPECT_NE(again.find("/elsewhere/lumenta"), std::string::npos);
  EXPECT_NE(ClassIdOf(again), first);
}

TEST(Associations, AnInstallationWithItsOwnMimePackageWritesNoUserFiles) {
  // An installed prefix: <prefix>/share/lumenta beside <prefix>/share/mime.
  const std::string prefix = testenv::NewTempDir(), share = testenv::ShareDir();
  ASSERT_TRUE(base::MakeFolders(prefix + "/share/lumenta") && base::MakeFolders(prefix + "/share/mime/packages"));
  setenv("LUMENTA_SHARE_DIR", (prefix + "/share/lumenta").c_str(), 1);
  EXPECT_EQ(shell::SystemMimePackage(), prefix + "/share/mime/packages/lumenta.xml");
  ::unlink(shell::UserAssociationPaths().mimePackage.c_str());
  EXPECT_TRUE(shell::RegisterFileTypes("/opt/x/bin/lumenta"));  // not installed: the user's files
  // Removed so that only the installed package can explain the refusal below.
  ASSERT_EQ(::unlink(shell::UserAssociationPaths().mimePackage.c_str()), 0);
  const std::string mime = shell::MimePackageText();
  ASSERT_TRUE(testenv::WriteFile(shell::SystemMimePackage(), std::vector<uint8_t>(mime.begin(), mime.end())));
  EXPECT_FALSE(shell::RegisterFileTypes("/opt/x/bin/lumenta"));
  EXPECT_FALSE(base::FileExists(shell::UserAssociationPaths().mimePackage));
  // Puts back the share folder saved at the top, for tests that run later in this process.
  setenv("LUMENTA_SHARE_DIR", share.c_str(), 1);
}

TEST(Associations, ExecLineQuotesHostilePathsAndRefusesLineBreaks) {
  // $, backquote, quote and backslash cannot reach a shell or split the argument.
  std::string entry = shell::DesktopEntryText("/tmp/a \"b\" $HOME `x` \\y", "{1-2-3-45-6789AB}");
  // Escaping happens twice, once for the quoted argument and once for the desktop entry's string
  // value. A quote ends up behind two backslashes, and a single backslash becomes four.
  EXPECT_NE(entry.find("Exec=\"/tmp/a \\\\\"b\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\y\" %f\n"),
            std::string::npos)
      << entry;
  // A line break would start a second Exec line, so the whole text is refused.
  EXPECT_TRUE(shell::DesktopEntryText("/tmp/a\nExec=evil", "{1}").empty());
  ::unlink(shell::UserAssociationPaths().mimePackage.c_str());
  EXPECT_FALSE(shell::RegisterFileTypes("/tmp/a\nb"));
  EXPECT_FALSE(base::FileExists(shell::UserAssociationPaths().mimePackage));
}

}  // namespace
