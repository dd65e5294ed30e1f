// USER Fkey SETUP.
#include "tavik/setup/user_key_setup.h"

#include <cstring>

#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/session/keyboard.h"
#include "tavik/setup/edit_field.h"
#include "tavik/setup/setup.h"
#include "tavik/setup/soft_keys.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Lets the user edit the labels and strings of the user keys directly in the configuration record.
// runUserKeySetup draws the screen once, then loops: it edits the field named by `key` and `part`,
// looks at the key that ended the edit, and moves on, changes the record or returns. Strings are
// edited in place, label lines through a zero-terminated copy. An edit is in the record before its
// ending key is handled, so leaving has nothing to save or undo.
constexpr int kLabelLineChars = 8;
constexpr int kStringChars = 35;  // what the configuration file keeps of a string
constexpr int kLabelCol = 20;
constexpr int kStringCol = 33;
constexpr uint8_t kDot = 0xF9;
constexpr uint8_t kEntryAttr = 0x1F;

// The characters of labels and strings: those of the dialing directory, and ESC, CR and
// LF, so that Esc, Enter and Ctrl-J type those bytes.
constexpr const char* kKeyChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"
    "-=!@#$%^&*()_+[]\\{}|;:'\"/.,?<>"
    "\x1b\r\n";

// The keys that end an edit besides Tab.
constexpr char kExitScans[] = {static_cast<char>(kScanShiftTab), static_cast<char>(kScanDown),
                               static_cast<char>(kScanUp),       static_cast<char>(kScanF1),
                               static_cast<char>(kScanF2),       static_cast<char>(kScanF3),
                               static_cast<char>(kScanF4),       static_cast<char>(kScanF5),
                               static_cast<char>(kScanF6),       static_cast<char>(kScanF7),
                               static_cast<char>(kScanF8),       static_cast<char>(kScanAlt1),
                               static_cast<char>(kScanAlt2),     0};

const SoftKeys kUserKeysBar = {{
    {"PREVIOUS", " FIELD  "},
    {"  NEXT  ", " FIELD  "},
    {"        ", "        "},
    {"DEFAULT ", " VALUES "},
    {"        ", "        "},
    {"        ", "        "},
    {"  NEXT  ", " SETUP  "},
    {" CLEAR  ", " TO END "},
}};

// The part of a key being edited.
enum class Part { Label1, Label2, String };

// Two rows per key: F1 has rows 5 and 6, F8 rows 19 and 20, just above the bar on row 22. A string
// shares the row of its key's first label line.
int labelRow(int key, Part part) {
    return 5 + 2 * key + (part == Part::Label2 ? 1 : 0);
}

void drawScreen(Tavik& t) {
    clearDisplay(t, 0x0F);
    putString(t, 1, 1, 33, "USER Fkey SETUP", 0x0E);
    putString(t, 1, 3, 22, "Label", 0x0E);
    putString(t, 1, 3, 47, "String", 0x0E);
    for (int k = 0; k < kUserKeys; ++k) {
        const char name[] = {'F', static_cast<char>('1' + k), ':', 0};
        putString(t, 1, 5 + 2 * k, 11, name, 0x07);
    }
    drawSoftKeyBar(t, kUserKeysBar);
    drawUserKeyLabels(t);
    drawUserKeyStrings(t);
}

// Edits one line of a label: its 8 characters (a zero byte counts as a space) as a text,
// then back, positions past the end of the edited text becoming spaces.
int editLabelLine(Tavik& t, int key, Part part, int& cursor) {
    char* line = t.config.userKeys[key].label + (part == Part::Label2 ? kLabelLineChars : 0);
    char work[kLabelLineChars + 1] = {};
    // Without the spaces, a stored 'A', 0, 'B' would be a text of one character, and the
    // write-back below would then blank the 'B'.
    for (int i = 0; i < kLabelLineChars; ++i) work[i] = line[i] != 0 ? line[i] : ' ';
    cursor = 0;
    const int ended = editField(t, labelRow(key, part), kLabelCol, kLabelLineChars, 15, 1, kDot,
                                work, nullptr, 0, cursor, kKeyChars, "\t", kExitScans);
    const int n = static_cast<int>(std::strlen(work));
    for (int i = 0; i < kLabelLineChars; ++i) line[i] = i < n ? work[i] : ' ';
    return ended;
}

}  // namespace

void applyUserKeyDefaults(Tavik& t) {
    setDefaultUserKeys(t);
}

void drawUserKeyLabels(Tavik& t) {
    for (int k = 0; k < kUserKeys; ++k) {
        const char* label = t.config.userKeys[k].label;
        for (int i = 0; i < FKeyRecord::kLabelChars; ++i) {
            const uint8_t ch = label[i] != 0 ? static_cast<uint8_t>(label[i]) : ' ';
            // The 16 characters wrap after 8: for key index 2, i = 11 gives column 23 and row 10,
            // the fourth character of the second line.
            putCell(t, 0, ch, kEntryAttr, kLabelCol + i % kLabelLineChars,
                    5 + 2 * k + i / kLabelLineChars, 1);
        }
    }
}

void drawUserKeyStrings(Tavik& t) {
    for (int k = 0; k < kUserKeys; ++k) {
        const char* s = t.config.userKeys[k].string;
        const size_t n = strnlen(s, kStringChars);
        for (int i = 0; i < kStringChars; ++i) {
            const uint8_t ch = static_cast<size_t>(i) < n ? static_cast<uint8_t>(s[i]) : kDot;
            putCell(t, 0, ch, kEntryAttr, kStringCol + i, 5 + 2 * k, 1);
        }
    }
}

int runUserKeySetup(Tavik& t) {
    drawScreen(t);
    int key = 0;
    Part part = Part::Label1;
    int labelCursor = 0;
    int stringCursor = 0;  // kept from one string edit to the next
    for (;;) {
        int ended;
        if (part == Part::String) {
            char* s = t.config.userKeys[key].string;
            // editField gets the record's own bytes, so the text has to end within the field; a
            // longer stored string is cut to 35 characters as soon as it is opened for editing.
            s[kStringChars] = 0;
            ended = editField(t, labelRow(key, part), kStringCol, kStringChars, 15, 1, kDot, s,
                              nullptr, 0, stringCursor, kKeyChars, "\t", kExitScans);
        } else {
            ended = editLabelLine(t, key, part, labelCursor);
        }
        const uint8_t scan = ended == 9 ? 0 : t.keys.event.scan;
        // The order is label, string, next key's label: F1's string leads to F2's first label
        // line. The second label line is passed over and is reached with the arrows alone. On F8's
        // string the field stays the same.
        if (ended == 9 || scan == kScanF2) {  // NEXT FIELD
            if (part != Part::String) {
                part = Part::String;
            } else if (key < kUserKeys - 1) {
                ++key;
                part = Part::Label1;
            }
            // Tab and F2 start a string at its first character, whereas the arrows carry the
            // cursor position over to the next string.
            stringCursor = 0;
            continue;
        }
        switch (scan) {
            case kScanF1:
            case kScanShiftTab:  // PREVIOUS FIELD
                // Either label line of F3 leads back to F2's string, and a string leads to its own
                // key's first label line. Nothing comes before F1's label, so there the first line
                // is edited.
                if (part == Part::String) {
                    part = Part::Label1;
                } else if (key > 0) {
                    --key;
                    part = Part::String;
                } else {
                    part = Part::Label1;
                }
                stringCursor = 0;
                break;
            case kScanDown:
                // The arrows stay in their column: labels go line by line, from F2's second line
                // to F3's first, and strings go key by key. At F8's last line or string nothing
                // changes and the same field is edited again.
                if (part == Part::Label1)
                    part = Part::Label2;
                else if (part == Part::Label2 && key < kUserKeys - 1) {
                    ++key;
                    part = Part::Label1;
                } else if (part == Part::String && key < kUserKeys - 1)
                    ++key;
                break;
            case kScanUp:
                if (part == Part::Label2)
                    part = Part::Label1;
                else if (part == Part::Label1 && key > 0) {
                    --key;
                    part = Part::Label2;
                } else if (part == Part::String && key > 0)
                    --key;
                break;
            case kScanF4:  // DEFAULT VALUES
                applyUserKeyDefaults(t);
                drawUserKeyLabels(t);
                drawUserKeyStrings(t);
                break;
            case kScanF7:  // NEXT SETUP
                clearDisplay(t, 0x0F);
                return kSetupBack;
            case kScanF8:  // CLEAR TO END
                if (part == Part::String) {
                    char* s = t.config.userKeys[key].string;
                    // With the cursor at 10, bytes 10 to 34 become zero, which ends the text
                    // there; byte 35 is zero already.
                    std::memset(s + stringCursor, 0,
                                static_cast<size_t>(kStringChars - stringCursor));
                } else {
                    char* line =
                        t.config.userKeys[key].label + (part == Part::Label2 ? kLabelLineChars : 0);
                    // Labels are cleared with spaces because they keep their full width. Cursor 3
                    // blanks positions 3 to 7 of this line and leaves the other label line alone.
                    std::memset(line + labelCursor, ' ',
                                static_cast<size_t>(kLabelLineChars - labelCursor));
                }
                break;
            case kScanAlt1:
                clearDisplay(t, 0x0F);
                return kSetupLeave;
            case kScanAlt2:
                clearDisplay(t, 0x0F);
                return kSetupLeaveKeep;
            // These keys are in kExitScans, so they end the edit; after the tone the loop opens
            // the same field again.
            default:  // F3, F5, F6
                warningTone(t);
                break;
        }
    }
}

}  // namespace tavik
