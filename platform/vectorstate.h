// The state of the processor's wide vector registers. Code that leaves the upper halves of the
// AVX registers in use (Qt's widgets do, on some processors) makes every later switch between SSE
// and AVX instructions cost a few hundred cycles on many x86 processors. A long loop that switches
// on every step (reading a long activity list: the C library copies each name with AVX, the
// program converts each number with SSE) clears them first.
#pragma once

namespace platform {

// Marks the upper halves of the AVX registers as unused (VZEROUPPER), where the processor has
// them; nothing elsewhere.
void clearUpperVectorHalves();

} // namespace platform
