// Recent-file lists from arbitrary bytes: records, menu texts, and the
// records written back, which read back to the same list and the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<base::RecentFile> files = base::ParseRecentFiles(data, size);
  if (files.size() > base::kMaxRecentFiles) std::abort();
  for (const auto& e : base::RecentMenuEntries(files, "/home/user"))
    if (e.command < 9000 || e.command > 9005) std::abort();
  const std::vector<uint8_t> bytes = base::EncodeRecentFiles(files);
  const std::vector<base::RecentFile> again = base::ParseRecentFiles(bytes.data(), bytes.size());
  if (again.size() > files.size() || base::EncodeRecentFiles(again) != bytes) std::abort();
  return 0;
}
