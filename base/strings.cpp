/*
 * Parses numbered texts and serves them from one process-wide map. The first lookup loads the
 * resource file, while LoadStringTable can put another file in its place at any time. Both paths
 * parse into a local map and swap it in on success, so a malformed file never leaves a partly
 * filled table. One mutex covers the map and the flag that says a load was tried.
 */
#include "base/strings.h"

#include <mutex>
#include <vector>

#include "base/atomic_file.h"
#include "base/paths.h"

namespace base {

namespace {

constexpr size_t kMaxTableBytes = size_t(4) << 20;

std::mutex tableMutex;
std::map<int, std::string> table;
bool tableTried = false;

// Here n is the number of continuation bytes. E2 82 AC has n = 2 and builds cp as 2, 130, 8364
// (U+20AC).
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || (n == 1 && c < 0xC2) || (n > 0 && i + n >= s.size())) return false;
    uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    // Refuses overlong forms, values above U+10FFFF and surrogates; two-byte overlongs were
    // already stopped by the 0xC2 test.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char e = s[i + 1];
      if (e == 'n' || e == 't' || e == '\\') {
        out += e == 'n' ? '\n' : e == 't' ? '\t' : '\\';
        // Skips the escaped character, so two backslashes followed by n give a backslash and an n,
        // not a new line.
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

bool ParseId(const std::string& s, int* id) {
  // Five digits keep v at 99999 or less, so it cannot overflow. Leading zeros count towards the
  // five: "00042" is 42, "000042" is refused.
  if (s.empty() || s.size() > 5) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 65535) return false;
  *id = v;
  return true;
}

// Loads the resource folder's table once; later calls see the same result.
void EnsureLoaded() {
  // The caller must hold tableMutex. The flag is set before reading, so a missing or malformed
  // file is not read again on each lookup.
  if (tableTried) return;
  tableTried = true;
  std::vector<uint8_t> bytes;
  std::map<int, std::string> parsed;
  std::string error;
  if (ReadWholeFile(ResourcePath("strings.txt"), &bytes, kMaxTableBytes) &&
      ParseStringTable(std::string(bytes.begin(), bytes.end()), &parsed, &error))
    table.swap(parsed);
}

}  // namespace

bool ParseStringTable(const std::string& text, std::map<int, std::string>* out,
                      std::string* error) {
  std::map<int, std::string> result;
  size_t pos = 0;
  int lineNo = 0;
  auto fail = [&](const char* why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // Without a final newline, end is text.size(), so pos passes it and the loop stops.
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return fail("no tab after the number");
    int id = 0;
    if (!ParseId(line.substr(0, tab), &id)) return fail("bad number");
    std::string value = line.substr(tab + 1);
    if (!ValidUtf8(value)) return fail("text is not UTF-8");
    if (!result.emplace(id, Unescape(value)).second) return fail("number appears twice");
  }
  // Reached only when every line parsed; on failure *out keeps its contents.
  out->swap(result);
  return true;
}

bool LoadStringTable(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::map<int, std::string> parsed;
  std::string error;
  if (!ReadWholeFile(path, &bytes, kMaxTableBytes) ||
      !ParseStringTable(std::string(bytes.begin(), bytes.end()), &parsed, &error))
    return false;
  // Reading and parsing are done before the lock, so lookups do not wait for them.
  std::lock_guard<std::mutex> lock(tableMutex);
  table.swap(parsed);
  // Keeps a first lookup from loading the resource file over this table.
  tableTried = true;
  return true;
}

std::string LoadString(int id) {
  std::lock_guard<std::mutex> lock(tableMutex);
  EnsureLoaded();
  auto it = table.find(id);
  // Returns a copy, since a later swap could free the stored string once the lock is released.
  return it == table.end() ? std::string() : it->second;
}

bool HasString(int id) {
  std::lock_guard<std::mutex> lock(tableMutex);
  EnsureLoaded();
  return table.count(id) > 0;
}

}  // namespace base
