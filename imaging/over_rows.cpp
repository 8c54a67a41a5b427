// Straight-alpha source-over loops, compiled three times: for SSE2 (every
// x86-64), AVX2 and AVX-512, the best chosen once at run time; elsewhere (or
// built with LUMENTA_SCALAR) the pixel-by-pixel form alone. Rows onto 32-bit destinations are
// taken in chunks of 16 pixels. A chunk whose source is wholly transparent
// is skipped, one wholly opaque at full opacity is copied; otherwise a
// wholly opaque destination takes (cs sa + cd (255 - sa)) / 255, a wholly
// transparent one the source colour at alpha sa, and any other chunk the
// general formula with the division by the result alpha done in single
// precision as floor(num * (1 / oa) + 0.001): num / oa (at most 255) is
// either an integer or at least 1/255 below the next one, so any relative
// error under 3.9e-6 gives the integer division. The vector form takes the
// reciprocal estimate with one Newton step (relative error about 3e-7). Every form gives exactly
// the general formula of imaging/pixel.h.
#include "imaging/over_rows.h"

#include <cstring>

#include "imaging/simd.h"

#if LUMENTA_SSE2
#include <immintrin.h>
#endif

namespace overrows {

#if LUMENTA_SSE2
namespace sse2 {
using V = __m128i;
constexpr int kLanes = 4;
inline V Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline V Zero() { return _mm_setzero_si128(); }
inline V Set16(short v) { return _mm_set1_epi16(v); }
inline V Set32(int v) { return _mm_set1_epi32(v); }
inline V And(V a, V b) { return _mm_and_si128(a, b); }
inline V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
inline V Or(V a, V b) { return _mm_or_si128(a, b); }
inline V Add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
inline V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V Srli16_8(V a) { return _mm_srli_epi16(a, 8); }
inline V UnpackLo8(V a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
inline V UnpackHi8(V a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
inline V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }
inline V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
inline V SpreadAlpha(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xFF), 0xFF); }
inline bool AllBytesEqual(V a, V b) { return _mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xFFFF; }
inline V Add32(V a, V b) { return _mm_add_epi32(a, b); }
inline V MulAdd16(V a, V b) { return _mm_madd_epi16(a, b); }
inline V Srli32(V a, int n) { return _mm_srli_epi32(a, n); }
inline V Slli32(V a, int n) { return _mm_slli_epi32(a, n); }
using F = __m128;
inline F ToFloat(V a) { return _mm_cvtepi32_ps(a); }
inline V Truncate(F a) { return _mm_cvttps_epi32(a); }
inline F SetF(float v) { return _mm_set1_ps(v); }
inline F MulF(F a, F b) { return _mm_mul_ps(a, b); }
inline F AddF(F a, F b) { return _mm_add_ps(a, b); }
inline F SubF(F a, F b) { return _mm_sub_ps(a, b); }
inline F RcpF(F a) { return _mm_rcp_ps(a); }
#include "imaging/over_rows_impl.h"
}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
using V = __m256i;
constexpr int kLanes = 8;
inline V Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
inline V Zero() { return _mm256_setzero_si256(); }
inline V Set16(short v) { return _mm256_set1_epi16(v); }
inline V Set32(int v) { return _mm256_set1_epi32(v); }
inline V And(V a, V b) { return _mm256_and_si256(a, b); }
inline V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
inline V Or(V a, V b) { return _mm256_or_si256(a, b); }
inline V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
inline V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
inline V Srli16_8(V a) { return _mm256_srli_epi16(a, 8); }
// Unpack and pack work within each 128-bit half, so they undo each other.
inline V UnpackLo8(V a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
inline V UnpackHi8(V a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
inline V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
inline V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
inline V SpreadAlpha(V a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xFF), 0xFF); }
inline bool AllBytesEqual(V a, V b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b)) == -1; }
inline V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
inline V MulAdd16(V a, V b) { return _mm256_madd_epi16(a, b); }
inline V Srli32(V a, int n) { return _mm256_srli_epi32(a, n); }
inline V Slli32(V a, int n) { return _mm256_slli_epi32(a, n); }
using F = __m256;
inline F ToFloat(V a) { return _mm256_cvtepi32_ps(a); }
inline V Truncate(F a) { return _mm256_cvttps_epi32(a); }
inline F SetF(float v) { return _mm256_set1_ps(v); }
inline F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
inline F AddF(F a, F b) { return _mm256_add_ps(a, b); }
inline F SubF(F a, F b) { return _mm256_sub_ps(a, b); }
inline F RcpF(F a) { return _mm256_rcp_ps(a); }
#define LUMENTA_NARROW_SSSE3 1
#include "imaging/over_rows_impl.h"
#undef LUMENTA_NARROW_SSSE3
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
// GCC 12's AVX-512 headers start some results from an undefined register.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
namespace avx512 {
using V = __m512i;
constexpr int kLanes = 16;
inline V Load(const uint8_t* p) { return _mm512_loadu_si512(p); }
inline void Store(uint8_t* p, V v) { _mm512_storeu_si512(p, v); }
inline V Zero() { return _mm512_setzero_si512(); }
inline V Set16(short v) { return _mm512_set1_epi16(v); }
inline V Set32(int v) { return _mm512_set1_epi32(v); }
inline V And(V a, V b) { return _mm512_and_si512(a, b); }
inline V AndNot(V a, V b) { return _mm512_andnot_si512(a, b); }
inline V Or(V a, V b) { return _mm512_or_si512(a, b); }
inline V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
inline V Mul16(V a, V b) { return _mm512_mullo_epi16(a, b); }
inline V Srli16_8(V a) { return _mm512_srli_epi16(a, 8); }
// Unpack and pack work within each 128-bit quarter, so they undo each other.
inline V UnpackLo8(V a) { return _mm512_unpacklo_epi8(a, _mm512_setzero_si512()); }
inline V UnpackHi8(V a) { return _mm512_unpackhi_epi8(a, _mm512_setzero_si512()); }
inline V PackUs16(V a, V b) { return _mm512_packus_epi16(a, b); }
inline V CmpEq32(V a, V b) { return _mm512_maskz_set1_epi32(_mm512_cmpeq_epi32_mask(a, b), -1); }
inline V SpreadAlpha(V a) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(a, 0xFF), 0xFF); }
inline bool AllBytesEqual(V a, V b) { return _mm512_cmpeq_epi8_mask(a, b) == ~__mmask64(0); }
inline V Add32(V a, V b) { return _mm512_add_epi32(a, b); }
inline V MulAdd16(V a, V b) { return _mm512_madd_epi16(a, b); }
inline V Srli32(V a, int n) { return _mm512_srli_epi32(a, unsigned(n)); }
inline V Slli32(V a, int n) { return _mm512_slli_epi32(a, unsigned(n)); }
using F = __m512;
inline F ToFloat(V a) { return _mm512_cvtepi32_ps(a); }
inline V Truncate(F a) { return _mm512_cvttps_epi32(a); }
inline F SetF(float v) { return _mm512_set1_ps(v); }
inline F MulF(F a, F b) { return _mm512_mul_ps(a, b); }
inline F AddF(F a, F b) { return _mm512_add_ps(a, b); }
inline F SubF(F a, F b) { return _mm512_sub_ps(a, b); }
inline F RcpF(F a) { return _mm512_rcp14_ps(a); }
#define LUMENTA_NARROW_SSSE3 1
#include "imaging/over_rows_impl.h"
#undef LUMENTA_NARROW_SSSE3
}  // namespace avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

namespace {

enum Level { kSse2, kAvx2, kAvx512 };

Level Detect() {
  __builtin_cpu_init();  // this may run before the runtime's own start-up code
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return kAvx512;
  return __builtin_cpu_supports("avx2") ? kAvx2 : kSse2;
}
const Level kBest = Detect();
Level level = kBest;

}  // namespace

#define LUMENTA_DISPATCH(call)  \
  switch (level) {              \
    case kAvx512: avx512::call; break; \
    case kAvx2: avx2::call; break;     \
    default: sse2::call; break;        \
  }

const char* InstructionSet() { return level == kAvx512 ? "AVX-512" : level == kAvx2 ? "AVX2" : "SSE2"; }

bool LimitInstructionSet(int maxLevel) {
  if (maxLevel < kSse2 || maxLevel > kBest) return false;
  level = Level(maxLevel);
  return true;
}

#else
// The general formula pixel by pixel.
namespace portable {
#define LUMENTA_OVER_PORTABLE 1
#include "imaging/over_rows_impl.h"
#undef LUMENTA_OVER_PORTABLE
}  // namespace portable

#define LUMENTA_DISPATCH(call) portable::call;

const char* InstructionSet() { return "portable"; }
bool LimitInstructionSet(int maxLevel) { return maxLevel == 0; }
#endif

void Over32to32(uint8_t* d, const uint8_t* s, int n, int op) { LUMENTA_DISPATCH(Over32to32(d, s, n, op)) }
void Over40to32(uint8_t* d, const uint8_t* s, int n, int op) { LUMENTA_DISPATCH(Over40to32(d, s, n, op)) }
void Over32to24(uint8_t* d, const uint8_t* s, int n, int op) { LUMENTA_DISPATCH(Over32to24(d, s, n, op)) }
void Over40to24(uint8_t* d, const uint8_t* s, int n, int op) { LUMENTA_DISPATCH(Over40to24(d, s, n, op)) }
void Mask32(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r) {
  LUMENTA_DISPATCH(MaskTo32(d, cover, n, op, b, g, r))
}
void Mask24(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r) {
  LUMENTA_DISPATCH(MaskTo24(d, cover, n, op, b, g, r))
}

}  // namespace overrows
