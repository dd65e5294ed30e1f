/*
 * Builds a fixed 25-row page as a list of positioned, coloured strings, paints it in list order
 * over the whole display and holds it until a key arrives. The inner entry point saves and
 * restores the display around the page; the outer one wraps it in a switch to the plain text
 * display. The restores must run in reverse order of the saves.
 */
#include "tavik/setup/key_help.h"

#include <array>
#include <string>

#include "pc/machine.h"
#include "tavik/screen/output.h"
#include "tavik/screen/plain_text_view.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Background times 16 plus foreground. All but the bar share background 1, the one the page is
// opened with, so text blends into it.
constexpr uint8_t kFrame = 0x1F, kKey = 0x1E, kText = 0x1B, kStar = 0x1C, kArrowAttr = 0x1A, kSpecial = 0x17,
                  kBar = 0x71;
constexpr char kSingle = static_cast<char>(0xC4), kDouble = static_cast<char>(0xCD), kArrow = 0x18;

// `n` must not be negative: the cast to size_t would turn it into an enormous length.
std::string rep(int n, char c) { return std::string(static_cast<size_t>(n), c); }

// A heading between runs of single lines.
std::string heading(const char* text, int lines) { return rep(lines, kSingle) + text + rep(lines, kSingle); }

// Zero-based position on the page. A later item overwrites the cells of an earlier one, which
// several entries rely on.
struct Item {
    int row, col;
    uint8_t attr;
    std::string text;
};

// The page, as (row, column, attribute, text), drawn in this order.
std::vector<Item> page() {
    std::vector<Item> p;
    // Adds up to 80 cells, with bracketed gaps at columns 2 to 10 and 69 to 77. The next three
    // items fill those gaps, so they must come after it.
    p.push_back({0, 0, kFrame,
                 std::string(1, static_cast<char>(0xD5)) + kDouble + "[       ]" + rep(16, kDouble) +
                     "[ TAVIK-G Key Assignments ]" + rep(15, kDouble) + "[       ]" + kDouble +
                     static_cast<char>(0xB8)});
    p.push_back({0, 4, kKey, "Alt-K"});
    p.push_back({0, 71, kKey, "Alt-?"});
    p.push_back({0, 76, kStar, "*"});

    // Left half: the Alt keys.
    p.push_back({2, 4, kFrame, heading("[ Alt - Numeric ]", 6)});
    const std::pair<const char*, const char*> numeric[] = {{"Alt-1", "TAVIK-G Setup"},  {"Alt-4", "Printer Fkeys"},
                                                           {"Alt-6", "I/O Fkeys (N/A)"}, {"Alt-7", "User Fkeys"},
                                                           {"Alt-8", "Sys Fkeys"}};
    // Five entries take rows 3 to 7, just above the next heading at row 8; another entry would run
    // into it.
    int row = 3;
    for (auto [key, text] : numeric) {
        p.push_back({row, 4, kKey, key});
        p.push_back({row++, 11, kText, text});
    }
    p.push_back({8, 4, kFrame, heading("[ Alt - Alpha ]", 7)});
    const std::pair<const char*, const char*> alpha[] = {
        {"Alt-C", "Copyscreen to printer"}, {"Alt-D", "Dialing Directory"},     {"Alt-F", "File Transfer"},
        {"Alt-H", "Hang-up (offline)"},     {"Alt-L", "Labels on Line 24"},     {"Alt-P", "Printer On/Off"},
        {"Alt-S", "Status on Line 24"},     {"Alt-T", "Toggle Line 24"},        {"Alt-W", "Display Welcome Screen"},
        {"Alt-X", "Exit Emulator"}};
    // Ten entries take rows 9 to 18, up to the Special Keys heading at row 19.
    row = 9;
    for (auto [key, text] : alpha) {
        p.push_back({row, 4, kKey, key});
        p.push_back({row++, 11, kText, text});
    }

    // Right half: the function keys.
    p.push_back({2, 42, kFrame, heading("[ Function Keys ]", 6)});
    p.push_back({3, 42, kFrame, "Normal  With     With    With"});
    p.push_back({4, 42, kFrame, "Key     Shift    Ctrl    Alt"});
    // F1 to F12 land on rows 5 to 16, leaving row 17 for the footnote.
    for (int k = 1; k <= 12; ++k) {
        const int r = 4 + k;
        const std::string name = "F" + std::to_string(k);
        p.push_back({r, 42, kKey, name});
        std::string mapped = name;
        if (k <= 4) {
            const std::string ten = "F" + std::to_string(k + 10);
            // Padding lines the names up under the headings: for F1, "F1" starts at column 51,
            // "F11" under Ctrl at 59 and "F11" under Alt at 68, after its arrow at 67.
            mapped = name + rep(8 - static_cast<int>(name.size()), ' ') + ten + rep(9 - static_cast<int>(ten.size()), ' ') + ten;
        }
        p.push_back({r, 51, kText, mapped});
        p.push_back({r, 50, kArrowAttr, std::string(1, kArrow)});
        if (k <= 4) p.push_back({r, 67, kArrowAttr, std::string(1, kArrow)});
        // The stars sit directly behind the three-character names, which end at columns 44 and 53.
        if (k >= 11) {
            p.push_back({r, 45, kStar, "*"});
            p.push_back({r, 54, kStar, "*"});
        }
    }
    p.push_back({17, 42, kStar, "*Not available on some keyboards"});
    p.push_back({18, 42, kArrowAttr, std::string(1, kArrow)});
    p.push_back({18, 43, kText, "=Shifted Fkey"});

    // The special keys.
    p.push_back({19, 3, kSpecial, heading("[ Special Keys ]", 27)});
    // Some entries overlay others: the text at column 9 holds "ALT->" at columns 30 to 34 and a
    // blank at 35, which the later "Alt->" and star replace. Moving the text means moving its
    // overlays too.
    const Item special[] = {
        {20, 3, kKey, "Alt-+"},     {20, 9, kText, "Pan screen right (or ALT-> )"},
        {20, 41, kKey, "Alt--"},    {20, 47, kText, "Pan screen left (or ALT-< )"},
        {20, 30, kKey, "Alt->"},    {20, 67, kKey, "Alt-<"},
        {20, 35, kStar, "*"},       {20, 72, kStar, "*"},
        {21, 3, kKey, "Ctr-PgUp"},  {21, 14, kText, "Drop DTR (Hangup)"},
        {21, 41, kKey, "Ctr-Backspace"}, {21, 57, kText, "Send Delete (7F)"},
        {22, 3, kKey, "Ctr-Break"}, {22, 14, kText, "Send Break Online"},
        {22, 41, kKey, "Ctr-Delete"}, {22, 57, kText, "Send Delete (7F)"},
        {23, 3, kKey, "Alt-TAB"},   {23, 10, kStar, "*"},
        {23, 14, kText, "Toggle screen pan (max left or max right)"},
    };
    p.insert(p.end(), std::begin(special), std::end(special));
    const char light = static_cast<char>(0xB0), medium = static_cast<char>(0xB1), dark = static_cast<char>(0xB2);
    // 78 cells from column 1, leaving both edge columns of the row free.
    p.push_back({24, 1, kBar,
                 rep(10, light) + rep(10, medium) + rep(10, dark) + "  Press Any Key   " + rep(10, dark) + rep(10, medium) +
                     rep(10, light)});
    return p;
}

}  // namespace

void showKeyHelp(Tavik& t) {
    const FullPage saved = beginFullPage(t, 0x1F);
    for (const Item& i : page()) putString(t, 1, i.row, i.col, i.text.c_str(), i.attr);

    waitForKey(t);  // any key closes the page; it goes nowhere

    endFullPage(t, saved, true);
    refreshView(t, true);
}

int keyHelpCommand(Tavik& t) {
    const PlainTextSwitch s = enterPlainText(t);
    showKeyHelp(t);
    // The page has already restored its own state within the plain text display, so that switch
    // can now be undone. The repaint inside showKeyHelp went to the plain text display, hence the
    // second one here.
    leavePlainText(t, s);
    refreshView(t, true);
    applyBottomLine(t);
    return 0;
}

}  // namespace tavik
