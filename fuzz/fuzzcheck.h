// What a fuzz target does when the code under test breaks one of its promises: it says which one
// and stops, so that libFuzzer keeps the input as a crash (and the corpus replay test fails).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void require(bool promiseKept, std::string_view promise) {
    if (promiseKept)
        return;
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()),
                 promise.data());
    std::abort();
}
