/*
 * Mixes rows for the three non-separable blend modes with the widest vector kernel the processor
 * supports. The kernel source is included twice, each time after definitions of F, I, Any and
 * Mul16 for its vector width. The level detected at start-up sits in one file-wide variable, which
 * MixNonSeparable consults on every call and LimitInstructionSet can change. Builds without SSE2
 * go straight to the portable loop.
 */
#include "imaging/blend_rows.h"

#include <cstring>

#include "imaging/blend_modes.h"
#include "imaging/simd.h"

#if LUMENTA_SSE2
#include <immintrin.h>
#endif

namespace blendrows {

using imaging::kBlendHue;
using imaging::kBlendLuminosity;
using imaging::kBlendSaturation;

// MixNonSeparablePortable is in blend.cpp, beside the per-pixel modes it inlines.

#if LUMENTA_SSE2
namespace sse2 {
typedef float F __attribute__((vector_size(16)));
typedef int32_t I __attribute__((vector_size(16)));
// Tests only the top bit of each lane, so it expects comparison masks.
inline bool Any(I m) { return _mm_movemask_ps(_mm_castsi128_ps(__m128i(m))) != 0; }
// Multiplies 16-bit halves, as SSE2 lacks a 32-bit low multiply; exact for non-negative lanes
// whose product stays below 65536, such as 255 x 255 = 65025.
inline I Mul16(I a, I b) { return I(_mm_mullo_epi16(__m128i(a), __m128i(b))); }
#include "imaging/blend_rows_impl.h"
}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
typedef float F __attribute__((vector_size(32)));
typedef int32_t I __attribute__((vector_size(32)));
inline bool Any(I m) { return _mm256_movemask_ps(_mm256_castsi256_ps(__m256i(m))) != 0; }
inline I Mul16(I a, I b) { return I(_mm256_mullo_epi16(__m256i(a), __m256i(b))); }
#include "imaging/blend_rows_impl.h"
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace {

// Ordered from narrowest to widest, which the range check in LimitInstructionSet relies on.
enum Level { kPortable = -1, kSse2, kAvx2 };

Level Detect() {
  __builtin_cpu_init();  // this may run before the runtime's own start-up code
  return __builtin_cpu_supports("avx2") ? kAvx2 : kSse2;
}
const Level kBest = Detect();
Level level = kBest;

}  // namespace

void MixNonSeparable(int mode, const uint8_t* backdrop, const uint8_t* source, uint8_t* mixed, int n) {
  if (level == kAvx2) avx2::Mix(mode, backdrop, source, mixed, n);
  else if (level == kSse2) sse2::Mix(mode, backdrop, source, mixed, n);
  else MixNonSeparablePortable(mode, backdrop, source, mixed, n);
}

const char* InstructionSet() { return level == kAvx2 ? "AVX2" : level == kSse2 ? "SSE2" : "portable"; }

bool LimitInstructionSet(int maxLevel) {
  // Refusing levels above kBest keeps AVX2 code from running on a processor without it.
  if (maxLevel < kPortable || maxLevel > kBest) return false;
  level = Level(maxLevel);
  return true;
}

#else
void MixNonSeparable(int mode, const uint8_t* backdrop, const uint8_t* source, uint8_t* mixed, int n) {
  MixNonSeparablePortable(mode, backdrop, source, mixed, n);
}

const char* InstructionSet() { return "portable"; }
bool LimitInstructionSet(int maxLevel) { return maxLevel == -1; }
#endif

}  // namespace blendrows
