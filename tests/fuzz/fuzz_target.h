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
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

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

// A new scratch directory for the targets whose code under test reads or writes files,
// removed when the process ends. It lies in /dev/shm where that can be written, so that
// the files written for every input never reach a disk (on a disk, the writes, truncations
// and fsyncs of each input cost more than the code under test); otherwise in TMPDIR or /tmp.
inline std::string makeScratchDirectory(const char* tag) {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK | X_OK) != 0) {
        const char* tmp = std::getenv("TMPDIR");
        base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string name = base + "/tavik-fuzz-" + tag + "-XXXXXX";
    if (!::mkdtemp(name.data())) finding("no scratch directory");
    static std::vector<std::string>* made = [] {
        static std::vector<std::string> dirs;
        std::atexit([] {
            for (const std::string& d : dirs) {
                std::error_code ec;
                std::filesystem::remove_all(d, ec);
            }
        });
        return &dirs;
    }();
    made->push_back(name);
    return name;
}

}  // namespace fuzz

#ifdef TAVIK_LIBFUZZER
#define TAVIK_FUZZ_TARGET(name, fn) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fn(data, size); }
#else
#define TAVIK_FUZZ_TARGET(name, fn) static const ::fuzz::Registration fuzzRegistration_##name(#name, fn);
#endif
