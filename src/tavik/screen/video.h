// Video modes, palettes, the cursor and the pixel side of scrolling. setupVideo picks
// the display mode from the adapter and the command line and sets the adapter up; the
// graphics view (display mode 5) draws every character itself from the terminal's fonts
// (screen/fonts.h).
#pragma once

#include <cstdint>

#include "tavik/screen/video_state.h"

namespace tavik {

struct Tavik;

// Sets the display up for `displayMode`; with reallocate also (re)creates the model grid
// and clears it with `currentAttr`. Returns 0, or -1 when the adapter or mode is not
// one the terminal knows (the message is on the console; start-up then ends with 255).
int setupVideo(Tavik& t, bool reallocate);

// Loads palette n (0 terminal, 1 standard, 2 blink off) into the adapter. Returns 0, or
// -1 for an n outside 0..2 (nothing is loaded).
int setPalette(Tavik& t, int n);
// Fills VideoState::palettes from the table; done once at start-up (setupVideo does it
// when they are still empty).
void buildPalettes(VideoState& v);

// The terminal cursor. showCursor places (text views) or draws (graphics view) it at a
// screen position; hideCursor takes it away. Nothing is drawn while the view is held.
void showCursor(Tavik& t, int row, int col);
void hideCursor(Tavik& t);
// Shows the cursor where the model's cursor is, with the pan markers of an 80-column
// window on a 132-column screen.
void updateCursor(Tavik& t);
// The screen cell of the line cursor the graphics view shows now (both halves of a
// double-width cell: the left one), for presenters that show the view as text. False
// when no line cursor is drawn.
bool drawnLineCursor(const Tavik& t, int& row, int& col);

// Blank and unblank the display (VGA sequencer register 1, bit 5); no-ops on other
// adapters.
void screenOff(Tavik& t);
void screenOn(Tavik& t);

// True in the graphics view (display mode 5).
bool isGraphicsView(const Tavik& t);

// The adapter's plain text display: monochrome when the terminal started on a monochrome
// display, else colour text (setup and a font failure use it).
int plainTextMode(const Tavik& t);

// Pixel rows moved per step of a scroll in the current view (cellHeight for jump
// scrolling and outside the graphics view).
int scrollStep(const Tavik& t);
// Pixel part of a scroll of the region scrollTop..scrollBottom in the graphics view:
// moves the region's pixel rows up (down) one cell in steps of scrollStep and fills the
// rows uncovered with the background of currentAttr.
void smoothScrollUp(Tavik& t);
void smoothScrollDown(Tavik& t);

// How the view follows a scroll of the model, by the display mode and the scrolling
// setting (inline: a host's plain text scrolls on every line):
//   kNothing   the other text views: the dirty flags stay where they are;
//   kMarks     the graphics view, jump scrolling: every moved cell is marked dirty, the
//              next refresh draws the rows again (the pixels stay where they are);
//   kSmooth    the graphics view, smooth scrolling: refreshView(t, false) before the
//              rows move, then smoothScrollUp/Down moves the pixels; the dirty flags stay;
//   kCgaText   the colour text views: refreshView(t, false) before the rows move, on a
//              scroll up every moved cell is marked dirty, on a scroll down the dirty
//              flags move with their rows, and refreshView(t, false) after it as well.
// The new blank row is always marked dirty by the model.
enum class ScrollFollow : uint8_t { kNothing, kMarks, kSmooth, kCgaText };
constexpr ScrollFollow scrollFollowOf(int displayMode, int scrolling) {
    if (displayMode == kModeGraphics) return scrolling != 0 ? ScrollFollow::kMarks : ScrollFollow::kSmooth;
    if (displayMode == kModeCga || displayMode == kModeWide) return ScrollFollow::kCgaText;
    return ScrollFollow::kNothing;
}

}  // namespace tavik
