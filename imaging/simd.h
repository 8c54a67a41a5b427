// Whether the hand-written x86 vector kernels are compiled: on processors
// with SSE2 (every x86-64), unless the build asks for the portable loops
// (LUMENTA_SCALAR, the CMake option of that name). Every kernel has a
// portable loop that gives the same bytes, used on other processors.
#pragma once

#if defined(__SSE2__) && !defined(LUMENTA_SCALAR)
#define LUMENTA_SSE2 1
#include <emmintrin.h>
#else
#define LUMENTA_SSE2 0
#endif
