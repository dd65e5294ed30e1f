// The status and label line: the function-key labels, the mode indicators, the status
// information line (connection time, connection, time of day) on the tall layouts, and
// the host's own status line, which the host writes into the model's status row.
// Everything except the host's line is written straight onto the display.
#pragma once

#include <array>
#include <cstdint>

namespace tavik {

struct Tavik;

// The three label rows for the current display (from labelLayout and line-25 mode).
std::array<int, 3> labelRows(const Tavik& t);
// Column of label slot 0 (centre) to 8 in the current view.
int labelColumn(const Tavik& t, int slot);
// True in the real 132-column text view.
bool wideTextView(const Tavik& t);

// Draws the label area for the current settings (the labels of activeLabelBank).
void drawLabels(Tavik& t);
// The key names "   F1   " to "   F8   " at the eight label slots of `row`, as the tallest
// layout shows them above its labels.
void drawKeyNames(Tavik& t, int row);
// Writes onto the display that stay above screen row `lastRow` of the graphics view (host
// rows, the drawn cursor) leave the label area as drawn: when the label area was as
// drawn before them (the adapter's change count `changesBefore`), it still is, and the
// next drawLabels from the same inputs can again be left out.
void labelsUntouchedByRowsUpTo(Tavik& t, int lastRow, uint64_t changesBefore);
// Draws the indicators and, on the tall layouts, the status information line.
void drawIndicators(Tavik& t);
// Copies the host's status line from the model to the display.
void drawHostStatus(Tavik& t);
// The bottom-line policy of labelStatusLine, after the screen or a line was erased.
void applyBottomLine(Tavik& t);

// The host wrote the status row (writeCell on the status row, the status-line addressing
// sequence, labels off): the bottom row shows the host's line, marked for redraw. Does
// nothing in labels and line-25 mode on a single-row layout.
void showHostStatusLine(Tavik& t);
// The host's status line on the bottom row (marked for redraw and shown as the
// labelStatusLine policy allows), or off again with the indicators and labels drawn.
void switchStatusLine(Tavik& t, bool on);
// The labels come back (labels on, the label control sequence, the end of a label
// download): in toggle mode the bottom row shows the labels again, redrawn.
void showLabelLine(Tavik& t);

// "hh:mm:ss" of a connection time in milliseconds, hours wrapping at 100.
void formatConnectionTime(char out[9], uint32_t elapsed_ms);

}  // namespace tavik
