/*
 * Edits INI text as a list of lines, each split into its body and its own line ending, so that
 * untouched lines are written back byte for byte. Reads load the file, find the section's line
 * range and then scan it for the key. Writes go through ProfileBatch, which loads the file when
 * constructed, changes the lines in memory and replaces the file in Commit; the single-value
 * functions are batches of one. Nothing reaches the disk before Commit.
 */
#include "base/profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>

#include "base/atomic_file.h"

namespace base {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// The section name of a header line, or false when the line is no header.
bool headerName(const std::string& body, std::string* name) {
  // Blanks before the bracket are allowed and text after "]" is ignored. Without a "]" the rest of
  // the line is the name, so "[abc" names abc.
  std::string t = trim(body);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  *name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// Key and raw value of a "key=value" line.
bool keyLine(const std::string& body, std::string* key, std::string* value) {
  // Splits at the first "=", so the value may hold more of them: "a=b=c" gives key a and value
  // b=c.
  size_t eq = body.find('=');
  if (eq == std::string::npos) return false;
  *key = trim(body.substr(0, eq));
  if (value) *value = trim(body.substr(eq + 1));
  return true;
}

std::string unquote(const std::string& v) {
  // The length test keeps a lone quote character from being taken as both ends of a pair.
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    return v.substr(1, v.size() - 2);
  return v;
}

// Ends an unterminated line. A body that ends in '\r' needs "\r\n" so that
// reading the text again gives the same body.
void terminate(std::string* end, const std::string& body, const std::string& nl) {
  if (end->empty()) *end = !body.empty() && body.back() == '\r' ? "\r\n" : nl;
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Longest prefix of at most max bytes that does not end inside a UTF-8 sequence.
std::string cutUtf8(const std::string& s, size_t max) {
  if (s.size() <= max) return s;
  // s[n] is the first byte to be dropped; while it is a continuation byte the cut would fall
  // inside a character. For "a" plus a two-byte character and max 2, n steps back from 2 to 1 and
  // leaves "a".
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// Reads the file into text; a missing file is an empty text. False when the
// file exists but cannot be read.
bool loadProfile(const std::string& path, ProfileText* text) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    *text = ProfileText();
    // Only a file that does not exist counts as empty. Any other error makes the load fail, which
    // stops Commit from replacing a file whose contents were not seen.
    return errno == ENOENT;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes, kMaxProfileBytes)) return false;
  *text = ProfileText(std::string(bytes.begin(), bytes.end()));
  return true;
}

}  // namespace

ProfileText::ProfileText(std::string text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    Line line;
    if (nl == std::string::npos) {
      line.body = text.substr(pos);
      pos = text.size();
    } else {
      line.body = text.substr(pos, nl - pos);
      line.end = "\n";
      pos = nl + 1;
    }
    // A '\r' belongs to the ending only if '\n' follows; on an unterminated last line it stays in
    // the body.
    if (!line.end.empty() && !line.body.empty() && line.body.back() == '\r') {
      line.body.pop_back();
      line.end = "\r\n";
    }
    lines_.push_back(std::move(line));
  }
}

bool ProfileText::SectionRange(const std::string& sectionName, size_t* first,
                               size_t* last) const {
  const std::string section = trim(sectionName);
  std::string name;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Only the first section with this name is used; a later one with the same name is not
    // searched even if the key is missing here.
    if (!headerName(lines_[i].body, &name) || !sameName(name, section)) continue;
    size_t j = i + 1;
    while (j < lines_.size() && !headerName(lines_[j].body, &name)) ++j;
    *first = i + 1;
    *last = j;
    return true;
  }
  return false;
}

bool ProfileText::Find(const std::string& section, const std::string& keyName,
                       std::string* value) const {
  const std::string key = trim(keyName);
  size_t first, last;
  if (!SectionRange(section, &first, &last)) return false;
  std::string k, v;
  for (size_t i = first; i < last; ++i) {
    if (keyLine(lines_[i].body, &k, &v) && sameName(k, key)) {
      if (value) *value = unquote(v);
      return true;
    }
  }
  return false;
}

std::string ProfileText::NewLineEnding() const {
  // New lines follow the first terminated line of the file, so a "\r\n" file keeps its style.
  for (const Line& l : lines_)
    if (!l.end.empty()) return l.end;
  return "\n";
}

bool ProfileText::Set(const std::string& sectionName, const std::string& keyName,
                      const std::string& value) {
  const std::string section = trim(sectionName), key = trim(keyName);
  // These checks come before any edit, so a refused write leaves the text untouched. What they
  // refuse would read back as something else: a line break would start a new line, and an "=" in
  // the key would move the split.
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
  if (section.find(']') != std::string::npos || key.find('=') != std::string::npos) return false;
  if (key.empty() || key[0] == '[') return false;
  const std::string nl = NewLineEnding();
  const std::string body = key + "=" + value;
  size_t first, last;
  if (SectionRange(section, &first, &last)) {
    std::string k;
    for (size_t i = first; i < last; ++i) {
      if (keyLine(lines_[i].body, &k, nullptr) && sameName(k, key)) {
        // Only the body changes; the line keeps its own ending, even an empty one.
        lines_[i].body = body;
        return true;
      }
    }
    // After the section's last non-blank line.
    size_t at = last;
    while (at > first && trim(lines_[at - 1].body).empty()) --at;
    // at - 1 is at least the header line, since first is the index after it. The line may be the
    // unterminated end of the file, and without an ending the new key would be joined to it.
    terminate(&lines_[at - 1].end, lines_[at - 1].body, nl);
    lines_.insert(lines_.begin() + static_cast<long>(at), Line{body, nl});
    return true;
  }
  if (!lines_.empty()) {
    terminate(&lines_.back().end, lines_.back().body, nl);
    // Puts a blank line before the new section unless the text already ends with one.
    if (!trim(lines_.back().body).empty()) lines_.push_back(Line{"", nl});
  }
  lines_.push_back(Line{"[" + section + "]", nl});
  lines_.push_back(Line{body, nl});
  return true;
}

std::string ProfileText::Text() const {
  std::string out;
  for (const Line& l : lines_) out += l.body + l.end;
  return out;
}

bool ParseProfileInt(const std::string& text, int* value) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  int64_t n = 0;
  // Digits are still consumed once n is past the int range, but no longer added, so a very long
  // number cannot overflow the 64-bit value. The limit of INT_MAX + 1 lets -2147483648 through
  // exactly; 99999999999 ends up as INT_MAX.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (n <= int64_t(INT_MAX) + 1) n = n * 10 + (text[i] - '0');
  if (negative) n = -n;
  if (n > INT_MAX) n = INT_MAX;
  if (n < INT_MIN) n = INT_MIN;
  *value = static_cast<int>(n);
  return true;
}

std::string ProfileGetString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& fallback, size_t size) {
  ProfileText text;
  std::string value;
  if (!loadProfile(path, &text) || !text.Find(section, key, &value)) value = fallback;
  // A size of 0 is handled apart because size - 1 would wrap round to a huge limit.
  return size == 0 ? std::string() : cutUtf8(value, size - 1);
}

int ProfileGetInt(const std::string& path, const std::string& section, const std::string& key,
                  int fallback) {
  ProfileText text;
  std::string value;
  int n;
  if (!loadProfile(path, &text) || !text.Find(section, key, &value)) return fallback;
  return ParseProfileInt(value, &n) ? n : fallback;
}

bool ProfilePutString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value) {
  ProfileBatch batch(path);
  batch.PutString(section, key, value);
  return batch.Commit();
}

bool ProfilePutInt(const std::string& path, const std::string& section, const std::string& key,
                   int value) {
  return ProfilePutString(path, section, key, std::to_string(value));
}

ProfileBatch::ProfileBatch(std::string path) : path_(std::move(path)) {
  readable_ = loadProfile(path_, &text_);
}

void ProfileBatch::PutString(const std::string& section, const std::string& key,
                             const std::string& value) {
  // A refused write does not stop the batch: the others are still applied and saved, and Commit
  // reports the refusal at the end.
  if (text_.Set(section, key, value))
    changed_ = true;
  else
    failed_ = true;
}

void ProfileBatch::PutInt(const std::string& section, const std::string& key, int value) {
  PutString(section, key, std::to_string(value));
}

bool ProfileBatch::Commit() {
  if (!readable_) return false;
  // With no accepted change the file is not rewritten, nor created if missing.
  if (changed_) {
    std::string out = text_.Text();
    if (!WriteFileAtomic(path_, out.data(), out.size())) return false;
  }
  return !failed_;
}

}  // namespace base
