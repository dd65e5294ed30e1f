// The adapter's fast paths of the planar memory against the byte-wise writes they stand
// for: random memory, random controller states, random ranges; afterwards memory, latches
// and registers must be the same in both adapters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "pc/video.h"

namespace {

void out(pc::VideoAdapter& v, uint16_t port, uint8_t value) { ASSERT_TRUE(v.portOut(port, value)); }
void seq(pc::VideoAdapter& v, uint8_t reg, uint8_t value) {
    out(v, 0x3C4, reg);
    out(v, 0x3C5, value);
}
void gc(pc::VideoAdapter& v, uint8_t reg, uint8_t value) {
    out(v, 0x3CE, reg);
    out(v, 0x3CF, value);
}

// Two VGA adapters with the same random planes and the same random controller state.
struct Pair {
    pc::VideoAdapter fast{pc::AdapterKind::Vga};
    pc::VideoAdapter bytes{pc::AdapterKind::Vga};
    std::mt19937 rng;

    explicit Pair(uint32_t seed) : rng(seed) {
        fast.setMode(0x12);
        bytes.setMode(0x12);
        for (pc::VideoAdapter* v : {&fast, &bytes}) {
            std::mt19937 fill(seed);
            for (int p = 0; p < 4; ++p) {
                seq(*v, 2, static_cast<uint8_t>(1 << p));
                for (uint32_t o = 0; o < pc::VideoAdapter::kPlaneBytes; ++o) v->writeA000(o, static_cast<uint8_t>(fill()));
            }
        }
    }
    void both(auto fn) {
        fn(fast);
        fn(bytes);
    }
    // Random controller state; plain: the graphics controller writes as the glyph
    // renderer expects (write mode 0, no set/reset, no rotation, replace, all bits).
    void randomState(bool plain, int writeMode) {
        const uint8_t r[9] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(plain ? 0 : rng()),
                              static_cast<uint8_t>(rng()), static_cast<uint8_t>(plain ? 0 : rng()),
                              static_cast<uint8_t>(rng()), static_cast<uint8_t>((rng() & 0x78) | writeMode),
                              static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                              static_cast<uint8_t>(plain ? 0xFF : rng())};
        const uint8_t mapMask = static_cast<uint8_t>(rng() & 0x0F);
        const uint32_t latchFrom = rng() & 0xFFFF;
        both([&](pc::VideoAdapter& v) {
            for (uint8_t reg = 0; reg < 9; ++reg) gc(v, reg, r[reg]);
            seq(v, 2, mapMask);
            v.readA000(latchFrom);
        });
    }
    void expectSame(const std::string& what) {
        for (uint32_t o = 0; o < pc::VideoAdapter::kPlaneBytes; ++o)
            if (fast.packedPlanes(o) != bytes.packedPlanes(o)) {
                ADD_FAILURE() << what << ": planes differ at offset " << o;
                return;
            }
        EXPECT_EQ(fast.latches(), bytes.latches()) << what;
        EXPECT_EQ(fast.sequencer().index, bytes.sequencer().index) << what;
        for (uint8_t reg = 0; reg < 5; ++reg) EXPECT_EQ(fast.sequencer().read(reg), bytes.sequencer().read(reg)) << what;
        for (uint8_t reg = 0; reg < 9; ++reg) EXPECT_EQ(fast.graphics().read(reg), bytes.graphics().read(reg)) << what;
    }
};

TEST(PlanarFastPaths, FillMatchesByteWritesInEveryControllerState) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        Pair p(seed);
        p.randomState(seed % 4 == 0, static_cast<int>(p.rng() & 3));
        // Ranges near the end of the 64 KiB wrap as single writes do.
        const uint32_t offset = seed % 5 == 0 ? 0xFFFF - (p.rng() & 0xFF) : p.rng() & 0xFFFF;
        const uint32_t count = p.rng() % 3000;
        const uint8_t value = static_cast<uint8_t>(p.rng());
        const uint64_t before = p.fast.changes();
        p.fast.fillA000(offset, count, value);
        for (uint32_t i = 0; i < count; ++i) p.bytes.writeA000(offset + i, value);
        p.expectSame("fill seed " + std::to_string(seed));
        if (count > 0) {
            EXPECT_GT(p.fast.changes(), before);
        }
    }
}

TEST(PlanarFastPaths, LatchedCopyMatchesReadWriteLoopInBothDirections) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        Pair p(seed);
        p.randomState(false, 1);
        if (seed % 3 == 0) p.both([](pc::VideoAdapter& v) { seq(v, 2, 0x0F); });
        // Overlapping ranges half of the time, as a scroll moves its rows.
        const uint32_t count = 1 + p.rng() % 8000;
        const uint32_t src = p.rng() % (pc::VideoAdapter::kPlaneBytes - count);
        const uint32_t dst = seed % 2 ? std::min<uint32_t>(src + (p.rng() % 1300), pc::VideoAdapter::kPlaneBytes - count)
                                      : p.rng() % (pc::VideoAdapter::kPlaneBytes - count);
        ASSERT_TRUE(p.fast.copyA000Latched(src, dst, count));
        if (dst < src) {
            for (uint32_t i = 0; i < count; ++i) {
                p.bytes.readA000(src + i);
                p.bytes.writeA000(dst + i, static_cast<uint8_t>(i));
            }
        } else {
            for (uint32_t i = count; i-- > 0;) {
                p.bytes.readA000(src + i);
                p.bytes.writeA000(dst + i, static_cast<uint8_t>(i));
            }
        }
        p.expectSame("copy seed " + std::to_string(seed));
    }
}

TEST(PlanarFastPaths, LatchedCopyRefusesOtherWriteModesAndRangesPastTheEnd) {
    Pair p(7);
    for (int mode : {0, 2, 3}) {
        p.randomState(false, mode);
        EXPECT_FALSE(p.fast.copyA000Latched(0, 100, 50)) << "write mode " << mode;
    }
    p.randomState(false, 1);
    EXPECT_FALSE(p.fast.copyA000Latched(0xFF00, 0, 0x200));
    EXPECT_FALSE(p.fast.copyA000Latched(0, 0xFF00, 0x200));
    p.expectSame("refused copies change nothing");
}

// The byte-wise drawing of a cell that drawPatternA000 stands for.
void drawBytewise(pc::VideoAdapter& v, uint32_t offset, uint32_t stride, const uint8_t* pattern, int rows,
                  const uint8_t groups[4]) {
    for (int k = 0; k < 4; ++k) {
        if (groups[k] == 0) continue;
        seq(v, 2, groups[k]);
        for (int y = 0; y < rows; ++y) {
            const uint8_t b = k == 0 ? 0x00 : k == 1 ? pattern[y] : k == 2 ? static_cast<uint8_t>(~pattern[y]) : 0xFF;
            v.writeA000(offset + static_cast<uint32_t>(y) * stride, b);
        }
    }
    seq(v, 2, 0x0F);
}

TEST(PlanarFastPaths, PatternMatchesGroupByGroupWritesWhileTheControllerIsPlain) {
    for (uint32_t seed = 1; seed <= 36; ++seed) {
        Pair p(seed);
        p.randomState(true, 0);
        uint8_t groups[4];
        if (seed % 3 == 0) {
            // Any groups, overlapping ones included (the later group wins).
            for (auto& g : groups) g = static_cast<uint8_t>(p.rng() & 0x0F);
        } else {
            // A partition of the planes by a foreground and background colour, as the glyph
            // renderer makes one (sometimes without the two outer groups, as the line cursor).
            const int fg = static_cast<int>(p.rng() & 15), bg = static_cast<int>(p.rng() & 15);
            for (int k = 0; k < 4; ++k) {
                groups[k] = 0;
                for (int pl = 0; pl < 4; ++pl)
                    if ((((fg >> pl) & 1) | (((bg >> pl) & 1) << 1)) == k) groups[k] |= static_cast<uint8_t>(1 << pl);
            }
            if (seed % 3 == 1) groups[0] = groups[3] = 0;
        }
        uint8_t pattern[16];
        for (auto& b : pattern) b = static_cast<uint8_t>(p.rng());
        const int rows = 1 + static_cast<int>(p.rng() % 16);
        const uint32_t offset = p.rng() % (pc::VideoAdapter::kPlaneBytes - 80 * 16);
        ASSERT_TRUE(p.fast.drawPatternA000(offset, 80, pattern, rows, groups[0], groups[1], groups[2], groups[3]));
        drawBytewise(p.bytes, offset, 80, pattern, rows, groups);
        p.expectSame("pattern seed " + std::to_string(seed));
    }
}

// The groups of planes of a cell: a partition by a foreground and background colour as
// the glyph renderer makes one, that partition without its outer groups (the line
// cursor), or any four groups, overlapping ones included (the later group wins); only
// the first when `partition` (every plane written, as in a refresh).
void randomGroups(std::mt19937& rng, uint8_t groups[4], bool partition = false) {
    const uint32_t kind = partition ? 0 : rng() % 3;
    if (kind == 2) {
        for (int k = 0; k < 4; ++k) groups[k] = static_cast<uint8_t>(rng() & 0x0F);
        return;
    }
    const int fg = static_cast<int>(rng() & 15), bg = static_cast<int>(rng() & 15);
    for (int k = 0; k < 4; ++k) {
        groups[k] = 0;
        for (int pl = 0; pl < 4; ++pl)
            if ((((fg >> pl) & 1) | (((bg >> pl) & 1) << 1)) == k) groups[k] |= static_cast<uint8_t>(1 << pl);
    }
    if (kind == 1) groups[0] = groups[3] = 0;
}

TEST(PlanarFastPaths, PatternRunMatchesTheCellsDrawnOneByOne) {
    // Both ways of the run: eight cells at a time (where the processor has AVX2) and four.
    for (const bool wide : {true, false}) {
    const bool wideUsed = pc::VideoAdapter::drawWideRuns(wide);
    if (wide && !wideUsed) std::printf("no AVX2 here: runs drawn four cells at a time only\n");
    const std::string way = wideUsed ? " (eights)" : " (fours)";
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Pair p(seed);
        p.randomState(true, 0);
        // Runs of 1 to 80 cells (a few of more than a chunk of the adapter's loop: stride 132),
        // 12 or 16 rows (a few of 2 and 13, and of 20: more than a glyph has), anywhere a row of
        // cells fits; each cell its own pattern and groups (often those of the cell before,
        // or nearly).
        const uint32_t stride = seed % 8 == 0 ? 132 : 80;
        const int count = 1 + static_cast<int>(p.rng() % stride);
        const int rows = seed % 5 == 0 ? 20 : seed % 10 == 1 ? 2 : seed % 10 == 6 ? 13 : seed % 2 ? 16 : 12;
        const uint32_t offset = p.rng() % (pc::VideoAdapter::kPlaneBytes - stride * 20);
        std::vector<std::array<uint8_t, 20>> patterns(static_cast<size_t>(count));
        std::vector<std::array<uint8_t, 4>> groups(static_cast<size_t>(count));
        std::vector<pc::VideoAdapter::PatternCell> cells;
        for (int i = 0; i < count; ++i) {
            for (auto& b : patterns[static_cast<size_t>(i)]) b = static_cast<uint8_t>(p.rng());
            uint8_t* g = groups[static_cast<size_t>(i)].data();
            randomGroups(p.rng, g, seed % 3 == 0);
            // Often the colours of the cell before, as in a word of text.
            if (i > 0 && p.rng() % 2) std::copy_n(groups[static_cast<size_t>(i - 1)].data(), 4, g);
            if (i > 0 && p.rng() % 4 == 0) g[p.rng() % 4] ^= static_cast<uint8_t>(1u << (p.rng() % 4));
            cells.push_back({patterns[static_cast<size_t>(i)].data(), g[0], g[1], g[2], g[3]});
        }
        pc::VideoAdapter single(pc::AdapterKind::Vga), byWords(pc::AdapterKind::Vga);
        single.restoreFrom(p.fast);
        byWords.restoreFrom(p.fast);
        const uint64_t fastBefore = p.fast.changes(), singleBefore = single.changes(), wordsBefore = byWords.changes();
        ASSERT_TRUE(p.fast.drawPatternRunA000(offset, stride, cells.data(), count, rows));
        // The same run with each cell's groups made into words beforehand, in a table of
        // the different ones (in random order), each cell's index every indexStride bytes
        // with other bytes between them.
        std::vector<pc::VideoAdapter::PatternWords> table(256);
        std::vector<int> slotOf(65536, -1);  // by the cell's four groups
        std::vector<uint8_t> freeSlots(256);
        for (int k = 0; k < 256; ++k) freeSlots[static_cast<size_t>(k)] = static_cast<uint8_t>(k);
        std::shuffle(freeSlots.begin(), freeSlots.end(), p.rng);
        const int indexStride = 1 + static_cast<int>(seed % 3);
        std::vector<uint8_t> indices(static_cast<size_t>(count * indexStride));
        for (auto& b : indices) b = static_cast<uint8_t>(p.rng());
        std::vector<const uint8_t*> wordPatterns;
        int used = 0;
        for (int i = 0; i < count; ++i) {
            const auto& c = cells[static_cast<size_t>(i)];
            const int key = c.zeroPlanes | c.patternPlanes << 4 | c.inversePlanes << 8 | c.fullPlanes << 12;
            int& slot = slotOf[static_cast<size_t>(key)];
            if (slot < 0) {
                slot = freeSlots[static_cast<size_t>(used++)];
                table[static_cast<size_t>(slot)] =
                    pc::VideoAdapter::patternWords(c.zeroPlanes, c.patternPlanes, c.inversePlanes, c.fullPlanes);
            }
            indices[static_cast<size_t>(i * indexStride)] = static_cast<uint8_t>(slot);
            wordPatterns.push_back(c.pattern);
        }
        ASSERT_TRUE(byWords.drawPatternWordsA000(offset, stride, wordPatterns.data(), table.data(), indices.data(),
                                                 indexStride, count, rows));
        for (int i = 0; i < count; ++i) {
            const uint8_t* g = groups[static_cast<size_t>(i)].data();
            ASSERT_TRUE(single.drawPatternA000(offset + static_cast<uint32_t>(i), stride, patterns[static_cast<size_t>(i)].data(),
                                               rows, g[0], g[1], g[2], g[3]));
            drawBytewise(p.bytes, offset + static_cast<uint32_t>(i), stride, patterns[static_cast<size_t>(i)].data(), rows, g);
        }
        p.expectSame("run seed " + std::to_string(seed) + way);
        EXPECT_EQ(p.fast.changes() - fastBefore, single.changes() - singleBefore) << "run seed " << seed << way;
        EXPECT_EQ(byWords.changes() - wordsBefore, single.changes() - singleBefore) << "words, seed " << seed << way;
        for (uint32_t o = 0; o < pc::VideoAdapter::kPlaneBytes; ++o)
            if (byWords.packedPlanes(o) != p.bytes.packedPlanes(o)) {
                ADD_FAILURE() << "words, seed " << seed << way << ": planes differ at offset " << o;
                break;
            }
        EXPECT_EQ(byWords.sequencer().index, p.bytes.sequencer().index);
        EXPECT_EQ(byWords.sequencer().read(2), p.bytes.sequencer().read(2));
    }
    }
    pc::VideoAdapter::drawWideRuns(true);
}

TEST(PlanarFastPaths, PatternRunRefusesWhatOneCellWouldAndCellsThatShareBytes) {
    const uint8_t pattern[16] = {0x5A};
    const pc::VideoAdapter::PatternCell cells[3] = {{pattern, 1, 2, 4, 8}, {pattern, 0, 3, 12, 0}, {pattern, 1, 2, 4, 8}};
    Pair p(5);
    p.randomState(true, 0);
    EXPECT_FALSE(p.fast.drawPatternRunA000(0, 2, cells, 3, 16)) << "more cells than the stride";
    EXPECT_FALSE(p.fast.drawPatternRunA000(0xFFFF - 80 * 15 - 1, 80, cells, 3, 16)) << "the last cell past the 64 KiB";
    p.both([](pc::VideoAdapter& v) { gc(v, 5, 0x02); });
    EXPECT_FALSE(p.fast.drawPatternRunA000(0, 80, cells, 3, 16)) << "write mode 2";
    p.expectSame("refused runs change nothing");
    pc::VideoAdapter cga(pc::AdapterKind::Cga);
    EXPECT_FALSE(cga.drawPatternRunA000(0, 80, cells, 3, 16));
    const pc::VideoAdapter::PatternWords w = pc::VideoAdapter::patternWords(1, 2, 4, 8);
    const uint8_t indices[3] = {0, 0, 0};
    const uint8_t* patterns[3] = {pattern, pattern, pattern};
    EXPECT_FALSE(p.fast.drawPatternWordsA000(0, 80, patterns, &w, indices, 1, 3, 16)) << "write mode 2, by words";
    p.both([](pc::VideoAdapter& v) { gc(v, 5, 0x00); });
    EXPECT_FALSE(p.fast.drawPatternWordsA000(0, 2, patterns, &w, indices, 1, 3, 16)) << "more cells than the stride, by words";
    p.expectSame("refused runs by words change nothing");
}

TEST(PlanarFastPaths, PatternRefusesAControllerThatIsNotPlainAndAnotherCard) {
    struct Case {
        const char* name;
        uint8_t reg, value;
    };
    const Case cases[] = {
        {"write mode 2", 5, 0x02}, {"set/reset enabled", 1, 0x01}, {"rotation", 3, 0x01},
        {"XOR with the latches", 3, 0x18}, {"bit mask", 8, 0x7F},
    };
    const uint8_t pattern[16] = {0xAA};
    for (const Case& c : cases) {
        Pair p(3);
        p.randomState(true, 0);
        p.both([&](pc::VideoAdapter& v) { gc(v, c.reg, c.value); });
        EXPECT_FALSE(p.fast.drawPatternA000(160, 80, pattern, 16, 1, 2, 4, 8)) << c.name;
        p.expectSame(c.name);
    }
    pc::VideoAdapter cga(pc::AdapterKind::Cga);
    EXPECT_FALSE(cga.drawPatternA000(0, 80, pattern, 16, 1, 2, 4, 8));
    Pair p(4);
    p.randomState(true, 0);
    EXPECT_FALSE(p.fast.drawPatternA000(0xFFF0, 80, pattern, 2, 1, 2, 4, 8)) << "a row past the 64 KiB";
}

}  // namespace
