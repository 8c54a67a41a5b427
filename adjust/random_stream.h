// Positions in the program-wide random sequence (base/random.h), so that
// rows of a generator-driven effect can run on several threads and still
// take exactly the draws they would take one after another.
#pragma once

#include <cstdint>

namespace adjust {

// The generator's state after n draws starting from state.
uint32_t SkipRandom(uint32_t state, uint64_t n);

// A private copy of the generator from a given state; same draws as
// base::Random().
class RandomStream {
 public:
  explicit RandomStream(uint32_t state) : state_(state) {}
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 32767u);
  }
  // rand x k / 32767 in integers, in that order.
  int Scaled(int k) { return static_cast<int>(int64_t(Next()) * k / 32767); }
  uint32_t state() const { return state_; }

 private:
  uint32_t state_;
};

}  // namespace adjust
