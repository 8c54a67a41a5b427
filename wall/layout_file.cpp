/*
 * Stores where photos lie on a wall as a small binary file in the wall's folder, and looks after
 * the names of the files beside it. ReadLayout and WriteLayout wrap DecodeLayout and EncodeLayout,
 * which must agree on each byte offset. Only names of a few hex digits and a fixed ending are
 * accepted from a layout or deleted, and FreshPhotoName produces names of the same form.
 */
#include "wall/layout_file.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "base/paths.h"
#include "base/random.h"

namespace wall {
namespace {

// The zero-terminated name of a 20-byte field; empty when it has no terminator.
std::string FieldName(const uint8_t* field) {
  const void* end = std::memchr(field, 0, kLayoutNameBytes);
  // An empty name fails IsWallFileName later, so DecodeLayout drops the record.
  if (!end) return "";
  return std::string(reinterpret_cast<const char*>(field), static_cast<const uint8_t*>(end) - field);
}

void PutName(std::vector<uint8_t>* out, const std::string& name) {
  uint8_t field[kLayoutNameBytes] = {};
  // Longer names are cut so that a zero remains at the end, without which FieldName would give
  // nothing back.
  std::memcpy(field, name.data(), std::min(name.size(), kLayoutNameBytes - 1));
  out->insert(out->end(), field, field + kLayoutNameBytes);
}

}  // namespace

bool IsWallFileName(const std::string& name, const char* ending) {
  const size_t endingSize = std::strlen(ending);
  // One to four digits before the ending: 3F.fft passes, 12345.fft does not. As only hex digits
  // are allowed there, the name cannot hold a slash and lead out of its folder.
  if (name.size() <= endingSize || name.size() > endingSize + 4) return false;
  if (name.compare(name.size() - endingSize, endingSize, ending) != 0) return false;
  return std::all_of(name.begin(), name.end() - static_cast<long>(endingSize),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool IsWallPhotoName(const std::string& name) { return IsWallFileName(name, ".fft"); }

std::string ImageNameFor(const std::string& photoName) {
  if (photoName.size() < 4) return "";
  return photoName.substr(0, photoName.size() - 4) + ".dcx";
}

std::vector<LayoutRecord> DecodeLayout(const uint8_t* data, size_t size) {
  std::vector<LayoutRecord> records;
  if (size < kLayoutHeaderBytes || base::GetLe16(data) != kLayoutTag) return records;
  const size_t count = base::GetLe16(data + 2);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kLayoutHeaderBytes + i * kLayoutRecordBytes;
    // A count larger than the data can fill ends here, and the complete records before it are
    // kept.
    if (at + kLayoutRecordBytes > size) break;
    const uint8_t* r = data + at;
    // Filled by position, so the order of LayoutRecord's members matters as much as the offsets:
    // two names, then left at 40 and top at 44.
    LayoutRecord record{FieldName(r), FieldName(r + kLayoutNameBytes),
                        static_cast<int32_t>(base::GetLe32(r + 40)),
                        static_cast<int32_t>(base::GetLe32(r + 44))};
    if (IsWallPhotoName(record.itemName) && IsWallFileName(record.imageFile, ".dcx"))
      records.push_back(record);
  }
  return records;
}

std::vector<uint8_t> EncodeLayout(const std::vector<LayoutRecord>& records) {
  std::vector<uint8_t> out;
  // The count field has 16 bits, so records past 65,535 are left out.
  const size_t count = std::min<size_t>(records.size(), 0xFFFF);
  base::PutLe16(&out, kLayoutTag);
  base::PutLe16(&out, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    PutName(&out, records[i].imageFile);
    PutName(&out, records[i].itemName);
    base::PutLe32(&out, static_cast<uint32_t>(records[i].left));
    base::PutLe32(&out, static_cast<uint32_t>(records[i].top));
    // DecodeLayout does not read this value, but it takes up its place in the record's length.
    base::PutLe32(&out, 0);
  }
  return out;
}

std::vector<LayoutRecord> ReadLayout(const std::string& folder) {
  std::vector<uint8_t> bytes;
  const size_t most = kLayoutHeaderBytes + 0xFFFF * kLayoutRecordBytes;
  // A file that cannot be read gives the same empty result as one without records.
  if (!base::ReadWholeFile(base::JoinPath(folder, kLayoutFileName), &bytes, most)) return {};
  return DecodeLayout(bytes.data(), bytes.size());
}

bool WriteLayout(const std::string& folder, const std::vector<LayoutRecord>& records) {
  const std::string path = base::JoinPath(folder, kLayoutFileName);
  // No records means no file, and one that was already absent counts as success.
  if (records.empty()) return std::remove(path.c_str()) == 0 || !base::FileExists(path);
  if (!base::MakeFolders(folder)) return false;
  return base::WriteFileAtomic(path, EncodeLayout(records));
}

void RemoveOrphanedFiles(const std::string& folder, const std::vector<LayoutRecord>& stored,
                         const std::vector<std::string>& onWall) {
  for (const LayoutRecord& r : stored) {
    if (std::find(onWall.begin(), onWall.end(), r.itemName) != onWall.end()) continue;
    // The names are checked again because stored need not come from DecodeLayout, and a name with
    // a path in it would reach beyond the folder.
    if (IsWallFileName(r.imageFile, ".dcx")) unlink(base::JoinPath(folder, r.imageFile).c_str());
    if (IsWallPhotoName(r.itemName)) unlink(base::JoinPath(folder, r.itemName).c_str());
  }
}

std::string FreshPhotoName(const std::string& folder, const std::vector<std::string>& taken) {
  // Start at a random number so that two programs rarely try the same names.
  const unsigned start = static_cast<unsigned>(base::Random());
  for (unsigned i = 0; i < 0x10000; ++i) {
    char digits[8];
    // The number wraps within 16 bits, so FFFF is followed by 0 and each value is tried once.
    // Without padding it has one to four digits, as IsWallFileName requires.
    std::snprintf(digits, sizeof digits, "%X", (start + i) & 0xFFFF);
    const std::string name = std::string(digits) + ".fft";
    if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
    if (base::FileExists(base::JoinPath(folder, name))) continue;
    // The image shares the photo's digits, so both names have to be free.
    if (base::FileExists(base::JoinPath(folder, ImageNameFor(name)))) continue;
    // Nothing is created here, so the name is not reserved until the caller writes the file or
    // adds it to taken.
    return name;
  }
  return "";
}

}  // namespace wall
