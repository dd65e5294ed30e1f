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

// Editing traffic of every kind the view follows: text in colours, cursor moves, erases,
// line and character inserts and deletes, scrolls up and down inside regions, and
// double-width and double-height rows.
std::string editingStream(std::mt19937& rng, int pieces) {
    std::string s;
    for (int i = 0; i < pieces; ++i) {
        s += "\x1b[" + std::to_string(1 + rng() % 24) + ";" + std::to_string(1 + rng() % 80) + "H";
        switch (rng() % 14) {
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
class Repaint : public ::testing::TestWithParam<Family> {};

TEST_P(Repaint, PictureAtRestIsAFullRepaintOfTheModel) {
    for (int scrolling : {0, 1}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            ScreenRig r(GetParam().kind);
            r.t.session.refreshPlacesCursor = true;  // as the main loop draws it
            r.t.config.scrolling = static_cast<int16_t>(scrolling);
            r.t.config.scrollSpeed = 2;
            std::mt19937 rng(seed);
            for (int burst = 0; burst < 12; ++burst) {
                feed(r, editingStream(rng, 40));
                refreshView(r.t, false);
            }
            hideCursor(r.t);
            const int rows = r.t.screen.hostRows;
            const auto atRest = planes(r, 0, rows);
            refreshView(r.t, true);
            hideCursor(r.t);
            const auto repainted = planes(r, 0, rows);
            EXPECT_EQ(firstDifference(r, atRest, repainted, 0), "")
                << "scrolling " << scrolling << " seed " << seed;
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
        refreshView(r.t, true);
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
    };
    for (const Case& c : cases) {
        ScreenRig r(GetParam().kind);
        const auto rows = labelRows(r.t);
        const int first = rows[0] - 1, last = rows[1] + 1;
        feed(r, "\x1b[5;5H\x1b[K");
        c.between(r);
        feed(r, "\x1b[6;5H\x1b[K\x1b[7;1H\x1b[M");
        const auto kept = planes(r, first, last);
        r.t.status.labelsDrawnValid = false;
        drawLabels(r.t);
        EXPECT_EQ(firstDifference(r, kept, planes(r, first, last), first), "") << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Repaint,
                         ::testing::Values(Family{"ega", AdapterKind::Ega}, Family{"vga", AdapterKind::Vga}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavik::test
