#include "adjust/random_stream.h"

namespace adjust {

// Composes the affine step s -> a s + c with itself by squaring.
uint32_t SkipRandom(uint32_t state, uint64_t n) {
  uint32_t a = 214013u, c = 2531011u;  // one step
  uint32_t accA = 1, accC = 0;         // identity
  for (; n; n >>= 1) {
    if (n & 1) {
      accA = accA * a;
      accC = accC * a + c;
    }
    c = c * a + c;
    a = a * a;
  }
  return accA * state + accC;
}

}  // namespace adjust
