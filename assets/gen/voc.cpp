/*
 * Encodes float samples as a Creative Voice file in memory and writes the result to disk. WriteVoc
 * calls EnsureParent first and stops if that fails. Otherwise it hands BuildVoc's finished buffer
 * to base::WriteFileAtomic.
 */
#include "assets/gen/voc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/gen/canvas.h"
#include "base/atomic_file.h"

namespace assets {

namespace {

void PutU24(std::vector<uint8_t>* out, size_t v) {
  for (int i = 0; i < 3; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> BuildVoc(const std::vector<float>& samples) {
  static const char kSignature[] = "Creative Voice File\x1A";
  std::vector<uint8_t> out(kSignature, kSignature + 20);
  const uint16_t version = 0x010A, check = static_cast<uint16_t>(~version + 0x1234);
  const uint16_t header[3] = {26, version, check};
  for (uint16_t v : header) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  // The length field has 24 bits and the first block's length includes two codec bytes, so a block
  // takes at most 16777213 samples.
  constexpr size_t kMaxChunk = 0xFFFFFF - 2;
  size_t done = 0;
  // The body runs once even without samples, giving a first block of length 2.
  do {
    const size_t n = std::min(kMaxChunk, samples.size() - done);
    if (done == 0) {
      out.push_back(1);
      PutU24(&out, n + 2);
      out.push_back(static_cast<uint8_t>(kVocDivisor));
      out.push_back(0);
    } else {
      out.push_back(2);
      PutU24(&out, n);
    }
    for (size_t i = 0; i < n; ++i) {
      const float s = std::clamp(samples[done + i], -1.0f, 1.0f);
      // Maps -1 to 1, 0 to 128 and 1 to 255.
      out.push_back(static_cast<uint8_t>(std::lround(128 + s * 127)));
    }
    done += n;
  } while (done < samples.size());
  out.push_back(0);
  return out;
}

bool WriteVoc(const std::string& path, const std::vector<float>& samples) {
  return EnsureParent(path) && base::WriteFileAtomic(path, BuildVoc(samples));
}

}  // namespace assets
