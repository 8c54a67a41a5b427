/*
 * Each draw advances one shared state, so equal seeds repeat the sequence; seed 1 gives 41 first.
 */
#include "base/random.h"

namespace base {

static uint32_t state = 1;

void SeedRandom(uint32_t seed) { state = seed; }

int Random() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 32767u);
}

uint32_t RandomState() { return state; }

}  // namespace base
