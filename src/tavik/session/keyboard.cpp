#include "tavik/session/keyboard.h"

#include <cstdio>
#include <cstring>

#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// What a key with a scan code sends.
enum class Send : uint8_t {
    Text,        // the fixed text
    ActiveBank,  // record `arg` of activeLabelBank
    SystemBank,  // record `arg` of bank 0
    EnterKey,    // the configured keypad Enter string
    Del,         // ESC [P, or 127 with swapDelete
    CtrlDel,     // 127, or ESC [P with swapDelete
    Unassigned,  // nothing: the unassigned-key signal
    DropDtr,     // nothing: the drop-DTR command
};

constexpr int kNoGrey = -1;

struct KeyRule {
    uint8_t scan;
    int8_t grey;  // editingKeyStrings entry a grey (0xE0) key sends when it is not empty
    Send send;
    uint8_t arg;
    const char* text;
};

// The keys with a scan code that go to the host, by scan code.
// clang-format off
constexpr KeyRule kKeyRules[] = {
    {0x0F, kNoGrey, Send::Text, 0, "\x1b[Z"},   // Shift-Tab
    {0x94, kNoGrey, Send::Text, 0, "\x1b[Z"},   // Ctrl-Tab
    {0x1C, kNoGrey, Send::EnterKey, 0, ""},     // Alt-Enter
    {0xA6, kNoGrey, Send::EnterKey, 0, ""},     // Alt-keypad Enter
    {0x3B, kNoGrey, Send::ActiveBank, 0, ""},   // F1
    {0x3C, kNoGrey, Send::ActiveBank, 1, ""},   // F2
    {0x3D, kNoGrey, Send::ActiveBank, 2, ""},   // F3
    {0x3E, kNoGrey, Send::ActiveBank, 3, ""},   // F4
    {0x3F, kNoGrey, Send::ActiveBank, 4, ""},   // F5
    {0x40, kNoGrey, Send::ActiveBank, 5, ""},   // F6
    {0x41, kNoGrey, Send::ActiveBank, 6, ""},   // F7
    {0x42, kNoGrey, Send::ActiveBank, 7, ""},   // F8
    {0x43, kNoGrey, Send::SystemBank, 8, ""},   // F9
    {0x44, kNoGrey, Send::SystemBank, 9, ""},   // F10
    {0x47, kEditHome, Send::Text, 0, "\x1b[H"},       // Home
    {0x48, kNoGrey, Send::Text, 0, "\x1b[A"},         // Up
    {0x49, kEditPgUp, Send::Text, 0, "\x1b[V"},       // PgUp
    {0x4B, kNoGrey, Send::Text, 0, "\x1b[D"},         // Left
    {0x4C, kNoGrey, Send::Text, 0, "5"},              // keypad 5
    {0x4D, kNoGrey, Send::Text, 0, "\x1b[C"},         // Right
    {0x4F, kEditEnd, Send::Text, 0, "\x1b[24;1H"},    // End
    {0x50, kNoGrey, Send::Text, 0, "\x1b[B"},         // Down
    {0x51, kEditPgDn, Send::Text, 0, "\x1b[U"},       // PgDn
    {0x52, kEditIns, Send::Text, 0, "\x1b[@"},        // Ins
    {0x53, kEditDel, Send::Del, 0, ""},               // Del
    {0x54, kNoGrey, Send::SystemBank, 14, ""},  // Shift-F1
    {0x55, kNoGrey, Send::SystemBank, 15, ""},  // Shift-F2
    {0x56, kNoGrey, Send::SystemBank, 16, ""},  // Shift-F3
    {0x57, kNoGrey, Send::SystemBank, 17, ""},  // Shift-F4
    {0x58, kNoGrey, Send::SystemBank, 18, ""},  // Shift-F5
    {0x59, kNoGrey, Send::SystemBank, 19, ""},  // Shift-F6
    {0x5A, kNoGrey, Send::SystemBank, 20, ""},  // Shift-F7
    {0x5B, kNoGrey, Send::SystemBank, 21, ""},  // Shift-F8
    {0x5C, kNoGrey, Send::SystemBank, 22, ""},  // Shift-F9
    {0x5D, kNoGrey, Send::SystemBank, 23, ""},  // Shift-F10
    {0x5E, kNoGrey, Send::SystemBank, 10, ""},  // Ctrl-F1
    {0x85, kNoGrey, Send::SystemBank, 10, ""},  // F11
    {0x5F, kNoGrey, Send::SystemBank, 11, ""},  // Ctrl-F2
    {0x86, kNoGrey, Send::SystemBank, 11, ""},  // F12
    {0x60, kNoGrey, Send::SystemBank, 12, ""},  // Ctrl-F3
    {0x61, kNoGrey, Send::SystemBank, 13, ""},  // Ctrl-F4
    {0x62, kNoGrey, Send::Text, 0, "\x1bNu"},   // Ctrl-F5
    {0x63, kNoGrey, Send::Text, 0, "\x1bNv"},   // Ctrl-F6
    {0x64, kNoGrey, Send::Text, 0, "\x1bNw"},   // Ctrl-F7
    {0x65, kNoGrey, Send::Text, 0, "\x1bNx"},   // Ctrl-F8
    {0x66, kNoGrey, Send::Text, 0, "\x1bNy"},   // Ctrl-F9
    {0x67, kNoGrey, Send::Text, 0, "\x1bNz"},   // Ctrl-F10
    {0x68, kNoGrey, Send::SystemBank, 24, ""},  // Alt-F1
    {0x87, kNoGrey, Send::SystemBank, 24, ""},  // Shift-F11
    {0x69, kNoGrey, Send::SystemBank, 25, ""},  // Alt-F2
    {0x88, kNoGrey, Send::SystemBank, 25, ""},  // Shift-F12
    {0x6A, kNoGrey, Send::SystemBank, 26, ""},  // Alt-F3
    {0x6B, kNoGrey, Send::SystemBank, 27, ""},  // Alt-F4
    {0x6C, kNoGrey, Send::Text, 0, "\x1bNU"},   // Alt-F5
    {0x6D, kNoGrey, Send::Text, 0, "\x1bNV"},   // Alt-F6
    {0x6E, kNoGrey, Send::Text, 0, "\x1bNW"},   // Alt-F7
    {0x6F, kNoGrey, Send::Text, 0, "\x1bNX"},   // Alt-F8
    {0x70, kNoGrey, Send::Text, 0, "\x1bNY"},   // Alt-F9
    {0x71, kNoGrey, Send::Text, 0, "\x1bNZ"},   // Alt-F10
    {0x73, kNoGrey, Send::Text, 0, "\x1b[ A"},  // Ctrl-Left
    {0x74, kNoGrey, Send::Text, 0, "\x1b[ @"},  // Ctrl-Right
    {0x75, kEditCtrlEnd, Send::Unassigned, 0, ""},   // Ctrl-End
    {0x76, kEditCtrlPgDn, Send::Text, 0, "\x1b" "c"},  // Ctrl-PgDn
    {0x77, kEditCtrlHome, Send::Text, 0, "\x1b[2J"},   // Ctrl-Home
    {0x84, kEditCtrlPgUp, Send::DropDtr, 0, ""},     // Ctrl-PgUp
    {0x8D, kNoGrey, Send::Text, 0, "\x1b[T"},        // Ctrl-Up
    {0x91, kNoGrey, Send::Text, 0, "\x1b[S"},        // Ctrl-Down
    {0x92, kEditCtrlIns, Send::Text, 0, "\x1b[L"},   // Ctrl-Ins
    {0x93, kEditCtrlDel, Send::CtrlDel, 0, ""},      // Ctrl-Del
};
// clang-format on

const KeyRule* findRule(uint8_t scan) {
    for (const KeyRule& r : kKeyRules)
        if (r.scan == scan) return &r;
    return nullptr;
}

// Default editing-key strings, by entry.
// clang-format off
constexpr const char* kDefaultEditingKeys[kEditingKeys] = {
    "\x1b[H",     // Home
    "\x1b[24;1H", // End
    "\x1b[V",     // PgUp
    "\x1b[U",     // PgDn
    "\x1b[@",     // Ins
    "\x1b[P",     // Del
    "\x1b",       // Esc
    "", "", "", "", "", "",  // the Ctrl entries
};
// clang-format on

void copyText(char* dst, size_t size, const char* src) {
    std::snprintf(dst, size, "%s", src);
}

// The label "   Fk" padded with spaces to 16 characters.
void keyNameLabel(char (&label)[FKeyRecord::kLabelChars + 1], int k) {
    std::snprintf(label, sizeof label, "   F%-12d", k);
}

// Sends a fixed-size text field, stopping at its first zero or at its end, so that a
// field filled to the last byte cannot run past it.
template <size_t N, typename Ch>
void sendField(Tavik& t, const Ch (&field)[N]) {
    char text[N + 1];
    std::memcpy(text, field, N);
    text[N] = 0;
    sendKey(t, text);
}
template <size_t N>
void sendField(Tavik& t, const std::array<char, N>& field) {
    char text[N + 1];
    std::memcpy(text, field.data(), N);
    text[N] = 0;
    sendKey(t, text);
}

}  // namespace

void waitForKey(Tavik& t) {
    while (!readKey(t)) t.pc.clock.idle();
}

int readKey(Tavik& t) {
    pc::KeyPair k;
    if (!t.pc.keyboard.peek(k)) return 0;
    t.pc.keyboard.read(k);
    KeyEvent& e = t.keys.event;
    e.ascii = k.ascii;
    if (k.ascii == 0 || k.ascii == 0xE0) {
        e.scan = k.scan;
        e.charScan = 0;
    } else {
        e.scan = 0;
        e.charScan = k.scan;
    }
    return 1;
}

int sendKey(Tavik& t, uint8_t byte) {
    return sendByte(t, byte);
}

int sendKey(Tavik& t, const char* text) {
    if (text == nullptr || text[0] == 0) return 0;
    return sendString(t, text);
}

FKeyRecord* fkeyRecord(Tavik& t, int bank, int k) {
    if (bank < 0 || bank >= kFKeyBanks || k < 0 || k >= kFKeysPerBank) return nullptr;
    if (bank == kUserBank && k < kUserKeys) return &t.config.userKeys[k];
    return &t.keys.banks[static_cast<size_t>(bank)][static_cast<size_t>(k)];
}

void setDefaultKeyStrings(Tavik& t) {
    for (int k = 0; k < kFKeysPerBank; ++k) {
        FKeyRecord& r = *fkeyRecord(t, kSystemBank, k);
        if (k < 8) {
            keyNameLabel(r.label, k + 1);
            std::snprintf(r.string, sizeof r.string, "\x1bO%c", 'c' + k);
        } else if (k < 14) {
            std::snprintf(r.string, sizeof r.string, "\x1bN%c", 'o' + (k - 8));
        } else if (k < 22) {
            std::snprintf(r.string, sizeof r.string, "\x1bO%c", 'C' + (k - 14));
        } else {
            std::snprintf(r.string, sizeof r.string, "\x1bN%c", 'O' + (k - 22));
        }
    }
    for (int i = 0; i < kEditingKeys; ++i) {
        auto& slot = t.keys.editingKeyStrings[static_cast<size_t>(i)];
        copyText(slot.data(), slot.size(), kDefaultEditingKeys[i]);
    }
    t.keys.activeLabelBank = kUserBank;
}

void setDefaultUserKeys(Tavik& t) {
    for (int k = 0; k < kUserKeys; ++k) {
        FKeyRecord& r = t.config.userKeys[k];
        keyNameLabel(r.label, k + 1);
        std::memset(r.string, 0, sizeof r.string);
        std::snprintf(r.string, sizeof r.string, "\x1bO%c", 'c' + k);
    }
}

void initKeyTables(Tavik& t) {
    for (int b = 0; b < kFKeyBanks; ++b)
        for (int k = 0; k < 8; ++k) {
            FKeyRecord& r = *fkeyRecord(t, b, k);
            std::memset(r.label, ' ', FKeyRecord::kLabelChars);
            r.label[FKeyRecord::kLabelChars] = 0;
        }
    setDefaultKeyStrings(t);
    setDefaultUserKeys(t);
}

int translateKey(Tavik& t, const KeyEvent& e) {
    if (e.scan == 0) {
        // Character keys: Return and keypad Enter both give 13; the keypad one sends the
        // Enter string. Esc sends its programmable string; everything else as it is.
        if (e.ascii == 13 && e.charScan == 0xE0) {
            sendField(t, t.config.enterKey);
        } else if (e.ascii == 27) {
            sendField(t, t.keys.editingKeyStrings[kEditEsc]);
        } else {
            sendKey(t, e.ascii);
        }
        return kKeySent;
    }
    const KeyRule* r = findRule(e.scan);
    if (r == nullptr) return kKeyNotTranslated;
    if (r->grey != kNoGrey && e.ascii == 0xE0) {
        const auto& grey = t.keys.editingKeyStrings[static_cast<size_t>(r->grey)];
        if (grey[0] != 0) {
            sendField(t, grey);
            return kKeySent;
        }
    }
    const bool swap = t.config.swapDelete != 0;
    switch (r->send) {
        case Send::Text:
            sendKey(t, r->text);
            return kKeySent;
        case Send::ActiveBank:
        case Send::SystemBank: {
            int bank = r->send == Send::ActiveBank ? t.keys.activeLabelBank : kSystemBank;
            const FKeyRecord* rec = fkeyRecord(t, bank, r->arg);
            if (rec == nullptr) rec = fkeyRecord(t, kSystemBank, r->arg);  // bank out of range
            sendField(t, rec->string);
            return kKeySent;
        }
        case Send::EnterKey:
            sendField(t, t.config.enterKey);
            return kKeySent;
        case Send::Del:
            if (swap)
                sendKey(t, uint8_t{127});
            else
                sendKey(t, "\x1b[P");
            return kKeySent;
        case Send::CtrlDel:
            if (swap)
                sendKey(t, "\x1b[P");
            else
                sendKey(t, uint8_t{127});
            return kKeySent;
        case Send::Unassigned:
            return kKeyUnassigned;
        case Send::DropDtr:
            return kKeyDropDtr;
    }
    return kKeyNotTranslated;
}

}  // namespace tavik
