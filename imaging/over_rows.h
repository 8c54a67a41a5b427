// Row kernels of straight-alpha source-over for the hot kinds. Each gives
// exactly pix::Over / pix::OverOpaque for every pixel; on x86-64 they are
// compiled for SSE2, AVX2 and AVX-512 and the best one is chosen at run time.
#pragma once

#include <cstdint>

namespace overrows {

// n pixels of 32-bit s over 32-bit d, source alpha scaled by op/255.
void Over32to32(uint8_t* d, const uint8_t* s, int n, int op);
// n pixels of 32-bit s over 24-bit d.
void Over32to24(uint8_t* d, const uint8_t* s, int n, int op);
// The same with a 40-bit source (alpha min(A1, A2)).
void Over40to32(uint8_t* d, const uint8_t* s, int n, int op);
void Over40to24(uint8_t* d, const uint8_t* s, int n, int op);
// n pixels of the colour (b, g, r) at per-pixel alpha cover[i] x op / 255
// over 32-bit d resp. 24-bit d (effect masks).
void Mask32(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r);
void Mask24(uint8_t* d, const uint8_t* cover, int n, int op, int b, int g, int r);

// The instruction set in use: "SSE2", "AVX2", "AVX-512" or "portable" (the
// pixel-by-pixel form, on other processors or built with LUMENTA_SCALAR).
const char* InstructionSet();
// Uses at most instruction set 0 (SSE2), 1 (AVX2) or 2 (AVX-512); false
// when this processor lacks it. For tests that check every form; call only
// while no raster work runs on other threads.
bool LimitInstructionSet(int maxLevel);

}  // namespace overrows
