// Private-profile (INI) files: "[section]" headers and "key=value" lines.
// Sections and keys match without regard to ASCII case; the first match
// wins. A write keeps every other line, comment and the order of the file,
// and creates the file, section and key when missing. Files are replaced
// atomically. There is no cache: every call reads the file again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace base {

// The text of one profile file, edited in memory.
class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string text);

  // The value of section/key (surrounding blanks and one pair of matching
  // quotes removed); false when the key is absent.
  bool Find(const std::string& section, const std::string& key, std::string* value) const;
  // Replaces the key's line, or adds the key at the end of its section, or
  // adds the section at the end of the text.
  // False (and nothing changed) when a name or the value holds a line
  // break, the section a "]", or the key a "=", a leading "[" or nothing.
  // Names are matched and written without surrounding blanks.
  bool Set(const std::string& section, const std::string& key, const std::string& value);
  std::string Text() const;

 private:
  struct Line {
    std::string body;  // without the line ending
    std::string end;   // "\n", "\r\n" or "" for an unterminated last line
  };
  // Index range [first, last) of the lines of a section; false when absent.
  bool SectionRange(const std::string& section, size_t* first, size_t* last) const;
  std::string NewLineEnding() const;

  std::vector<Line> lines_;
};

// Profile files larger than this are treated as unreadable.
constexpr size_t kMaxProfileBytes = size_t(4) << 20;

// String read; the default when the file or key is absent. At most
// size - 1 bytes are returned (cut at a UTF-8 character boundary).
std::string ProfileGetString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& fallback,
                             size_t size = 260);
// The leading decimal number of the value (blanks, optional sign, digits;
// clamped to int); the default when absent or not numeric.
int ProfileGetInt(const std::string& path, const std::string& section, const std::string& key,
                  int fallback);
// False when the file exists but cannot be read, or cannot be replaced.
bool ProfilePutString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value);
bool ProfilePutInt(const std::string& path, const std::string& section, const std::string& key,
                   int value);

// Several writes to one file with one read and one atomic replacement; the
// result equals the same writes made one by one.
class ProfileBatch {
 public:
  explicit ProfileBatch(std::string path);
  void PutString(const std::string& section, const std::string& key, const std::string& value);
  void PutInt(const std::string& section, const std::string& key, int value);
  // Writes the accepted changes; false when the file could not be read or
  // replaced, or a write was refused (see ProfileText::Set).
  bool Commit();

 private:
  std::string path_;
  ProfileText text_;
  bool readable_ = false;
  bool failed_ = false;
  bool changed_ = false;
};

// Parses the leading decimal number of text; false when there is none.
bool ParseProfileInt(const std::string& text, int* value);

}  // namespace base
