// The host's byte stream through the whole session: interpreter, screen model, reports,
// printer controller, key programming, mode switches, status row, refreshes of every
// display, and keys typed between the chunks.
//
// Input: 6 bytes of start choices (read a few bits each: adapter, display, columns, the
// settings of kChoices below, colours, chunk size, key count),
// then 2 bytes for each typed key (the key, then Shift/Ctrl/Alt bits; past the last key
// of the keyboard: Ctrl-Break), then the host's bytes, at most kMaxHostBytes of them. A
// sequence is a few bytes long, but twenty of them can fill the whole graphics picture:
// past a kilobyte an input costs time (up to a fifth of a second instrumented) for little
// that a shorter one cannot reach.
#include <algorithm>

#include "fuzz/session_rig.h"

namespace {

using tavik::ConfigRecord;

constexpr size_t kHeaderBytes = 6;
constexpr size_t kMaxHostBytes = 1024;

// A setting the input chooses: `bits` bits taken, the value modulo `count`.
struct Choice {
    int16_t ConfigRecord::*field;
    int bits;
    int count;
};
constexpr Choice kChoices[] = {
    {&ConfigRecord::wideMode, 3, 5},        {&ConfigRecord::labelStatusLine, 2, 4},
    {&ConfigRecord::labels, 1, 2},          {&ConfigRecord::encoding, 1, 2},
    {&ConfigRecord::printerDestination, 2, 3}, {&ConfigRecord::autowrap, 1, 2},
    {&ConfigRecord::newlineOnLf, 1, 2},     {&ConfigRecord::scrolling, 1, 2},
    {&ConfigRecord::scrollSpeed, 2, 3},     {&ConfigRecord::cursorBlink, 1, 2},
    {&ConfigRecord::cursorType, 1, 2},
    {&ConfigRecord::monitorMode, 1, 2},     {&ConfigRecord::localEcho, 1, 2},
    {&ConfigRecord::swapDelete, 1, 2},      {&ConfigRecord::alternateKeypad, 1, 2},
    {&ConfigRecord::returnKey, 2, 3},       {&ConfigRecord::suppressSnow, 1, 2},
};
// Colours (foreground, background, reverse video): the factory ones, reversed, a colour
// pair, and the same colour for both.
constexpr int16_t kColours[4][3] = {{7, 0, 0}, {7, 0, 1}, {2, 1, 0}, {3, 3, 0}};
constexpr pc::AdapterKind kAdapters[] = {pc::AdapterKind::Mono, pc::AdapterKind::Cga, pc::AdapterKind::Ega,
                                         pc::AdapterKind::Vga};
constexpr int kChunks[] = {1, 3, 16, 64, 200, 512, 512, 512};

int hostStream(const uint8_t* data, size_t size) {
    fuzz::Bits bits(data, size);
    fuzz::SessionStart start;
    start.adapter = kAdapters[bits.take(2)];
    start.displayModeOption = static_cast<int>(bits.take(4) % 9) - 1;  // -1 .. 7
    tavik::applyFactoryDefaults(start.config);
    start.config.columns = bits.take(1) ? 132 : 80;
    for (const Choice& c : kChoices) start.config.*(c.field) = static_cast<int16_t>(bits.take(c.bits) % c.count);
    const unsigned colours = bits.take(2);
    start.config.foreground = kColours[colours][0];
    start.config.background = kColours[colours][1];
    start.config.reverseVideo = kColours[colours][2];
    const int chunk = kChunks[bits.take(3)];
    const size_t keys = bits.take(4);
    if (size < kHeaderBytes) return 0;
    data += kHeaderBytes;
    size -= kHeaderBytes;

    std::vector<front::KeyStroke> strokes;
    for (size_t k = 0; k < keys && size >= 2; ++k, data += 2, size -= 2) {
        front::KeyStroke s;
        const int key = data[0] % (static_cast<int>(front::PcKey::Count) + 1);
        if (key == static_cast<int>(front::PcKey::Count)) {
            s.ctrlBreak = true;
        } else {
            s.key = static_cast<front::PcKey>(key);
            s.mods.shift = data[1] & 1;
            s.mods.ctrl = data[1] & 2;
            s.mods.alt = data[1] & 4;
            s.mods.numLock = data[1] & 8;
        }
        strokes.push_back(s);
    }

    fuzz::SessionRig rig(start);
    if (!rig.started()) return 0;
    rig.hostSends(data, std::min(size, kMaxHostBytes), chunk);
    size_t typed = 0;
    while ((rig.inputLeft() || typed < strokes.size()) && !rig.t().session.exitRequested) {
        if (typed < strokes.size()) rig.type(strokes[typed++]);
        rig.pass();
    }
    rig.runOut();
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(host_stream, hostStream)
