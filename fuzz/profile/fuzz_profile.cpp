// Settings files from arbitrary bytes: lookups, and writes that must read
// back at once while keeping the rest of the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  base::ProfileText profile(text);
  if (profile.Text() != text) std::abort();  // reading changes nothing
  std::string value;
  int n;
  if (profile.Find("Orvane", "SOUND ON", &value)) base::ParseProfileInt(value, &n);
  // A section and key named by the first line of the input.
  std::string first = text.substr(0, text.find('\n'));
  std::string section = first.substr(0, first.size() / 2), key = first.substr(first.size() / 2);
  for (const auto& [s, k] : {std::pair<std::string, std::string>{"Orvane", "WinRect"},
                             {section, key}}) {
    if (!profile.Set(s, k, "10,20,810,620")) continue;
    if (!profile.Find(s, k, &value) || value != "10,20,810,620") std::abort();
    base::ProfileText reread(profile.Text());
    if (!reread.Find(s, k, &value) || value != "10,20,810,620") std::abort();
  }
  return 0;
}
