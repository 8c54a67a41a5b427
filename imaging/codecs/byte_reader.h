// Bounds-checked little-endian reading of a file held in memory, and
// appending bytes to an encoded file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/little_endian.h"
#include "imaging/codecs/codec_job.h"

namespace codecs {

// A cursor over bytes it does not own, which must outlive it. pos_ stays at or below size_, so
// left() cannot wrap. Moves and reads check first, and a failed one leaves the position and the
// output untouched.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t size() const { return size_; }
  size_t pos() const { return pos_; }
  size_t left() const { return size_ - pos_; }
  bool Seek(size_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
  }
  // Comparing n with left() avoids the overflow pos_ + n could have: at 10 of 16, Skip(6) reaches
  // the end and Skip(7) fails.
  bool Skip(size_t n) { return n <= left() ? (pos_ += n, true) : false; }
  bool U8(uint8_t* v) {
    if (left() < 1) return false;
    *v = data_[pos_++];
    return true;
  }
  bool U16(uint16_t* v) {
    if (left() < 2) return false;
    *v = base::GetLe16(data_ + pos_);
    pos_ += 2;
    return true;
  }
  bool Bytes(void* out, size_t n) {
    if (left() < n) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  const uint8_t* Here() const { return data_ + pos_; }
  // Unchecked, like Here(): the caller must know that the bytes it reads lie inside the block.
  const uint8_t* At(size_t pos) const { return data_ + pos; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

inline void PutU8(ByteBuffer* b, uint8_t v) { b->push_back(v); }
inline void PutBytes(ByteBuffer* b, const void* p, size_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(p);
  b->insert(b->end(), s, s + n);
}

}  // namespace codecs
