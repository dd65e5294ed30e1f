// The value-label tables.
#include "tavik/setup/value_labels.h"

#include "tavik/tavik.h"

namespace tavik {

namespace {

// Turns the stored number of a setup option into the text shown for it. Each table lists its texts
// in value order, so the value is the index, and every text is seven characters wide. table()
// joins a list to its length and fallback value, and valueLabel does the lookup.
constexpr const char* kOffOn[] = {"__Off__", "__On___"};
constexpr const char* kNoYes[] = {"__No___", "__Yes__"};
constexpr const char* kParity[] = {"_None__", "_Even__", "__Odd__", "_Mark__", "_Space_"};
constexpr const char* kFlow[] = {"_None__", "DC1/DC3", "RTS/CTS", "_Both__"};
constexpr const char* kScrolling[] = {"Smooth_", "_Jump__"};
constexpr const char* kScrollSpeed[] = {"_Fast__", "Medium_", "_Slow__"};
constexpr const char* kReturnKey[] = {"__LF___", "__CR___", "_CR/LF_"};
constexpr const char* kCursorType[] = {"_Line__", "_Block_"};
// Position counts here, not speed: 300 comes last, as value 8, after 115200 at 7.
constexpr const char* kSpeed[] = {"_1200__", "_2400__", "_4800__", "_9600__", "_19200_",
                                  "_38400_", "_57000_", "_115200", "_300___"};
constexpr const char* kPort[] = {"_Com1__", "_Com2__", "_Com3__", "_Com4__", "TCP/IP_"};
constexpr const char* kWideMode[] = {"Virtual", "_Real25", "_Real28", "_Real29", "_Real30"};
constexpr const char* kPrinter[] = {"_None__", "_Lpt1__", "_Lpt2__", "_Disk__"};
constexpr const char* kLabelStatus[] = {"Labels_", "Status_", "Toggle_", "Line 25"};

constexpr const char* kNoPort = "__N/A__";

// N is deduced from the array, so the count follows when a label is added.
template <int N>
constexpr ValueLabels table(const char* const (&labels)[N], int fallback) {
    return ValueLabels{labels, N, fallback};
}

}  // namespace

// The fallbacks are the factory values of the fields that use each table.
const ValueLabels kOffOnLabels = table(kOffOn, 0);
const ValueLabels kNoYesLabels = table(kNoYes, 0);
const ValueLabels kParityLabels = table(kParity, 0);
const ValueLabels kFlowLabels = table(kFlow, 1);
const ValueLabels kScrollingLabels = table(kScrolling, 1);
const ValueLabels kScrollSpeedLabels = table(kScrollSpeed, 1);
const ValueLabels kReturnKeyLabels = table(kReturnKey, 1);
const ValueLabels kCursorTypeLabels = table(kCursorType, 1);
const ValueLabels kSpeedLabels = table(kSpeed, 0);
const ValueLabels kPortLabels = table(kPort, 0);
const ValueLabels kWideModeLabels = table(kWideMode, 0);
const ValueLabels kPrinterLabels = table(kPrinter, 1);
const ValueLabels kLabelStatusLabels = table(kLabelStatus, 2);

const char* valueLabel(const Tavik& t, const ValueLabels& labels, int value) {
    if (value < 0 || value >= labels.count) value = labels.fallback;
    // Tested after the range check, so a port value of 9 first falls back to 0 and then also reads
    // as not available; value 4 keeps its TCP/IP label. The table is recognised by its address, so
    // a copy of kPortLabels would not get this text.
    if (&labels == &kPortLabels && value == 0 && t.setup.noPortFound) return kNoPort;
    return labels.labels[value];
}

}  // namespace tavik
