/*
 * Exercises the INI reader and writer through real files: each test puts exact bytes on disk,
 * calls the ProfileGet and ProfilePut functions by path, and compares values or the whole file
 * afterwards. Reading is lenient and falls back to the caller's default, while writing must leave
 * the lines it does not own as they were. No handle is kept between calls, so a value put is
 * checked by a fresh get.
 */
#include "base/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/testenv.h"

namespace {

void putText(const std::string& path, const std::string& text) {
  testenv::WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

TEST(Profile, ReadsIgnoringCaseBlanksAndQuotes) {
  std::string path = testenv::NewTempDir() + "/a.ini";
  putText(path,
          "; comment\r\n"
          "stray=1\r\n"
          "[ Orvane ]\r\n"
          "  Sound On = 7 \r\n"
          "name=\"  quoted  \"\r\n"
          "num=12abc\r\n"
          "neg=-40\r\n"
          "bad=abc\r\n"
          "big=99999999999\r\n"
          "[orvane]\r\n"
          "later=1\r\n");
  // The default of -5 occurs nowhere in the file, so it marks a key that was not found or holds no
  // number. "stray" stands before any section and "later" in a second section of the same name,
  // which is not searched. Digits are read up to the first other character, and too large a number
  // stops at the int maximum.
  struct Case {
    const char* key;
    int intValue;
  } ints[] = {{"SOUND ON", 7}, {"num", 12}, {"neg", -40}, {"bad", -5},
              {"big", 2147483647}, {"missing", -5}, {"stray", -5}, {"later", -5}};
  for (const auto& c : ints)
    EXPECT_EQ(base::ProfileGetInt(path, "ORVANE", c.key, -5), c.intValue) << c.key;
  EXPECT_EQ(base::ProfileGetString(path, "orvane", "NAME", "x"), "  quoted  ");
  EXPECT_EQ(base::ProfileGetString(path, "Other", "name", "dflt"), "dflt");
  EXPECT_EQ(base::ProfileGetString(path + ".none", "Orvane", "name", "dflt"), "dflt");
  EXPECT_EQ(base::ProfileGetString(path, "Orvane", "name", "x", 5), "  qu");  // size - 1 bytes
}

TEST(Profile, WriteKeepsEverythingElseAndReadsBackAtOnce) {
  std::string path = testenv::NewTempDir() + "/a.ini";
  // The last line has no line end on purpose: adding "y" must first finish "x=1", or both would
  // run together.
  const std::string before =
      "; keep me\r\n"
      "[Orvane]\r\n"
      "SOUND ON=1\r\n"
      "odd line without equals\r\n"
      "\r\n"
      "[Other]\r\n"
      "x=1";
  putText(path, before);
  ASSERT_TRUE(base::ProfilePutInt(path, "orvane", "sound on", 0));
  EXPECT_EQ(base::ProfileGetInt(path, "Orvane", "SOUND ON", 9), 0);
  ASSERT_TRUE(base::ProfilePutString(path, "Orvane", "HINT ON", "1"));
  ASSERT_TRUE(base::ProfilePutString(path, "Other", "y", "2"));
  ASSERT_TRUE(base::ProfilePutString(path, "New", "k", "v"));
  // The replaced line takes the caller's spelling of the key, while the section header keeps its
  // own. A new key goes in before the blank line that closes its section, and added lines use the
  // file's CRLF.
  EXPECT_EQ(testenv::ReadText(path),
            "; keep me\r\n"
            "[Orvane]\r\n"
            "sound on=0\r\n"
            "odd line without equals\r\n"
            "HINT ON=1\r\n"
            "\r\n"
            "[Other]\r\n"
            "x=1\r\n"
            "y=2\r\n"
            "\r\n"
            "[New]\r\n"
            "k=v\r\n");
}

TEST(Profile, CreatesFileAndRefusesLineBreaks) {
  std::string dir = testenv::NewTempDir();
  std::string path = dir + "/new.ini";
  ASSERT_TRUE(base::ProfilePutString(path, "S", "k", "v"));
  EXPECT_EQ(testenv::ReadText(path), "[S]\nk=v\n");
  // A value must not be able to add lines (keys) of its own.
  EXPECT_FALSE(base::ProfilePutString(path, "S", "k", "a\nevil=1"));
  // A bracket would end the header early, and an equals sign in a key would read back as key "k"
  // with value "j=v".
  EXPECT_FALSE(base::ProfilePutString(path, "S]x", "k", "v"));
  EXPECT_FALSE(base::ProfilePutString(path, "S", "k=j", "v"));
  EXPECT_EQ(testenv::ReadText(path), "[S]\nk=v\n");
  // A file that exists but cannot be read is never replaced.
  EXPECT_FALSE(base::ProfilePutString(dir, "S", "k", "v"));
}

TEST(Profile, GarbageGivesDefaults) {
  std::string path = testenv::NewTempDir() + "/g.ini";
  std::string junk(100000, 'x');
  // The explicit length of 17 is needed because the text starts with a NUL, where the plain
  // constructor would stop.
  junk += std::string("\0\xff\xfe[Orv\n=\n[]\n\x01=\x02\n", 17);
  putText(path, junk);
  EXPECT_EQ(base::ProfileGetInt(path, "Orvane", "SOUND ON", 1), 1);
  EXPECT_EQ(base::ProfileGetString(path, "Orvane", "", "d"), "d");
  ASSERT_TRUE(base::ProfilePutInt(path, "Orvane", "SOUND ON", 0));
  EXPECT_EQ(base::ProfileGetInt(path, "Orvane", "SOUND ON", 1), 0);
  // The new section is appended, so every junk byte before it must survive.
  EXPECT_EQ(testenv::ReadText(path).substr(0, junk.size()), junk);
}
