// Photo-wall layouts from arbitrary bytes: only names of the wall's own form
// come out, and the records written back read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "wall/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<wall::LayoutRecord> records = wall::DecodeLayout(data, size);
  if (records.size() > size / wall::kLayoutRecordBytes) std::abort();
  for (const wall::LayoutRecord& r : records)
    if (!wall::IsWallPhotoName(r.itemName) || !wall::IsWallFileName(r.imageFile, ".dcx")) std::abort();
  const std::vector<uint8_t> bytes = wall::EncodeLayout(records);
  if (wall::DecodeLayout(bytes.data(), bytes.size()) != records) std::abort();
  return 0;
}
