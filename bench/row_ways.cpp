// The screen model's run-time choices side by side in one process: the same corpus
// through the engine (model only, or the graphics view) with each way of turning the row
// index and of writing spans of a row, taken in turn many times, so that a change of the
// processor's speed falls on all of them alike. Prints each way's median MB/s and the
// median ratio of each to the best ways, pair by pair.
//
//   bench_row_ways CORPUS [rounds] [model|gfx]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"
#include "bench_context.h"
#include "bench_support.h"

using namespace tavik;

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Way {
    const char* name;
    RowTurns turns;
    bool wide;
};
constexpr Way kWays[] = {
    {"shuffle of one word, wide row writes", RowTurns::kShuffle32, true},
    {"shuffle of one word, row writes in pieces", RowTurns::kShuffle32, false},
    {"shuffle of two words, wide row writes", RowTurns::kShuffle16, true},
    {"shuffle of two words, row writes in pieces", RowTurns::kShuffle16, false},
};

// MB/s of one pass over the corpus in blocks of 512 bytes (a refresh every 16 KiB in the
// graphics view, as bench_engine does).
double pass(const std::string& corpus, bool graphics) {
    BenchContext context(graphics ? kModeGraphics : kModeMono, "bench_row_ways");
    Tavik& t = context.t;
    const auto* data = reinterpret_cast<const uint8_t*>(corpus.data());
    size_t sinceRefresh = 0;
    const double start = cpuSeconds();
    for (size_t off = 0; off < corpus.size(); off += 512) {
        const size_t n = std::min<size_t>(512, corpus.size() - off);
        interpretBlock(t, data + off, n);
        sinceRefresh += n;
        if (graphics && sinceRefresh >= 16384) {
            refreshView(t, false);
            sinceRefresh = 0;
        }
    }
    const double elapsed = cpuSeconds() - start;
    context.machine.dos.captured.clear();
    return static_cast<double>(corpus.size()) / elapsed / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_row_ways CORPUS [rounds] [model|gfx]\n");
        return 2;
    }
    std::string corpus;
    if (std::FILE* f = std::fopen(argv[1], "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) corpus.append(buf, n);
        std::fclose(f);
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "bench_row_ways: cannot read %s\n", argv[1]);
        return 1;
    }
    if (corpus.size() > (4u << 20)) corpus.resize(4u << 20);  // a pass of a few tens of ms
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    const bool graphics = argc > 3 && std::string(argv[3]) == "gfx";
    constexpr size_t kCount = std::size(kWays);
    std::vector<double> rates[kCount], ratios[kCount];
    for (int r = 0; r < rounds; ++r) {
        double got[kCount];
        for (size_t k = 0; k < kCount; ++k) {
            const size_t w = (k + static_cast<size_t>(r)) % kCount;  // each way first in turn
            const bool available = rowTurnsBy(kWays[w].turns) == kWays[w].turns && wideRowWrites(kWays[w].wide) == kWays[w].wide;
            got[w] = available ? pass(corpus, graphics) : 0;
        }
        for (size_t w = 0; w < kCount; ++w) {
            rates[w].push_back(got[w]);
            ratios[w].push_back(got[0] > 0 ? got[w] / got[0] : 0);
        }
    }
    rowTurnsBy(RowTurns::kShuffle32);
    wideRowWrites(true);
    std::printf("%s, %s, %d rounds\n", argv[1], graphics ? "graphics view" : "model only", rounds);
    for (size_t w = 0; w < kCount; ++w)
        std::printf("  %-42s %8.1f MB/s   %.3f of the first\n", kWays[w].name, median(rates[w]), median(ratios[w]));
    return 0;
}
