// The one-line text editor.
#include "tavik/setup/edit_field.h"

#include <cstring>

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr int kMaxHelpChars = 78;

bool inSet(const char* set, uint8_t value) {
    if (set == nullptr) return false;
    for (const char* p = set; *p != 0; ++p)
        if (static_cast<uint8_t>(*p) == value) return true;
    return false;
}

// The field being edited: where it is, how it is drawn and its text.
struct Field {
    Tavik& t;
    int row;
    int column;
    int width;
    uint8_t normalAttr;
    uint8_t cursorAttr;
    uint8_t fill;
    char* text;
    int length;

    // Position i: its character, or the fill character past the end of the text.
    void drawAt(int i, uint8_t attr) const {
        const uint8_t ch = i < length ? static_cast<uint8_t>(text[i]) : fill;
        putCell(t, 0, ch, attr, column + i, row, 1);
    }
    void drawFrom(int i) const {
        for (; i < width; ++i) drawAt(i, normalAttr);
    }
    // Removes the character at i, shifting the rest left.
    void removeAt(int i) {
        if (i >= length) return;
        std::memmove(text + i, text + i + 1, static_cast<size_t>(length - i));
        --length;
        drawFrom(i);
    }
};

void showInsertMode(Tavik& t, bool insert) {
    const bool graphics = isGraphicsView(t);
    putString(t, 1, graphics ? 27 : 24, graphics ? 70 : 42, insert ? "Ins" : "   ", 0x07);
}

}  // namespace

void errorBeep(Tavik& t) {
    tone(t, 880, 2);
}

int editField(Tavik& t, int row, int column, int width, int foreground, int background,
              uint8_t fillChar, char* text, const char* helpText, int helpRow, int& cursor,
              const char* allowed, const char* exitChars, const char* exitScans) {
    if (width < 1 || text == nullptr) return 0;

    Field f{t, row, column, width, static_cast<uint8_t>(background * 16 + foreground),
            // The bright foreground behind the background colour. Each colour is taken as
            // the low four bits, so that callers that give colours with the high bits set
            // (31, 16) still see the character under the cursor.
            static_cast<uint8_t>((((foreground | 8) & 0x0F) << 4) | (background & 0x0F)), fillChar,
            text, 0};
    f.length = static_cast<int>(strnlen(text, static_cast<size_t>(width)));
    text[f.length] = 0;

    // 1. The cursor inside the field and the text.
    if (cursor >= width) cursor = width - 1;
    if (cursor > f.length) cursor = f.length;
    if (cursor < 0) cursor = 0;
    bool insert = false;

    // The graphics view has no hardware cursor: its drawn cursor is a cell of the host's
    // picture, so it is taken away first and the field shows its cursor by the cursor
    // cell's colours alone.
    const bool graphics = isGraphicsView(t);
    if (graphics) hideCursor(t);

    // 2. The text and the fill.
    f.drawFrom(0);

    // 3. The help line.
    if (helpText != nullptr) {
        const int n = static_cast<int>(std::strlen(helpText));
        if (n > 0 && n <= kMaxHelpChars) putString(t, 1, helpRow, 40 - n / 2, helpText, 0x1F);
    }

    // 4. Keys until one of the exit sets ends the edit.
    for (;;) {
        if (!graphics) showCursor(t, row, column + cursor);
        f.drawAt(cursor, f.cursorAttr);
        waitForKey(t);
        f.drawAt(cursor, f.normalAttr);
        const KeyEvent e = t.keys.event;
        const bool extended = e.scan != 0;

        if (extended) {
            switch (e.scan) {
                case kScanDel:
                    f.removeAt(cursor);
                    continue;
                case kScanLeft:
                    if (cursor > 0) --cursor;
                    continue;
                case kScanHome:
                    cursor = 0;
                    continue;
                case kScanRight:
                    if (cursor < width - 1 && cursor < f.length) ++cursor;
                    continue;
                case kScanEnd:
                    cursor = f.length < width - 1 ? f.length : width - 1;
                    continue;
                case kScanIns:
                    insert = !insert;
                    showInsertMode(t, insert);
                    continue;
                default:
                    if (inSet(exitScans, e.scan)) return 0;
                    warningTone(t);
                    continue;
            }
        }

        const uint8_t ch = e.ascii;
        if (ch == 8) {  // Backspace
            if (cursor > 0) {
                --cursor;
                f.removeAt(cursor);
            } else {
                warningTone(t);
            }
            continue;
        }
        if (inSet(exitChars, ch)) return ch;
        if (!inSet(allowed, ch)) {
            warningTone(t);
            continue;
        }
        if (insert) {
            // Make room at the cursor; a full text loses its last character.
            if (f.length == width) --f.length;
            std::memmove(text + cursor + 1, text + cursor, static_cast<size_t>(f.length - cursor));
            ++f.length;
            text[f.length] = 0;
            text[cursor] = static_cast<char>(ch);
            f.drawFrom(cursor);
        } else {
            text[cursor] = static_cast<char>(ch);
            if (cursor == f.length) {
                ++f.length;
                text[f.length] = 0;
            }
            f.drawAt(cursor, f.normalAttr);
        }
        if (cursor < width - 1) ++cursor;
    }
}

}  // namespace tavik
