// Invariant checks for fuzz harnesses: a broken invariant aborts, so the fuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace k7::fuzz {

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace k7::fuzz

// The condition's text goes into the report, hence a macro.
#define K7_FUZZ_CHECK(condition) ((condition) ? (void)0 : ::k7::fuzz::Broken(#condition, __FILE__, __LINE__))
