// What the processor a build is made for decides, and what must not differ between the builds:
// the i386 build is a 32-bit program with the 80-bit extended real, and every build computes
// in 64-bit doubles rounded at every step.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// BRENNWERK_TARGET_PROCESSOR is the processor CMake builds for: the toolchain's for a cross
// build, else the machine's.
bool isI386(std::string_view processor) {
    for (const std::string_view name : {"i386", "i486", "i586", "i686", "x86"}) {
        if (processor == name)
            return true;
    }
    return false;
}

TEST(BuildTarget, PointersHaveTheWidthOfTheTargetProcessor) {
    const std::string_view processor = BRENNWERK_TARGET_PROCESSOR;
    EXPECT_EQ(sizeof(void*) * CHAR_BIT, isI386(processor) ? 32u : 64u) << processor;
}

// The i386 number field keeps its value in the x87 80-bit format with a 64-bit mantissa; gcc
// gives long double that format on every x86 system, Windows included.
TEST(BuildTarget, LongDoubleIsTheExtendedReal) {
    EXPECT_EQ(std::numeric_limits<long double>::digits, 64);
    EXPECT_EQ(std::numeric_limits<long double>::max_exponent, 16384);
    const volatile long double tenth = 0.1L; // volatile: computed when the test runs
    EXPECT_NE(static_cast<long double>(static_cast<double>(tenth)), tenth);
}

// The i386 build does its double arithmetic in SSE2 registers like x86-64. In the x87 unit an
// intermediate result would keep 80 bits: x * 10 / 10 would not overflow, and a sum could be
// rounded twice.
TEST(BuildTarget, DoublesAreRoundedToDoubleAfterEveryStep) {
    EXPECT_EQ(FLT_EVAL_METHOD, 0);
    const volatile double big = 1e308;
    EXPECT_TRUE(std::isinf(big * 10 / 10));
    // 1 + 2^-53 + 2^-64 rounds up to 1 + 2^-52 in one step; via 80 bits it rounds to 1 + 2^-53
    // first and then, a tie to even, down to 1.
    const volatile double one = 1;
    const volatile double small = 0x1p-53 + 0x1p-64;
    EXPECT_EQ(one + small, 1 + 0x1p-52);
}

} // namespace
