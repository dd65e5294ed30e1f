// Every fuzz target replays its seed corpus and every input that once crashed or hung
// (tests/fuzz/regressions/<target>/), so that a fixed fault stays fixed in the normal and
// the sanitizer builds, without clang. A target whose input breaks an invariant aborts
// the test program, as it stops the fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = TAVIK_FUZZ_DIR;

std::vector<fs::path> inputsUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void replay(const fuzz::Target& target, const fs::path& file) {
    SCOPED_TRACE(file.string());
    const std::string bytes = support::readFile(file.string());
    EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
}

}  // namespace

TEST(FuzzReplay, EveryTargetHasItsSeedsAndDictionary) {
    std::vector<std::string> names;
    for (const auto& target : fuzz::registeredTargets()) {
        names.push_back(target.name);
        EXPECT_FALSE(inputsUnder(kFuzzDir / "corpus" / target.name).empty()) << target.name;
        EXPECT_TRUE(fs::is_regular_file(kFuzzDir / "dict" / (std::string(target.name) + ".dict"))) << target.name;
    }
    // Each source file of targets/ registered itself under its own name.
    for (const auto& e : fs::directory_iterator(kFuzzDir / "targets"))
        EXPECT_NE(std::find(names.begin(), names.end(), e.path().stem().string()), names.end()) << e.path();
}

TEST(FuzzReplay, SeedCorporaRunClean) {
    for (const auto& target : fuzz::registeredTargets())
        for (const auto& file : inputsUnder(kFuzzDir / "corpus" / target.name)) replay(target, file);
}

TEST(FuzzReplay, SavedFindingsStayFixed) {
    for (const auto& target : fuzz::registeredTargets())
        for (const auto& file : inputsUnder(kFuzzDir / "regressions" / target.name)) replay(target, file);
}
