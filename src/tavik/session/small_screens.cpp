/*
 * Draws framed full-screen pages and a menu straight onto the display, waits for a key or a time
 * limit, then gives the screen back. Frame rows are built as strings of fixed width and written at
 * fixed rows and columns, so text, width and position must change together. The welcome screens
 * and the command shell run between enterPlainText and leavePlainText, and the saved switch value
 * links the two calls. The commands run from keys finish by repainting the host's picture with
 * refreshView.
 */
#include "tavik/session/small_screens.h"

#include <array>
#include <cstring>
#include <string>

#include "pc/machine.h"
#include "pc/shell.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/screen/plain_text_view.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/setup/key_help.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

constexpr uint8_t kFrameH = 205, kFrameV = 186, kTopLeft = 201, kTopRight = 187, kBottomLeft = 200,
                  kBottomRight = 188;

// A line of `width` characters: `left`, `fill` repeated, `right`.
std::string frameLine(int width, uint8_t left, uint8_t fill, uint8_t right) {
    // The width must be at least 1, because front and back need a character to overwrite.
    std::string s(static_cast<size_t>(width), static_cast<char>(fill));
    s.front() = static_cast<char>(left);
    s.back() = static_cast<char>(right);
    return s;
}

// A framed text line: the frame character, one space, the text padded to `inner` - 1.
std::string framedText(const char* text, int inner) {
    std::string s(1, static_cast<char>(kFrameV));
    s += ' ';
    s += text;
    // The size counts the frame character already in place, so an `inner` of 43 gives 44 here and
    // 45 with the right edge, matching frameLine(45). Longer text is cut.
    s.resize(static_cast<size_t>(inner) + 1, ' ');
    s += static_cast<char>(kFrameV);
    return s;
}

void put(Tavik& t, int row, int col, const std::string& s, uint8_t attr) { putString(t, 1, row, col, s.c_str(), attr); }

}  // namespace

void showWelcome(Tavik& t, int seconds, bool clearAfter) {
    const FullPage page = beginFullPage(t, 0x1F);

    // The version box, 45 wide at rows 1 to 4 from column 18, with its shadow.
    put(t, 1, 18, frameLine(45, kTopLeft, kFrameH, kTopRight), 0x71);
    put(t, 2, 18, std::string(1, static_cast<char>(kFrameV)) + std::string(29, ' ') + "Version" + std::string(7, ' ') +
                      static_cast<char>(kFrameV),
        0x71);
    // The name and the version number are written over the blanks of the row above; "Version" ends
    // at column 55, so the number starts after one space.
    put(t, 2, 20, "TAVIK-G", 0x71);
    put(t, 2, 56, kVersionText, 0x71);
    put(t, 3, 18, framedText(" AT&T 615CMT-102k terminal emulator", 43), 0x71);
    put(t, 4, 18, frameLine(45, kBottomLeft, kFrameH, kBottomRight), 0x71);
    // The shadow falls to the left and below: two columns beside rows 2 to 4, then row 5 shifted
    // left by two.
    for (int row = 2; row <= 4; ++row) put(t, row, 16, "  ", 0x07);
    put(t, 5, 16, std::string(45, ' '), 0x07);

    // The clock runs at about 18 ticks a second, so 30 seconds become 540 ticks.
    delayTicksOrKey(t, seconds * 18);
    if (t.pc.keyboard.hasKey()) readKey(t);  // the key only ends the screen

    endFullPage(t, page, clearAfter);
}

// Nothing is repainted here; startup clears the display and refreshes the view itself later.
void startupWelcome(Tavik& t) {
    const PlainTextSwitch s = enterPlainText(t);
    showWelcome(t, 30, true);
    leavePlainText(t, s);
}

int welcomeScreen(Tavik& t) {
    const PlainTextSwitch s = enterPlainText(t);
    showWelcome(t, 180, true);
    leavePlainText(t, s);
    // Drops a key still waiting after showWelcome has taken its own.
    if (t.pc.keyboard.hasKey()) readKey(t);
    clearDisplay(t, defaultAttr(t));
    refreshView(t, true);
    t.session.viewHeld = false;
    applyBottomLine(t);
    return 0;
}

int emulationMenu(Tavik& t) {
    constexpr int kTop = 5, kLeft = 28, kWidth = 25;
    const char* const framed[] = {"   EMULATION MODES   ", "", " 1) AT&T 615CMT-102k ", "", "", " ESC - Abort         ",
                                  " Current mode is:    "};
    int row = kTop;
    put(t, row++, kLeft, std::string(kWidth, ' '), 0x1F);
    put(t, row++, kLeft, " " + frameLine(23, kTopLeft, kFrameH, kTopRight) + " ", 0x1F);
    for (const char* text : framed) {
        // Frame, 21 characters of text, frame and a space on each side make 25, the menu's width;
        // empty entries become blank rows.
        std::string line = std::string(1, static_cast<char>(kFrameV)) + text;
        line.resize(22, ' ');
        line += static_cast<char>(kFrameV);
        put(t, row++, kLeft, " " + line + " ", 0x1F);
    }
    put(t, row++, kLeft, " " + frameLine(23, kBottomLeft, kFrameH, kBottomRight) + " ", 0x1F);
    put(t, row, kLeft, std::string(kWidth, ' '), 0x1F);
    // Row 13 is the last framed row, and column 47 follows the colon of "Current mode is:". Mode 0
    // shows as 1.
    put(t, 13, 47, std::string(1, static_cast<char>('1' + t.session.emulationMode)), 0x1F);

    for (;;) {
        waitForKey(t);
        const KeyEvent& k = t.keys.event;
        if (k.ascii == 27) break;
        if (k.ascii == '1') {
            t.session.emulationMode = 0;  // AT&T 615CMT-102k, the only one
            break;
        }
        // Any other key sounds the tone and the menu keeps waiting; ESC leaves the mode as it was.
        warningTone(t);
    }
    refreshView(t, true);
    return 0;
}

int dosShell(Tavik& t) {
    const PlainTextSwitch s = enterPlainText(t);
    clearDisplay(t, 0x0F);
    put(t, 1, 20, frameLine(41, kTopLeft, kFrameH, kTopRight), 0x17);
    put(t, 2, 20, framedText("DOS Command processor. Type EXIT to", 39), 0x17);
    put(t, 3, 20, framedText("return to the TAVIK software.", 39), 0x17);
    put(t, 4, 20, frameLine(41, kBottomLeft, kFrameH, kBottomRight), 0x17);
    // The serial engine and the timers go on meanwhile; received bytes wait in its buffer.
    pc::runCommandInterpreter(t.pc, 5, 0);
    leavePlainText(t, s);
    applyBottomLine(t);
    refreshView(t, true);
    applyBottomLine(t);
    return 0;
}

void installSmallScreens(Tavik& t) {
    t.keys.commands.dosShell = &dosShell;
    t.keys.commands.emulationMenu = &emulationMenu;
    t.keys.commands.welcomeScreen = &welcomeScreen;
    t.keys.commands.keyHelp = &keyHelpCommand;
}

}  // namespace tavik
