// The value labels of the setup pages: for each kind of option, the 7-character label of
// each value, underscores included. The dialing directory shows speed, parity and echo
// with the same tables.
#pragma once

namespace tavik {

struct Tavik;

struct ValueLabels {
    const char* const* labels;
    int count;
    int fallback;  // shown for a value outside 0..count-1 (a file may hold one)
};

extern const ValueLabels kOffOnLabels;        // "__Off__", "__On___"
extern const ValueLabels kNoYesLabels;        // "__No___", "__Yes__"
extern const ValueLabels kParityLabels;       // none, even, odd, mark, space
extern const ValueLabels kFlowLabels;         // none, DC1/DC3, RTS/CTS, both
extern const ValueLabels kScrollingLabels;    // smooth, jump
extern const ValueLabels kScrollSpeedLabels;  // fast, medium, slow
extern const ValueLabels kReturnKeyLabels;    // LF, CR, CR/LF
extern const ValueLabels kCursorTypeLabels;   // line, block
extern const ValueLabels kSpeedLabels;        // 1200 .. 115200, 300
extern const ValueLabels kPortLabels;         // Com1 .. Com4, TCP/IP
extern const ValueLabels kWideModeLabels;     // Virtual, Real25 .. Real30
extern const ValueLabels kPrinterLabels;      // none, Lpt1, Lpt2, disk
extern const ValueLabels kLabelStatusLabels;  // labels, status, toggle, line 25

// The label of `value` (the table's fallback for a value out of range). The port table's
// value 0 reads "__N/A__" while no link at all was found.
const char* valueLabel(const Tavik& t, const ValueLabels& table, int value);

}  // namespace tavik
