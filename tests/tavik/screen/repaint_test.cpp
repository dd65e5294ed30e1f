// The graphics view draws only what changed and leaves out drawing that changes nothing:
// after any host stream the picture at rest must be what a full repaint of the model
// draws, and the label area must be what drawing it afresh draws.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/status_line.h"
#include "tavik/session/keyboard.h"

namespace tavik::test {
namespace {

using pc::AdapterKind;

void feed(ScreenRig& r, const std::string& s) {
    interpretBlock(r.t, reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// The plane bytes of pixel rows [first, last) of the planar screen.
std::vector<uint32_t> planes(const ScreenRig& r, int firstRow, int lastRow) {
    std::vector<uint32_t> out;
    const int h = r.t.video.cellHeight;
    for (uint32_t o = static_cast<uint32_t>(firstRow * h * 80); o < static_cast<uint32_t>(lastRow * h * 80); ++o)
        out.push_back(r.machine.video.packedPlanes(o));
    return out;
}

// The first cell whose pixels differ, as "row,col", or "" when none does.
std::string firstDifference(const ScreenRig& r, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int firstRow) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            const size_t perRow = static_cast<size_t>(r.t.video.cellHeight) * 80;
            return std::to_string(firstRow + static_cast<int>(i / perRow)) + "," + std::to_string(i % 80);
        }
    return a.size() == b.size() ? "" : "sizes";
}

// A full repaint from scratch: plane memory scribbled first, so that no drawing can be
// left out as already there (and any cell a repaint misses shows).
void repaintAfresh(ScreenRig& r) {
    r.machine.video.fillA000(0, 0x10000, 0xA5);
    refreshView(r.t, true);
}

// Editing traffic of every kind the view follows: text in colours, underlined and
// blinking, cursor moves, erases, line and character inserts and deletes, scrolls up and
// down inside regions, and double-width and double-height rows; over `rows` x `cols`.
std::string editingStream(std::mt19937& rng, int pieces, int rows = 24, int cols = 80) {
    std::string s;
    for (int i = 0; i < pieces; ++i) {
        s += "\x1b[" + std::to_string(1 + rng() % rows) + ";" + std::to_string(1 + rng() % cols) + "H";
        switch (rng() % 16) {
        case 0: s += "\x1b[K"; break;
        case 1: s += "\x1b[1K"; break;
        case 2: s += "\x1b[" + std::to_string(1 + rng() % 3) + "L"; break;
        case 3: s += "\x1b[" + std::to_string(1 + rng() % 3) + "M"; break;
        case 4: s += "\x1b[" + std::to_string(1 + rng() % 9) + "@"; break;
        case 5: s += "\x1b[" + std::to_string(1 + rng() % 9) + "P"; break;
        case 6: s += "\x1b#" + std::string(1, "3456"[rng() % 4]); break;
        case 7: s += "\x1bM\x1bM"; break;
        case 8: s += "\n\n\n"; break;
        case 9: s += "\x1b[" + std::to_string(1 + rng() % 10) + ";" + std::to_string(12 + rng() % 12) + "r"; break;
        case 10: s += "\x1b[" + std::to_string(31 + rng() % 7) + ";" + std::to_string(40 + rng() % 8) + "m"; break;
        case 11: s += rng() % 8 == 0 ? "\x1b[J" : rng() % 8 == 0 ? "\x1b[2J" : "\x1b[0m"; break;
        case 12: s += rng() % 2 ? "\x1b[4m" : "\x1b[5m"; break;
        case 13: s += "\x1b[" + std::to_string(1 + rng() % 3) + ";" + std::to_string(rows - rng() % 3) + "r"; break;
        default: break;
        }
        for (int k = 0, n = static_cast<int>(rng() % 30); k < n; ++k) s.push_back(static_cast<char>('A' + rng() % 58));
    }
    return s;
}

struct Family {
    const char* name;
    AdapterKind kind;
};
// The name alone: the raw bytes gtest would print hold padding nobody set.
void PrintTo(const Family& f, std::ostream* os) {
    *os << f.name;
}
class Repaint : public ::testing::TestWithParam<Family> {};

TEST_P(Repaint, PictureAtRestIsAFullRepaintOfTheModel) {
    // 80 and 132 columns (panned now and then, as the pan keys do it, with a full
    // refresh), and the layout of 30 host rows.
    struct Layout {
        const char* name;
        int columns;
        bool tall;
    };
    const Layout layouts[] = {{"80 columns", 80, false}, {"132 columns", 132, false}, {"30 rows", 80, true}};
    for (const Layout& l : layouts) {
        for (int scrolling : {0, 1}) {
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                ScreenRig r(GetParam().kind, kModeDetect, l.columns);
                r.t.session.refreshPlacesCursor = true;  // as the main loop draws it
                r.t.config.scrolling = static_cast<int16_t>(scrolling);
                r.t.config.scrollSpeed = 2;
                if (l.tall) {
                    r.t.config.encoding = 1;
                    r.t.config.labels = 0;
                    applyModelGeometry(r.t);
                }
                const int hostRows = l.tall ? kTallLastRow + 1 : 24;
                std::mt19937 rng(seed);
                for (int burst = 0; burst < 12; ++burst) {
                    feed(r, editingStream(rng, 40, hostRows, l.columns));
                    if (l.columns == 132 && burst % 3 == 2) {
                        r.t.screen.panColumn = static_cast<int>(rng() % 53);
                        refreshView(r.t, true);
                    } else {
                        refreshView(r.t, false);
                    }
                }
                hideCursor(r.t);
                const int rows = l.tall ? hostRows : r.t.screen.hostRows;
                const auto atRest = planes(r, 0, rows);
                repaintAfresh(r);
                hideCursor(r.t);
                const auto repainted = planes(r, 0, rows);
                EXPECT_EQ(firstDifference(r, atRest, repainted, 0), "")
                    << l.name << " scrolling " << scrolling << " seed " << seed;
            }
        }
    }
}

// A reverse index inside a region whose rows are double width or double height.
TEST_P(Repaint, ReverseIndexOverDoubleSizeRows) {
    for (int scrolling : {0, 1}) {
        ScreenRig r(GetParam().kind);
        r.t.session.refreshPlacesCursor = true;
        r.t.config.scrolling = static_cast<int16_t>(scrolling);
        feed(r, "\x1b[3;1H\x1b#6Wide row\x1b[4;1H\x1b#3Tall\x1b[5;1H\x1b#4Tall\x1b[6;1HNormal");
        refreshView(r.t, false);
        feed(r, "\x1b[2;10r\x1b[2;1H\x1bM\x1bM");
        refreshView(r.t, false);
        hideCursor(r.t);
        const auto atRest = planes(r, 0, 24);
        repaintAfresh(r);
        hideCursor(r.t);
        EXPECT_EQ(firstDifference(r, atRest, planes(r, 0, 24), 0), "") << "scrolling " << scrolling;
    }
}

// The label area is left alone when it would be drawn the same again; whatever changed
// its pixels or what it shows brings it back.
TEST_P(Repaint, LabelAreaIsAlwaysWhatDrawingItAfreshDraws) {
    struct Case {
        const char* name;
        void (*between)(ScreenRig&);
    };
    const Case cases[] = {
        {"nothing", [](ScreenRig&) {}},
        {"a label cell overwritten", [](ScreenRig& r) { putString(r.t, 1, labelRows(r.t)[0], 2, "XYZ", 0x4E); }},
        {"a label reprogrammed",
         [](ScreenRig& r) { std::memcpy(fkeyRecord(r.t, r.t.keys.activeLabelBank, 2)->label, "NEWLABEL", 8); }},
        {"the bank switched", [](ScreenRig& r) { r.t.keys.activeLabelBank = r.t.keys.activeLabelBank == 0 ? 1 : 0; }},
        {"the display cleared", [](ScreenRig& r) { r.machine.video.fillA000(0, 0x10000, 0x00); }},
        {"concealed rendition", [](ScreenRig& r) { feed(r, "\x1b[8m"); }},
        {"labels off", [](ScreenRig& r) { r.t.config.labels = 0; }},
        // Writers beside or above the label area leave it as drawn; one that wrote into it
        // before them is still seen.
        {"the indicators drawn", [](ScreenRig& r) { feed(r, "\x1b[4h"), drawIndicators(r.t); }},
        {"a refresh with the cursor", [](ScreenRig& r) { feed(r, "\x1b[2;2Htext"), refreshView(r.t, false); }},
        {"a label cell overwritten, then a refresh",
         [](ScreenRig& r) {
             putString(r.t, 1, labelRows(r.t)[1], 60, "XYZ", 0x1E);
             feed(r, "\x1b[3;3Hmore");
             refreshView(r.t, false);
         }},
        {"a label cell overwritten, then the indicators",
         [](ScreenRig& r) {
             putString(r.t, 1, labelRows(r.t)[0], 12, "Q", 0x70);
             drawIndicators(r.t);
         }},
        {"a key name overwritten, then the cursor moved",
         [](ScreenRig& r) {
             putString(r.t, 1, labelRows(r.t)[0] - 1, 3, "##", 0x0F);
             showCursor(r.t, 10, 10);
         }},
    };
    for (const Case& c : cases) {
        ScreenRig r(GetParam().kind);
        r.t.session.refreshPlacesCursor = true;
        const auto rows = labelRows(r.t);
        const int first = rows[0] - 1, last = rows[1] + 1;
        feed(r, "\x1b[5;5H\x1b[K");
        c.between(r);
        feed(r, "\x1b[6;5H\x1b[K\x1b[7;1H\x1b[M");
        const auto kept = planes(r, first, last);
        r.t.status.labelsDrawnValid = false;
        forgetPainted(r.t.video);  // every cell of the labels drawn
        drawLabels(r.t);
        EXPECT_EQ(firstDifference(r, kept, planes(r, first, last), first), "") << c.name;
    }
}

constexpr uint8_t kRunCells[] = {'r', 0x1F, 'u', 0x1F, 'n', 0x4E};
constexpr uint8_t kRunSets[] = {0, 8, 0};  // the second underlined

// Runs drawn eight cells at a time again when it goes out of scope, whatever happened
// (tests that switch to four at a time hold one).
struct WideRunsAgain {
    ~WideRunsAgain() { pc::VideoAdapter::drawWideRuns(true); }
};

// A glyph drawing left out because the cell holds its bytes already leaves what drawing
// it would: the same stream of drawing, host text and other writers of the planes in two
// views, one of which forgets what it drew before every step, leaves both with the same
// planes, sequencer and record of drawn cells after every step. Odd seeds with runs
// eight cells at a time (where the processor has AVX2), even ones four at a time.
TEST_P(Repaint, DrawingLeftOutLeavesWhatDrawingLeaves) {
    WideRunsAgain wideAgain;
    using Step = void (*)(ScreenRig&, std::mt19937&);
    // A controller that does not write plainly while the cursor and text are drawn, text
    // that may be there already among them; the same text drawn plainly (always right
    // after, and often right before; then often again).
    const Step oddDrawing = [](ScreenRig& r, std::mt19937& rng) {
        r.machine.out(0x3CE, 0);
        r.machine.out(0x3CF, 0x05);  // colour 5 written by set/reset, whatever the byte
        r.machine.out(0x3CE, 1);
        r.machine.out(0x3CF, 0x0F);
        showCursor(r.t, static_cast<int>(rng() % 24), static_cast<int>(rng() % 80));
        putString(r.t, 1, 5, 5, "xor", 0x1F);
        drawGlyphRow(r.t, 6, 5, 3, kRunCells, kRunSets);
        r.machine.out(0x3CE, 1);
        r.machine.out(0x3CF, 0x00);
    };
    const Step plainDrawing = [](ScreenRig& r, std::mt19937&) {
        putString(r.t, 1, 5, 5, "xor", 0x1F);
        drawGlyphRow(r.t, 6, 5, 3, kRunCells, kRunSets);
    };
    // The same again after the sequencer's index moved (as a drawing command leaves it).
    const Step textAfterSequencer = [](ScreenRig& r, std::mt19937&) {
        r.machine.out(0x3C4, 4);
        putString(r.t, 1, 5, 5, "xor", 0x1F);
    };
    const Step runAfterSequencer = [](ScreenRig& r, std::mt19937&) {
        r.machine.out(0x3C4, 4);
        drawGlyphRow(r.t, 6, 5, 3, kRunCells, kRunSets);
    };
    const Step steps[] = {
        // Host traffic and refreshes (plain, forced, with the cursor).
        [](ScreenRig& r, std::mt19937& rng) { feed(r, editingStream(rng, 6)); },
        [](ScreenRig& r, std::mt19937&) { refreshView(r.t, false); },
        [](ScreenRig& r, std::mt19937&) { refreshView(r.t, true); },
        [](ScreenRig& r, std::mt19937& rng) { showCursor(r.t, static_cast<int>(rng() % 24), static_cast<int>(rng() % 80)); },
        [](ScreenRig& r, std::mt19937&) { hideCursor(r.t); },
        [](ScreenRig& r, std::mt19937&) { r.t.session.refreshPlacesCursor = !r.t.session.refreshPlacesCursor; },
        [](ScreenRig& r, std::mt19937& rng) { r.t.config.cursorType = static_cast<int16_t>(rng() % 2); },
        // Direct writers: the same text again, other text, the labels and indicators.
        [](ScreenRig& r, std::mt19937& rng) {
            putString(r.t, 1, static_cast<int>(rng() % 30), static_cast<int>(rng() % 70), rng() % 2 ? "same" : "SAME",
                      static_cast<uint8_t>(rng() % 2 ? 0x07 : rng()));
        },
        [](ScreenRig& r, std::mt19937&) { drawLabels(r.t); },
        [](ScreenRig& r, std::mt19937&) { r.t.status.labelsDrawnValid = false, drawLabels(r.t); },
        [](ScreenRig& r, std::mt19937&) { drawIndicators(r.t); },
        [](ScreenRig& r, std::mt19937&) { clearDisplay(r.t, 0x17); },
        // Writers of the planes that are no glyph drawers: a byte, a fill, a copy of rows.
        [](ScreenRig& r, std::mt19937& rng) { r.machine.video.writeA000(static_cast<uint32_t>(rng() % 38400), 0x3C); },
        [](ScreenRig& r, std::mt19937& rng) {
            r.machine.video.fillA000(static_cast<uint32_t>(rng() % 30000), 1 + static_cast<uint32_t>(rng() % 2000), 0);
        },
        [](ScreenRig& r, std::mt19937&) { r.t.config.scrolling = 0, feed(r, "\x1b[24;1H\n\x1b[1;1H\x1bM"); },
        [](ScreenRig& r, std::mt19937&) { r.t.config.scrolling = 1; },
        // The same text at one place with and without the underline.
        [](ScreenRig& r, std::mt19937& rng) {
            feed(r, rng() % 2 ? "\x1b[3;3H\x1b[4mUu\x1b[0m" : "\x1b[3;3HUu"), refreshView(r.t, false);
        },
        oddDrawing,
        plainDrawing,
        // The sequencer's index moved by a drawing command.
        [](ScreenRig& r, std::mt19937&) { r.machine.out(0x3C4, 4); },
        // The fonts not there yet (glyphs drawn blank); other fonts put in as a start
        // does it; the fonts loaded again; the mode set again.
        [](ScreenRig& r, std::mt19937&) { r.t.video.fontsLoaded = false; },
        [](ScreenRig& r, std::mt19937&) {
            for (uint8_t& b : r.t.video.fonts) b = static_cast<uint8_t>(b ^ 0x81);
            planeMasks(r.t.video);
            r.t.video.fontsLoaded = true;
        },
        [](ScreenRig& r, std::mt19937&) { loadFonts(r.t); },
        [](ScreenRig& r, std::mt19937&) { setupVideo(r.t, false), refreshView(r.t, true); },
    };
    constexpr int kSteps = sizeof steps / sizeof steps[0];
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        pc::VideoAdapter::drawWideRuns(seed % 2 == 1);
        ScreenRig kept(GetParam().kind), fresh(GetParam().kind);
        for (ScreenRig* r : {&kept, &fresh}) r->t.session.refreshPlacesCursor = true;
        std::mt19937 rngKept(seed), rngFresh(seed), pick(seed * 7919);
        Step step = nullptr;
        for (int i = 0; i < 150; ++i) {
            const uint32_t k = pick() % kSteps;
            if (step == oddDrawing)
                step = plainDrawing;
            else if (step == plainDrawing && k % 3 != 2)
                step = k % 3 == 0 ? oddDrawing : textAfterSequencer;
            else if (step == textAfterSequencer)
                step = runAfterSequencer;
            else
                step = steps[k];
            step(kept, rngKept);
            forgetPainted(fresh.t.video);
            step(fresh, rngFresh);
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(i) + " kind " + std::to_string(k));
            ASSERT_EQ(firstDifference(kept, planes(kept, 0, 30), planes(fresh, 0, 30), 0), "");
            const auto& a = kept.machine.video.sequencer();
            const auto& b = fresh.machine.video.sequencer();
            ASSERT_EQ(a.index, b.index);
            ASSERT_EQ(a.map_mask, b.map_mask);
            for (int row = 0; row < kDrawnRows; ++row)
                for (int col = 0; col < kDrawnCols; ++col) {
                    const DrawnCell& x = kept.t.video.drawn[row][col];
                    const DrawnCell& y = fresh.t.video.drawn[row][col];
                    ASSERT_TRUE(x.ch == y.ch && x.attr == y.attr && x.underline == y.underline) << row << "," << col;
                }
        }
    }
}

// A run of glyphs draws what its cells drawn one by one draw: random characters in every
// attribute (blinking ones too), every set byte (sets without a font, underline), at
// random places, over cells drawn before with the same or other glyphs (so that some are
// left out), with the fonts there or not; planes, sequencer and record of drawn cells
// compared after every run.
TEST_P(Repaint, GlyphRunDrawsWhatItsCellsDrawnOneByOneDraw) {
    // Odd seeds with the adapter's runs eight cells at a time (where the processor has
    // AVX2), even ones four at a time.
    WideRunsAgain wideAgain;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        pc::VideoAdapter::drawWideRuns(seed % 2 == 1);
        ScreenRig run(GetParam().kind), single(GetParam().kind);
        std::mt19937 rng(seed);
        if (seed % 4 == 0)
            for (ScreenRig* r : {&run, &single}) r->t.video.fontsLoaded = false;
        std::vector<uint8_t> cells(160), sets(80);
        int count = 0, col = 0, row = 0;
        for (int i = 0; i < 80; ++i) {
            // Often the place of the run before, its cells the same or nearly: the set,
            // the blink bit or the character of a few changed.
            const bool again = i > 0 && rng() % 2 == 0;
            if (!again) {
                count = 1 + static_cast<int>(rng() % 80);
                col = static_cast<int>(rng() % static_cast<uint32_t>(81 - count));
                row = static_cast<int>(rng() % 25);
            }
            for (int k = 0; k < count; ++k) {
                if (again) {
                    const uint32_t change = rng() % 16;
                    if (change == 0) sets[static_cast<size_t>(k)] = static_cast<uint8_t>(rng() % 16);
                    if (change == 1) cells[static_cast<size_t>(2 * k + 1)] ^= 0x80;
                    if (change == 2) cells[static_cast<size_t>(2 * k)] ^= static_cast<uint8_t>(1u << (rng() % 8));
                    continue;
                }
                cells[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(rng());
                cells[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(rng() % 4 ? rng() : 0x07);
                sets[static_cast<size_t>(k)] = static_cast<uint8_t>(rng() % 3 ? 0 : rng() % 16);
            }
            drawGlyphRow(run.t, row, col, count, cells.data(), sets.data());
            for (int k = 0; k < count; ++k)
                drawGlyph(single.t, kGlyphNormal, sets[static_cast<size_t>(k)] * 4, cells[static_cast<size_t>(2 * k)],
                          cells[static_cast<size_t>(2 * k + 1)], row, col + k);
            SCOPED_TRACE("seed " + std::to_string(seed) + " run " + std::to_string(i));
            ASSERT_EQ(firstDifference(run, planes(run, 0, 30), planes(single, 0, 30), 0), "");
            ASSERT_EQ(run.machine.video.sequencer().index, single.machine.video.sequencer().index);
            ASSERT_EQ(run.machine.video.sequencer().map_mask, single.machine.video.sequencer().map_mask);
            for (int c = 0; c < kDrawnCols; ++c) {
                const DrawnCell& x = run.t.video.drawn[static_cast<size_t>(row)][static_cast<size_t>(c)];
                const DrawnCell& y = single.t.video.drawn[static_cast<size_t>(row)][static_cast<size_t>(c)];
                ASSERT_TRUE(x.ch == y.ch && x.attr == y.attr && x.underline == y.underline) << row << "," << c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Repaint,
                         ::testing::Values(Family{"ega", AdapterKind::Ega}, Family{"vga", AdapterKind::Vga}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavik::test
