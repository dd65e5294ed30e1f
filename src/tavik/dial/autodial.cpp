// AUTODIAL SETUP and EDIT DIRECTORY.
#include "tavik/dial/autodial.h"

#include <array>
#include <cstring>

#include "tavik/dial/directory.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/screen/video.h"
#include "tavik/setup/edit_field.h"
#include "tavik/setup/soft_keys.h"
#include "tavik/setup/value_labels.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr uint8_t kTitleAttr = 0x0E;
constexpr uint8_t kCaptionAttr = 0x0F;
constexpr uint8_t kRowLabelAttr = 0x07;
constexpr uint8_t kFieldAttr = 0x1F;
constexpr uint8_t kSelectedOptionAttr = 0x79;
constexpr uint8_t kScreenAttr = 0x0F;
constexpr uint8_t kDot = 0xF9;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;

// The characters a name or number may hold; the modem strings take "~" as well.
#define DIRECTORY_CHARS                                                                    \
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789-=!@#$%^&*()_+[]\\{}|" \
    ";:'\"/.,?<>"
constexpr const char* kDirectoryChars = DIRECTORY_CHARS;
constexpr const char* kModemChars = DIRECTORY_CHARS "~";
#undef DIRECTORY_CHARS

constexpr char kExitScans[] = {kScanShiftTab, kScanDown,       kScanUp,         kScanF1, kScanF2,
                               kScanF3,       kScanF4,         kScanF5,         kScanF6, kScanF7,
                               kScanF8,       char(kScanAlt1), char(kScanAlt2), 0};

// clang-format off
constexpr SoftKeys kAutodialKeys = {{
    {"PREVIOUS", " FIELD  "},
    {"  NEXT  ", " FIELD  "},
    {"        ", "        "},
    {"DEFAULT ", " VALUES "},
    {"SAVE   ",  "VALUES "},
    {"EDIT TEL.", "DIRECTORY"},
    {"  MAIN  ", " SETUP  "},
    {" CLEAR  ", " TO END "},
}};
// F5 and F6 carry 7- and 9-character labels here: F6 starts one column early.
constexpr std::array<int, 8> kAutodialKeyColumns = {0, 9, 18, 27, 45, 53, 63, 72};
constexpr SoftKeys kDirectoryKeys = {{
    {"PREVIOUS", " FIELD  "},
    {"  NEXT  ", " FIELD  "},
    {" CHANGE ", " OPTION "},
    {" DEFAULT", " VALUES "},
    {" STORED ", " VALUES "},
    {" SAVE   ", " SETUP  "},
    {"PREVIOUS", " SETUP  "},
    {" CLEAR  ", " TO END "},
}};
// clang-format on

// A text field of `width` dots with the text over them.
void drawTextField(Tavik& t, int row, int col, int width, const char* text) {
    // The dots go first because the text is drawn over them; the cells after its end stay dotted,
    // which also wipes what a longer earlier text left there.
    for (int i = 0; i < width; ++i) putCell(t, 0, kDot, kFieldAttr, col + i, row, 1);
    putString(t, 1, row, col, text, kFieldAttr);
}

// Limits a cursor to the end of the text, so that an edit never starts beyond the terminating
// zero: cursor 12 in a 5-character text gives 5. A negative cursor is not corrected.
int clampCursor(int cursor, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    return cursor < length ? cursor : length;
}

// A key without an ASCII code (the grey cursor keys have 0xE0 there).
bool isKey(const KeyEvent& e, uint8_t scan) {
    // The scan code alone is not enough: on a PC keyboard the keypad 8 shares its scan code with
    // the up arrow, and only the ASCII code tells a typed digit from the movement key.
    return (e.ascii == 0 || e.ascii == 0xE0) && e.scan == scan;
}

// ---- AUTODIAL SETUP

int stringRow(int k) {
    // Strings stand on every second row from row 5, so string 3 is on row 11.
    return 5 + 2 * k;
}

void drawAutodialScreen(Tavik& t) {
    clearDisplay(t, kScreenAttr);
    putString(t, 1, 1, 33, "AUTODIAL SETUP", kTitleAttr);
    // The legend shows the carriage return as a one-character string, drawn through the same
    // putString as the modem strings that may hold one.
    const char returnKey[] = {char(kEnter), 0};
    putString(t, 1, 15, 28, returnKey, kTitleAttr);
    putString(t, 1, 15, 29, "   = Return key", kTitleAttr);
    putString(t, 1, 16, 28, "DTR = Drop DTR for hangup", kTitleAttr);
    putString(t, 1, 17, 28, "~   = Aproximatly 1/4 second delay", kTitleAttr);
    drawSoftKeyBar(t, kAutodialKeys, kAutodialKeyColumns);
    for (int k = 0; k < ModemStrings::kCount; ++k) {
        putString(t, 1, stringRow(k), 1, ModemStrings::caption(k), kCaptionAttr);
        drawTextField(t, stringRow(k), 33, ModemStrings::kChars, t.dial.modem.string(k));
    }
}

// ---- EDIT DIRECTORY

constexpr int kColumns = 5;  // name, number, speed, parity, echo
// Indexes 0 and 1 are the text fields and 2 to 4 the options; the editing loop and changeOption
// rely on this split at 2.
constexpr int kOptionColumn[kColumns] = {5, 25, 44, 54, 63};

int entryRow(int k) {
    return 5 + 2 * k;
}

// Meant for columns 2 to 4 only: the default branch serves echo and would also take any other
// number.
const char* optionLabel(const Tavik& t, const DialEntry& e, int column) {
    switch (column) {
        case 2:
            return valueLabel(t, kSpeedLabels, e.speed);
        case 3:
            return valueLabel(t, kParityLabels, e.sendParity);
        default:
            return valueLabel(t, kOffOnLabels, e.localEcho);
    }
}

void drawDirectoryScreen(Tavik& t) {
    clearDisplay(t, kScreenAttr);
    putString(t, 1, 1, 33, "EDIT DIRECTORY", kTitleAttr);
    for (int k = 0; k < kDialEntries; ++k) {
        // The label is built from a single digit, '1' + k, so entry 0 shows "F1:"; this form works
        // for at most nine entries.
        char label[4] = {'F', char('1' + k), ':', 0};
        putString(t, 1, entryRow(k), 1, label, kRowLabelAttr);
    }
    putString(t, 1, 3, 8, "SYSTEM NAME", kTitleAttr);
    putString(t, 1, 3, 27, "PHONE NUMBER", kTitleAttr);
    putString(t, 1, 3, 45, "SPEED", kTitleAttr);
    putString(t, 1, 3, 54, "PARITY", kTitleAttr);
    putString(t, 1, 3, 64, "ECHO", kTitleAttr);
    drawSoftKeyBar(t, kDirectoryKeys);
    drawDirectoryEntries(t);
}

// The next value of an option column: speed 0..8, parity 0..4, echo 0..1, each wrapping.
void changeOption(DialEntry& e, int column) {
    auto next = [](int16_t& v, int count) {
        // The last value, a value beyond it and a negative one all go to 0. With a count of 9, 7
        // becomes 8, 8 becomes 0, and a stray 40 also becomes 0.
        v = static_cast<int16_t>(v + 1 >= count || v < 0 ? 0 : v + 1);
    };
    if (column == 2) next(e.speed, 9);
    if (column == 3) next(e.sendParity, 5);
    if (column == 4) next(e.localEcho, 2);
}

}  // namespace

// Draws only the entries, not the headings or the key bar, so it can refresh the screen after the
// entries were reset or reloaded.
void drawDirectoryEntries(Tavik& t) {
    for (int k = 0; k < kDialEntries; ++k) {
        const DialEntry& e = t.dial.entries[static_cast<size_t>(k)];
        drawTextField(t, entryRow(k), kOptionColumn[0], DialEntry::kTextChars, e.systemName);
        drawTextField(t, entryRow(k), kOptionColumn[1], DialEntry::kTextChars, e.phoneNumber);
        for (int c = 2; c < kColumns; ++c)
            putString(t, 1, entryRow(k), kOptionColumn[c], optionLabel(t, e, c), kFieldAttr);
    }
}

// Runs the directory screen until a key sets result to 0 or more; -1 means keep going. F7 gives 0,
// on which runAutodialSetup shows its own screen again, while Alt-1 and Alt-2 give 1 and 2. Edits
// go straight into t.dial.entries, so leaving without F6 keeps them in memory but does not save
// them.
int editDirectory(Tavik& t) {
    drawDirectoryScreen(t);
    int entry = 0;
    int column = 0;
    int result = -1;
    while (result < 0) {
        DialEntry& e = t.dial.entries[static_cast<size_t>(entry)];
        const int row = entryRow(entry);
        // Starts at 0 on each pass, so every field is entered at its first character.
        int cursor = 0;
        // In the option columns this points at the phone number but is not used; each use below is
        // guarded by column < 2.
        char* text = column == 0 ? e.systemName : e.phoneNumber;
        if (column < 2) {
            editField(t, row, kOptionColumn[column], DialEntry::kTextChars, 15, 1, kDot, text,
                      nullptr, 0, cursor, kDirectoryChars, "\t", kExitScans);
        } else {
            // An option is highlighted only while it waits for a key. It is redrawn in the normal
            // colour before the key is handled, so moving away leaves no highlight behind.
            showCursor(t, row, kOptionColumn[column]);
            putString(t, 1, row, kOptionColumn[column], optionLabel(t, e, column),
                      kSelectedOptionAttr);
            waitForKey(t);
            putString(t, 1, row, kOptionColumn[column], optionLabel(t, e, column), kFieldAttr);
        }
        const KeyEvent k = t.keys.event;
        if (isKey(k, kScanF1) || isKey(k, kScanShiftTab)) {
            // Steps back through the fields in reading order: from column 0 of entry 2 to column 4
            // of entry 1. The first field of the first entry stays where it is.
            if (column > 0) {
                --column;
            } else if (entry > 0) {
                --entry;
                column = kColumns - 1;
            }
        } else if (isKey(k, kScanF2) || (k.ascii == kTab && k.scan == 0)) {
            if (column < kColumns - 1) {
                ++column;
            } else if (entry < kDialEntries - 1) {
                ++entry;
                column = 0;
            }
        } else if (isKey(k, kScanUp)) {
            if (entry > 0) --entry;
        } else if (isKey(k, kScanDown)) {
            if (entry < kDialEntries - 1) ++entry;
        } else if (isKey(k, kScanF3)) {
            if (column < 2)
                warningTone(t);
            else
                changeOption(e, column);
        } else if (isKey(k, kScanF4)) {
            // Resets every entry in memory; the saved directory is untouched until F6. The
            // selection returns to the first field, and the redraw replaces the old texts on the
            // screen.
            t.dial.entries.fill(DialEntry{});
            entry = column = 0;
            drawDirectoryEntries(t);
        } else if (isKey(k, kScanF5)) {
            loadDirectory(t);
            drawDirectoryEntries(t);
        } else if (isKey(k, kScanF6)) {
            saveDirectory(t);
        } else if (isKey(k, kScanF7)) {
            result = 0;
        } else if (isKey(k, kScanF8)) {
            if (column < 2) {
                // Clears from the cursor to the end of the field with zeros: cursor 4 in "ABCDEFG"
                // leaves "ABCD". A cursor at the full width gives a length of 0 and clears
                // nothing.
                const int from = clampCursor(cursor, text);
                std::memset(text + from, 0, size_t(DialEntry::kTextChars - from));
            } else if (column == 2) {
                e.speed = 0;
            } else if (column == 3) {
                e.sendParity = 0;
            } else {
                e.localEcho = 0;
            }
        } else if (isKey(k, kScanAlt1)) {
            result = 1;
        } else if (isKey(k, kScanAlt2)) {
            result = 2;
        } else {
            warningTone(t);
        }
    }
    // The screen is left blank, so a caller that carries on must draw its own again.
    clearDisplay(t, kScreenAttr);
    return result;
}

// Edits the modem strings in place. Unlike in editDirectory, the cursor lives outside the loop, so
// Enter and Tab can resume the same string at the same position.
int runAutodialSetup(Tavik& t) {
    drawAutodialScreen(t);
    int selected = 0;
    int cursor = 0;
    int result = -1;
    while (result < 0) {
        char* text = t.dial.modem.string(selected);
        // Tab and carriage return are passed as ending characters, so Enter comes back here to be
        // stored instead of being handled as ordinary text.
        const int key = editField(t, stringRow(selected), 33, ModemStrings::kChars, 15, 1, kDot,
                                  text, nullptr, 0, cursor, kModemChars, "\t\r", kExitScans);
        const KeyEvent k = t.keys.event;
        if (key == kEnter) {
            // A carriage return goes into the string itself, replacing the character under
            // the cursor or lengthening the string at its end.
            const int at = clampCursor(cursor, text);
            if (at < ModemStrings::kChars) {
                // Must be read before the carriage return overwrites the character. If that was
                // the terminating zero, a new one is needed behind it: "ATDT" with the cursor at 4
                // gets the return at 4 and zero at 5. In the middle of a string the rest stays.
                const bool atEnd = text[at] == 0;
                text[at] = char(kEnter);
                if (atEnd) text[at + 1] = 0;
                cursor = at + 1 < ModemStrings::kChars ? at + 1 : ModemStrings::kChars;
            }
        } else if (key == kTab) {
            // The edit goes on in the same string.
        } else if (isKey(k, kScanF1) || isKey(k, kScanUp)) {
            if (selected > 0) --selected;
            // Moving up starts at the beginning of the string, while moving down keeps the cursor
            // position, cut to the length of the new string: 9 becomes 4 in a 4-character string.
            cursor = 0;
        } else if (isKey(k, kScanF2) || isKey(k, kScanDown)) {
            if (selected < ModemStrings::kCount - 1) ++selected;
            cursor = clampCursor(cursor, t.dial.modem.string(selected));
        } else if (isKey(k, kScanF5)) {
            saveDirectory(t);
        } else if (isKey(k, kScanF6)) {
            if (editDirectory(t) != 0) {
                result = 1;
            } else {
                // editDirectory has cleared the display, so the whole screen is drawn again and
                // editing restarts at the first string.
                drawAutodialScreen(t);
                selected = cursor = 0;
            }
        } else if (isKey(k, kScanF7)) {
            result = 0;
        } else if (isKey(k, kScanF8)) {
            const int from = clampCursor(cursor, text);
            std::memset(text + from, 0, size_t(ModemStrings::kChars - from));
        } else if (isKey(k, kScanAlt1)) {
            result = 1;
        } else if (isKey(k, kScanAlt2)) {
            result = 2;
        } else {
            warningTone(t);
        }
    }
    clearDisplay(t, kScreenAttr);
    return result;
}

}  // namespace tavik
