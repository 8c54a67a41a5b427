// Straight-alpha source-over loops, compiled twice: for SSE2 (every x86-64)
// and for AVX2, chosen once at run time. Rows onto 32-bit destinations are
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

#include <immintrin.h>

#include <cstring>

namespace overrows {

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

namespace {
const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
bool kAvx2 = kHaveAvx2;
}

void Over32to32(uint8_t* d, const uint8_t* s, int n, int op) {
  kAvx2 ? avx2::Over32to32(d, s, n, op) : sse2::Over32to32(d, s, n, op);
}
void Over40to32(uint8_t* d, const uint8_t* s, int n, int op) {
  kAvx2 ? avx2::Over40to32(d, s, n, op) : sse2::Over40to32(d, s, n, op);
}
void Over32to24(uint8_t* d, const uint8_t* s, int n, int op) {
  kAvx2 ? avx2::Over32to24(d, s, n, op) : sse2::Over32to24(d, s, n, op);
}
void Over40to24(uint8_t* d, const uint8_t* s, int n, int op) {
  kAvx2 ? avx2::Over40to24(d, s, n, op) : sse2::Over40to24(d, s, n, op);
}
void Mask32(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r) {
  kAvx2 ? avx2::MaskTo32(d, cover, n, op, b, g, r) : sse2::MaskTo32(d, cover, n, op, b, g, r);
}
void Mask24(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r) {
  kAvx2 ? avx2::MaskTo24(d, cover, n, op, b, g, r) : sse2::MaskTo24(d, cover, n, op, b, g, r);
}

bool UsingAvx2() { return kAvx2; }
void AllowAvx2(bool allow) { kAvx2 = allow && kHaveAvx2; }

}  // namespace overrows
