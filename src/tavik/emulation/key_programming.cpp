// The host's programming of key strings, function keys and labels.
#include "tavik/emulation/key_programming.h"

#include "tavik/emulation/interpreter.h"
#include "tavik/screen/status_line.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Function-key programming: the bank a Pt of 0, 1 or 2 writes. Pt 2 loads the host's own
// bank, the one CSI 3 p shows and F1 to F8 then send; no sequence or key ever selects
// bank 4, so keys written there could never be seen or used.
constexpr int kBankOfTarget[3] = {kSystemBank, kUserBank, kHostBank};

// Ends a collection: the sequence's parameters go, the interpreter is back on ground.
void endCollection(Tavik& t) {
    clearParams(t);
    t.parser.parserState = kGround;
}

// Stores the byte at collectCount of a zero-terminated target with room for `max` bytes
// and the terminator; the collection ends at the announced length or the room. The test
// comes after the store, so an announced length of 0 still takes one byte.
void storeStringByte(Tavik& t, char* target, int max) {
    ParserState& p = t.parser;
    if (p.collectCount >= 0 && p.collectCount < max) {
        target[p.collectCount] = static_cast<char>(p.currentChar);
        target[p.collectCount + 1] = 0;
    }
    ++p.collectCount;
    if (p.collectCount >= p.collectLength || p.collectCount >= max) endCollection(t);
}

}  // namespace

void startKeyStringCollection(Tavik& t, int slot, int length) {
    ParserState& p = t.parser;
    p.collectKey = slot;
    p.collectLength = length;
    p.collectCount = 0;
    p.parserState = slot < 0 ? kActEnterKeyString : kActEditKeyString;
}

void collectEditingKeyByte(Tavik& t) {
    const int slot = t.parser.collectKey;
    if (slot < 0 || slot >= kEditingKeys) {
        endCollection(t);
        return;
    }
    storeStringByte(t, t.keys.editingKeyStrings[static_cast<size_t>(slot)].data(), kEditingKeyStringMax);
}

void collectEnterKeyByte(Tavik& t) {
    storeStringByte(t, reinterpret_cast<char*>(t.config.enterKey), kEnterKeyStringMax);
}

void programFunctionKey(Tavik& t) {
    if (!finishParams(t, 0, 4)) return;
    int key = readByte(t, 0, 0);
    const int length = readByte(t, 0, 0);
    (void)readByte(t, 0, 0);  // Px: read and ignored
    int target = readByte(t, 0, 0);
    ParserState& p = t.parser;

    if (key < 1) {
        clearParams(t);
        return;
    }
    if (key > 8 && target != 3) target = 0;
    if (target > 3) {
        clearParams(t);
        return;
    }
    if (target == 3) {  // the shifted keys of the system bank
        key += 14;
        target = 0;
    }
    // A key past record 27 keeps its place in the stream: its bytes are still taken, but
    // fkeyRecord has no record for it and nothing is stored.
    p.collectKey = key - 1;
    p.collectLength = length;
    p.collectBank = kBankOfTarget[target];
    p.collectCount = 0;
    p.parserState = p.collectKey > 7 ? kActFKeyString : kActFKeyLabel;
}

void collectFKeyLabelByte(Tavik& t) {
    ParserState& p = t.parser;
    if (FKeyRecord* r = fkeyRecord(t, p.collectBank, p.collectKey)) {
        if (p.collectCount >= 0 && p.collectCount < kFKeyLabelBytes) {
            r->label[p.collectCount] = static_cast<char>(p.currentChar);
            r->label[kFKeyLabelBytes] = 0;
        }
    }
    ++p.collectCount;
    if (p.collectCount < kFKeyLabelBytes) return;

    // The label is complete: in toggle mode the labels take the bottom row back.
    if (t.config.labelStatusLine == 2) t.status.statusShowsHost = false;
    if (p.collectLength == 0) {
        endCollection(t);
        drawLabels(t);
        return;
    }
    p.collectCount = 0;
    p.parserState = kActFKeyString;
}

void collectFKeyStringByte(Tavik& t) {
    ParserState& p = t.parser;
    if (FKeyRecord* r = fkeyRecord(t, p.collectBank, p.collectKey)) {
        if (p.collectCount >= 0 && p.collectCount < kFKeyStringMax) {
            r->string[p.collectCount] = static_cast<char>(p.currentChar);
            r->string[p.collectCount + 1] = 0;
        }
    }
    ++p.collectCount;
    if (p.collectCount >= p.collectLength || p.collectCount >= kFKeyStringMax) {
        endCollection(t);
        drawLabels(t);  // new labels appear at once
    }
}

void labelLineControl(Tavik& t) {
    if (!finishParams(t, 0, 1)) return;
    const int ps = readByte(t, 0, 0);
    t.config.labels = 1;
    switch (ps) {
    case 0: t.keys.activeLabelBank = kSystemBank; break;  // system keys
    case 1: t.keys.activeLabelBank = kUserBank; break;    // user keys
    case 2: t.config.labels = 0; break;                   // labels off
    case 3: t.keys.activeLabelBank = kHostBank; break;    // the host's own bank
    default: break;                                       // labels on only
    }
    if (t.config.labelStatusLine == 2) t.status.statusShowsHost = false;
    clearParams(t);
    drawLabels(t);
}

}  // namespace tavik
