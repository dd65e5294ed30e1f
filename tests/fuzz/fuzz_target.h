// One fuzz target: a function over one input that returns 0 and aborts on a broken
// invariant. Built by tests/fuzz/CMakeLists.txt with libFuzzer, TAVIK_FUZZ_TARGET makes the
// function the program's LLVMFuzzerTestOneInput; built into test_fuzz, it registers the
// function by name so that the seed corpus and the saved regressions of every target
// replay as ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzz {

using TargetFn = int (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // the file name under targets/, the folder under corpus/ and regressions/
    TargetFn run;
};

inline std::vector<Target>& registeredTargets() {
    static std::vector<Target> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, TargetFn run) { registeredTargets().push_back({name, run}); }
};

// A broken invariant is a finding: say which, and abort so that libFuzzer keeps the input.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

}  // namespace fuzz

#ifdef TAVIK_LIBFUZZER
#define TAVIK_FUZZ_TARGET(name, fn) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fn(data, size); }
#else
#define TAVIK_FUZZ_TARGET(name, fn) static const ::fuzz::Registration fuzzRegistration_##name(#name, fn);
#endif
