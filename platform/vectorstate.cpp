/*
 * Issues VZEROUPPER where compiler and processor allow it; in other builds the call does nothing.
 */
#include "vectorstate.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace platform {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

namespace {

// The attribute enables AVX for this function alone, so the caller checks the processor first.
__attribute__((target("avx"))) void zeroUpperHalves() {
    _mm256_zeroupper();
}

} // namespace

void clearUpperVectorHalves() {
    if (__builtin_cpu_supports("avx"))
        zeroUpperHalves();
}

#else

void clearUpperVectorHalves() {}

#endif

} // namespace platform
