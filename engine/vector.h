// Whether the engine uses its SSE2 paths. Building with LIRENZA_NO_VECTOR leaves only the plain
// C++ paths, so that they are built and tested on x86-64 too.
#pragma once

#if defined(__SSE2__) && !defined(LIRENZA_NO_VECTOR)
#define LIRENZA_SSE2 1
#include <emmintrin.h>
#endif
