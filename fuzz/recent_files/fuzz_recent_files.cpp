// Recent-file lists from arbitrary bytes: records, menu texts, and the
// records written back.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<base::RecentFile> files = base::ParseRecentFiles(data, size);
  if (files.size() > base::kMaxRecentFiles) std::abort();
  for (const auto& e : base::RecentMenuEntries(files, "/home/user"))
    if (e.command < 9000 || e.command > 9005) std::abort();
  std::vector<uint8_t> bytes = base::EncodeRecentFiles(files);
  std::vector<base::RecentFile> again = base::ParseRecentFiles(bytes.data(), bytes.size());
  size_t kept = 0;
  // Only entries whose folder and name are both under 260 bytes are expected back. kept counts
  // them and so is the index of the matching reread record, in unchanged order.
  for (const auto& f : files)
    if (f.folder.size() < 260 && f.name.size() < 260) {
      if (kept >= again.size() || again[kept].folder != f.folder || again[kept].name != f.name)
        std::abort();
      ++kept;
    }
  // Catches surplus records, which the loop alone would not notice.
  if (kept != again.size()) std::abort();
  return 0;
}
