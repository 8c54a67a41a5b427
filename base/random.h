// The program-wide random generator: state = state * 214013 + 2531011
// (32-bit wrap-around); each draw is (state >> 16) & 32767.
#pragma once

#include <cstdint>

namespace base {

void SeedRandom(uint32_t seed);
int Random();  // 0..32767
uint32_t RandomState();

}  // namespace base
