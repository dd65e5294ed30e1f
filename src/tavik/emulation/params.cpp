// Parameter services: the digit string, the parameter stack and its readers.
#include "tavik/emulation/params.h"

#include <algorithm>

#include "tavik/emulation/interpreter.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

void emptyDigits(ParserState& p) {
    p.digitLength = 0;
    p.digitString[0] = 0;
}

// The next parameter, or nullopt-like `false` when none is left for this sequence.
bool nextParam(Tavik& t, int16_t& value) {
    ParserState& p = t.parser;
    if (p.readsExhausted || p.paramRead > p.paramTop) return false;
    if (p.paramRead > kMaxParamsRead) {
        // The rest of an over-long parameter list is treated as absent.
        consoleMessage(t, kMsgTooManyNumbers);
        p.readsExhausted = true;
        return false;
    }
    value = p.paramStack[static_cast<size_t>(p.paramRead)];
    p.paramRead += 1;
    return true;
}

}  // namespace

void clearParams(Tavik& t) {
    ParserState& p = t.parser;
    // Only pushed entries are ever other than -1 (pushParam writes just above paramTop).
    if (p.paramTop >= 0)
        std::fill_n(p.paramStack.begin(), std::min<size_t>(static_cast<size_t>(p.paramTop) + 1, p.paramStack.size()), int16_t{-1});
    p.paramTop = -1;
    p.paramRead = 0;
    p.readsExhausted = false;
    // Digits received before the sequence was abandoned must not leak into the next one.
    emptyDigits(p);
}

int paramCount(const Tavik& t) { return t.parser.paramTop + 1; }

void addDigit(Tavik& t, uint8_t digit) {
    ParserState& p = t.parser;
    if (digit < '0' || digit > '9' || p.digitLength >= kDigitStringSize - 1) return;
    p.digitString[static_cast<size_t>(p.digitLength)] = static_cast<char>(digit);
    p.digitLength += 1;
    p.digitString[static_cast<size_t>(p.digitLength)] = 0;
}

void pushParam(Tavik& t) {
    ParserState& p = t.parser;
    if (p.paramTop + 1 > kParamStackSize - 1) {
        consoleMessage(t, kMsgDigitStack);
        clearParams(t);
        p.parserState = kGround;
        return;
    }
    int16_t value = -1;
    if (p.digitLength > 0) {
        // Only the last seven digits count; the number is then taken modulo 65536.
        const int start = p.digitLength > 7 ? p.digitLength - 7 : 0;
        int32_t v = 0;
        for (int i = start; i < p.digitLength; ++i) v = v * 10 + (p.digitString[static_cast<size_t>(i)] - '0');
        value = static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF));
    }
    p.paramTop += 1;
    p.paramStack[static_cast<size_t>(p.paramTop)] = value;
    p.paramRead = 0;
    emptyDigits(p);
}

bool finishParams(Tavik& t, int min, int max) {
    ParserState& p = t.parser;
    p.parserState = kGround;
    p.paramRead = 0;
    if (p.digitLength > 0) pushParam(t);
    const int count = p.paramTop + 1;
    if (count >= min && count <= max) return true;
    clearParams(t);
    return false;
}

int readWord(Tavik& t, int def, int min) {
    int16_t v;
    if (!nextParam(t, v)) return def;
    if (v < 0) return def;
    return v < min ? min : v;
}

int readByte(Tavik& t, int def, int min) {
    int16_t v;
    if (!nextParam(t, v)) return def;
    return byteParam(v, def, min);
}

}  // namespace tavik
