// lumenta-tool info layout.wal: the placed photos, bottom-most first.
#include <cstdio>
#include <vector>

#include "base/atomic_file.h"
#include "tools/info.h"
#include "tools/tool.h"
#include "wall/layout_file.h"

namespace tool {
namespace {

int describe(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!base::ReadWholeFile(path, &bytes, size_t(1) << 24)) return Fail("cannot read " + path);
  if (bytes.size() < wall::kLayoutHeaderBytes || bytes[0] != wall::kLayoutTag || bytes[1] != 0)
    return Fail("not a photo-wall layout: " + path);
  const std::vector<wall::LayoutRecord> records = wall::DecodeLayout(bytes.data(), bytes.size());
  std::printf("{\"type\": \"layout\", \"declared\": %u, \"photos\": [", bytes[2] | bytes[3] << 8);
  for (size_t i = 0; i < records.size(); ++i)
    std::printf("%s\n  {\"image\": \"%s\", \"name\": \"%s\", \"left\": %d, \"top\": %d}", i ? "," : "",
                JsonEscape(records[i].imageFile).c_str(), JsonEscape(records[i].itemName).c_str(),
                records[i].left, records[i].top);
  std::printf("]}\n");
  return kOk;
}

InfoRegistrar reg({".wal", describe});

}  // namespace
}  // namespace tool
