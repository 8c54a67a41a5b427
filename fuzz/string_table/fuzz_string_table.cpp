// String tables from arbitrary bytes: a table is either refused with a
// message or every entry it yields has a number in range and no more text
// than the input held.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "base/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<int, std::string> table;
  std::string error;
  if (!base::ParseStringTable(text, &table, &error)) {
    if (error.empty() || !table.empty()) std::abort();
    return 0;
  }
  for (const auto& [id, value] : table)
    if (id < 0 || id > 65535 || value.size() > size) std::abort();
  return 0;
}
