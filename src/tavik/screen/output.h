// Screen output primitives: cells and strings through the model or straight onto the
// display, frames, clearing the display, and the refresh of the display from the model.
// Everything the terminal shows over the host's picture is written with toScreen set and
// taken away again with a forced refreshView: no screen area is ever saved.
#pragma once

#include <cstdint>

namespace tavik {

struct Tavik;

// The real 132-column text view: display mode 7 showing a 132-column screen, whose
// memory rows are 132 cells long.
bool realWideView(const Tavik& t);

// One cell. toScreen 0: into the model (writeCell, which also moves the model cursor);
// otherwise onto the display only, by display family. Returns 0, or -1 when the
// position lies outside the model or the display.
int putCell(Tavik& t, int set, uint8_t ch, uint8_t attr, int col, int row, int toScreen);

// A zero-terminated string. toScreen 0: through the model from (row, col) with advance;
// otherwise onto the display from (row, col), the last column taking any overflow.
int putString(Tavik& t, int toScreen, int row, int col, const char* text, uint8_t attr);

// A double-line frame spanning innerWidth + 2 columns and innerHeight + 2 rows from
// (top, left), filled with spaces in fillAttr when fill is not 0.
int drawBox(Tavik& t, int toScreen, int top, int left, int innerWidth, int innerHeight,
            uint8_t frameAttr, uint8_t fillAttr, int fill);

// Clears the 25 rows of the physical screen in attr without touching the model.
int clearDisplay(Tavik& t, uint8_t attr);

// Repaints the display from the model; without force the graphics view draws only the
// dirty cells.
int refreshView(Tavik& t, bool force);

// Model columns a refresh copies for `columns` (80), adjusting panColumn to 0..52.
int visibleWidth(Tavik& t, int columns);

// Copies byteCount / 2 cells to B800:offset in step with the CGA retrace so that the
// display shows no snow.
int snowFreeCopy(Tavik& t, const uint8_t* source, int byteCount, int offset);

}  // namespace tavik
