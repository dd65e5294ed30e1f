#include "front/tty_keys.h"

#include <array>

#include "front/cp437.h"

namespace front {

namespace {

constexpr char kEsc = 0x1B;

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta); Meta counts as Alt.
Mods modsFromParam(int m) {
    Mods mods;
    if (m < 2) return mods;
    const int bits = m - 1;
    mods.shift = bits & 1;
    mods.alt = (bits & 2) || (bits & 8);
    mods.ctrl = bits & 4;
    return mods;
}

// Final bytes of CSI and SS3 sequences that name a key by themselves (parameters give
// only the modifiers).
struct FinalKey {
    char final;
    PcKey key;
};
constexpr FinalKey kCsiFinals[] = {
    {'A', PcKey::Up},   {'B', PcKey::Down}, {'C', PcKey::Right}, {'D', PcKey::Left},
    {'H', PcKey::Home}, {'F', PcKey::End},  {'E', PcKey::Kp5},   {'P', PcKey::F1},
    {'Q', PcKey::F2},   {'R', PcKey::F3},   {'S', PcKey::F4},
};

// SS3 ("ESC O") finals: the cursor keys in application mode, F1..F4, and the keypad in
// application keypad mode (digits and "." as with NumLock on).
struct Ss3Key {
    char final;
    PcKey key;
    bool numLock;
};
constexpr Ss3Key kSs3Finals[] = {
    {'A', PcKey::Up, false},      {'B', PcKey::Down, false},   {'C', PcKey::Right, false},
    {'D', PcKey::Left, false},    {'H', PcKey::Home, false},   {'F', PcKey::End, false},
    {'E', PcKey::Kp5, false},     {'P', PcKey::F1, false},     {'Q', PcKey::F2, false},
    {'R', PcKey::F3, false},      {'S', PcKey::F4, false},     {'M', PcKey::KpEnter, false},
    {'j', PcKey::KpStar, false},  {'k', PcKey::KpPlus, false}, {'m', PcKey::KpMinus, false},
    {'o', PcKey::KpSlash, false}, {'n', PcKey::KpDel, true},   {'p', PcKey::KpIns, true},
    {'q', PcKey::KpEnd, true},    {'r', PcKey::KpDown, true},  {'s', PcKey::KpPgDn, true},
    {'t', PcKey::KpLeft, true},   {'u', PcKey::Kp5, true},     {'v', PcKey::KpRight, true},
    {'w', PcKey::KpHome, true},   {'x', PcKey::KpUp, true},    {'y', PcKey::KpPgUp, true},
    {'l', PcKey::KpPlus, false},  // keypad "," of a VT keypad
};

// VT220-style "CSI n ~" keys.
struct TildeKey {
    int n;
    PcKey key;
};
constexpr TildeKey kTildeKeys[] = {
    {1, PcKey::Home}, {2, PcKey::Ins},  {3, PcKey::Del},  {4, PcKey::End},  {5, PcKey::PgUp},
    {6, PcKey::PgDn}, {7, PcKey::Home}, {8, PcKey::End},  {11, PcKey::F1},  {12, PcKey::F2},
    {13, PcKey::F3},  {14, PcKey::F4},  {15, PcKey::F5},  {17, PcKey::F6},  {18, PcKey::F7},
    {19, PcKey::F8},  {20, PcKey::F9},  {21, PcKey::F10}, {23, PcKey::F11}, {24, PcKey::F12},
};

// The Linux console's "CSI [ A" .. "CSI [ E".
constexpr std::array<PcKey, 5> kLinuxFKeys = {PcKey::F1, PcKey::F2, PcKey::F3, PcKey::F4,
                                              PcKey::F5};

// What the chord prefix turns a key into.
struct ChordKey {
    PcKey from;
    bool shifted;  // the key as typed had Shift (for "*" and "+")
    PcKey to;
};
constexpr ChordKey kChords[] = {
    {PcKey::Ins, false, PcKey::KpIns},     {PcKey::Del, false, PcKey::KpDel},
    {PcKey::Home, false, PcKey::KpHome},   {PcKey::End, false, PcKey::KpEnd},
    {PcKey::PgUp, false, PcKey::KpPgUp},   {PcKey::PgDn, false, PcKey::KpPgDn},
    {PcKey::Up, false, PcKey::KpUp},       {PcKey::Down, false, PcKey::KpDown},
    {PcKey::Left, false, PcKey::KpLeft},   {PcKey::Right, false, PcKey::KpRight},
    {PcKey::Enter, false, PcKey::KpEnter}, {PcKey::Slash, false, PcKey::KpSlash},
    {PcKey::D8, true, PcKey::KpStar},      {PcKey::Equals, true, PcKey::KpPlus},
    {PcKey::Minus, false, PcKey::KpMinus}, {PcKey::D5, false, PcKey::Kp5},
    {PcKey::F1, false, PcKey::F11},        {PcKey::F2, false, PcKey::F12},
};

// A character code (from a CSI-u or modifyOtherKeys report, or a plain byte) with the
// modifiers held.
bool strokeForCode(long code, Mods mods, KeyStroke& out) {
    if (code == 0x7F) {  // the Backspace key in these reports
        out = KeyStroke{PcKey::Backspace, mods};
        return true;
    }
    if (code >= 0 && code < 128) {
        auto s = strokeForAscii(static_cast<uint8_t>(code));
        if (!s) return false;
        out = *s;
        out.mods.shift = out.mods.shift || mods.shift;
        out.mods.ctrl = out.mods.ctrl || mods.ctrl;
        out.mods.alt = mods.alt;
        // Shift with a letter or a shifted character is already in the character.
        if (code >= 'a' && code <= 'z') out.mods.shift = mods.shift;
        return true;
    }
    const int cp = unicodeToCp437(static_cast<char32_t>(code));
    if (cp < 0) return false;
    out = KeyStroke{};
    out.altCode = cp;
    return true;
}

// Parameters of a CSI sequence: numbers separated by ";" (sub-parameters after ":" are
// skipped). Returns false for a malformed list.
bool parseParams(std::string_view body, std::array<int, 4>& p, int& count) {
    p = {0, 0, 0, 0};
    count = 0;
    if (body.empty()) return true;
    int idx = 0;
    bool sub = false;
    count = 1;
    for (char c : body) {
        if (c >= '0' && c <= '9') {
            if (!sub && idx < 4 && p[idx] < 100000) p[idx] = p[idx] * 10 + (c - '0');
        } else if (c == ';') {
            ++idx;
            ++count;
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

void TtyKeyDecoder::emit(KeyStroke k, std::vector<KeyStroke>& out) {
    const bool isPrefix = k.key == PcKey::D6 && k.mods.ctrl && !k.mods.alt;
    if (!armed_) {
        if (isPrefix) {
            armed_ = true;
            return;
        }
        out.push_back(k);
        return;
    }
    armed_ = false;
    if (isPrefix) {
        out.push_back(k);
        return;
    }
    const bool plain = !k.mods.shift && !k.mods.ctrl && !k.mods.alt;
    if (k.key == PcKey::B && !k.mods.ctrl && !k.mods.alt) {
        out.push_back(KeyStroke{.ctrlBreak = true});
        return;
    }
    if (k.key == PcKey::Tab && !k.mods.ctrl && !k.mods.alt) {
        out.push_back(KeyStroke{PcKey::Tab, Mods{.alt = true}});
        return;
    }
    if (k.key == PcKey::T && plain) {
        out.push_back(KeyStroke{PcKey::Tab, Mods{.ctrl = true}});
        return;
    }
    if (k.key == PcKey::Backspace && plain) {
        out.push_back(KeyStroke{PcKey::Backspace, Mods{.ctrl = true}});
        return;
    }
    for (const ChordKey& c : kChords) {
        if (c.from != k.key) continue;
        if (c.shifted && !k.mods.shift) continue;
        KeyStroke t = k;
        t.key = c.to;
        if (c.shifted) t.mods.shift = false;
        if (c.to >= PcKey::KpHome && c.to <= PcKey::KpDel) t.mods.numLock = false;
        out.push_back(t);
        return;
    }
    out.push_back(k);
}

void TtyKeyDecoder::noteReport(char marker, char final, const std::array<int, 4>& p, int count) {
    // The kitty protocol's flags (CSI ? flags u): bit 0 is "disambiguate escape codes".
    if (marker == '?' && final == 'u' && count >= 1 && (p[0] & 1)) unambiguous_ = true;
    // xterm's modifyOtherKeys (CSI > 4 ; level m): level 2 reports Alt with every key.
    if (marker == '>' && final == 'm' && count >= 2 && p[0] == 4 && p[1] >= 2)
        unambiguous_ = true;
}

size_t TtyKeyDecoder::decodeCharacter(std::vector<KeyStroke>& keys, bool final) {
    const std::string& b = buffer_;
    const auto byte0 = static_cast<uint8_t>(b[0]);
    if (byte0 == kEsc) {
        keys.push_back(KeyStroke{PcKey::Esc});
        return 1;
    }
    if (byte0 < 0x80) {
        // Backspace sends DEL on most terminals; BS then comes from Ctrl-Backspace or
        // Ctrl-H, both of which a host receives as the PC's Ctrl-Backspace byte 127.
        if (byte0 == 0x7F) {
            keys.push_back(KeyStroke{PcKey::Backspace});
        } else if (byte0 == 0x08) {
            keys.push_back(KeyStroke{PcKey::Backspace, Mods{.ctrl = true}});
        } else if (auto s = strokeForAscii(byte0)) {
            keys.push_back(*s);
        }
        return 1;
    }
    size_t i = 0;
    const long c = decodeUtf8(b, i);
    if (c < 0) return final ? b.size() : 0;
    KeyStroke s;
    if (strokeForCode(c, Mods{}, s)) keys.push_back(s);
    return i;
}

size_t TtyKeyDecoder::decodeOne(std::vector<KeyStroke>& keys, bool final) {
    const std::string& b = buffer_;
    const auto byte0 = static_cast<uint8_t>(b[0]);
    if (pasting_) {
        // Everything up to the end marker is typed text, ESC included.
        constexpr std::string_view kPasteEnd = "\x1b[201~";
        const std::string_view head(b.data(), std::min(b.size(), kPasteEnd.size()));
        if (kPasteEnd.starts_with(head)) {
            if (head.size() == kPasteEnd.size()) {
                pasting_ = false;
                return kPasteEnd.size();
            }
            if (!final) return 0;
        }
        return decodeCharacter(keys, final);
    }
    if (byte0 != kEsc) return decodeCharacter(keys, final);
    // ESC ...
    if (b.size() < 2) {
        if (!final) return 0;
        keys.push_back(KeyStroke{PcKey::Esc});
        return 1;
    }
    const char intro = b[1];
    if (intro == '[' || intro == 'O') {
        // Find the final byte.
        size_t end = 2;
        if (intro == '[' && b.size() > 2 && b[2] == '[') {
            // Linux console F1..F5: ESC [ [ A..E
            if (b.size() < 4) return final ? b.size() : 0;
            const char f = b[3];
            if (f >= 'A' && f <= 'E') keys.push_back(KeyStroke{kLinuxFKeys[f - 'A']});
            return 4;
        }
        while (end < b.size() &&
               (static_cast<uint8_t>(b[end]) < 0x40 || static_cast<uint8_t>(b[end]) > 0x7E)) {
            const auto c = static_cast<uint8_t>(b[end]);
            if (c < 0x20 || end > 32) {
                // Not a sequence after all: ESC [ or ESC O was Alt-[ / Alt-O.
                auto s = strokeForAscii(static_cast<uint8_t>(intro));
                if (s) {
                    s->mods.alt = true;
                    keys.push_back(*s);
                }
                return 2;
            }
            ++end;
        }
        if (end >= b.size()) {
            if (!final) return 0;
            if (b.size() == 2) {
                auto s = strokeForAscii(static_cast<uint8_t>(intro));
                if (s) {
                    s->mods.alt = true;
                    keys.push_back(*s);
                }
            }
            return b.size();
        }
        const char fin = b[end];
        std::string_view body(b.data() + 2, end - 2);
        const size_t used = end + 1;
        char marker = 0;
        if (!body.empty() &&
            (body[0] == '<' || body[0] == '=' || body[0] == '>' || body[0] == '?')) {
            marker = body[0];
            body.remove_prefix(1);
        }
        std::array<int, 4> p{};
        int count = 0;
        if (!parseParams(body, p, count)) return used;
        if (marker) {  // the terminal's reports: only the answers to our queries count
            noteReport(marker, fin, p, count);
            return used;
        }
        if (intro == 'O') {
            // SS3 with an optional modifier digit (ESC O 5 P in some terminals).
            const Mods mods = modsFromParam(count ? p[count - 1] : 0);
            for (const Ss3Key& k : kSs3Finals) {
                if (k.final != fin) continue;
                KeyStroke s{k.key, mods};
                s.mods.numLock = k.numLock;
                keys.push_back(s);
                break;
            }
            return used;
        }
        if (fin == '~') {
            if (p[0] == 200 && count == 1) {
                pasting_ = true;
                return used;
            }
            if (p[0] == 201 && count == 1) return used;  // a stray end of paste
            if (p[0] == 27 && count >= 3) {  // modifyOtherKeys: CSI 27 ; m ; code ~
                KeyStroke s;
                if (strokeForCode(p[2], modsFromParam(p[1]), s)) keys.push_back(s);
                return used;
            }
            const Mods mods = modsFromParam(count >= 2 ? p[1] : 0);
            for (const TildeKey& k : kTildeKeys)
                if (k.n == p[0]) {
                    keys.push_back(KeyStroke{k.key, mods});
                    break;
                }
            return used;
        }
        if (fin == 'u') {  // CSI code ; m u
            KeyStroke s;
            if (count >= 1 && strokeForCode(p[0], modsFromParam(count >= 2 ? p[1] : 0), s))
                keys.push_back(s);
            return used;
        }
        if (fin == 'Z') {  // back tab
            Mods mods = modsFromParam(count >= 2 ? p[1] : 0);
            mods.shift = true;
            keys.push_back(KeyStroke{PcKey::Tab, mods});
            return used;
        }
        const Mods mods = modsFromParam(count >= 2 ? p[1] : 0);
        for (const FinalKey& k : kCsiFinals)
            if (k.final == fin) {
                keys.push_back(KeyStroke{k.key, mods});
                break;
            }
        return used;
    }
    if (intro == kEsc) {
        // ESC ESC [ ... : Alt with a cursor key (some terminals); otherwise the first ESC
        // is the Esc key.
        if (b.size() >= 3 && (b[2] == '[' || b[2] == 'O')) {
            std::vector<KeyStroke> inner;
            TtyKeyDecoder sub;
            sub.buffer_ = b.substr(1);
            const size_t n = sub.decodeOne(inner, final);
            if (n == 0) return 0;
            for (KeyStroke& k : inner) {
                k.mods.alt = true;
                keys.push_back(k);
            }
            return n + 1;
        }
        if (b.size() < 3 && !final) return 0;
        keys.push_back(KeyStroke{PcKey::Esc});
        return 1;
    }
    // ESC and a character: Alt with that key (xterm's metaSendsEscape), unless the
    // terminal reports Alt on its own: then it is the Esc key, then the character.
    const auto c = static_cast<uint8_t>(intro);
    if (c < 0x80 && !unambiguous_) {
        std::optional<KeyStroke> s;
        if (c == 0x7F || c == 0x08)
            s = KeyStroke{PcKey::Backspace};
        else
            s = strokeForAscii(c);
        if (s) {
            s->mods.alt = true;
            s->mods.ctrl = false;
            keys.push_back(*s);
        }
        return 2;
    }
    // ESC before a non-ASCII character: the Esc key, then the character.
    keys.push_back(KeyStroke{PcKey::Esc});
    return 1;
}

void TtyKeyDecoder::feed(std::string_view bytes, std::vector<KeyStroke>& out) {
    // An ESC that ended the last read and is not continued by a sequence: the Esc key (a
    // terminal writes Alt's ESC and its key at once).
    if (buffer_.size() == 1 && buffer_[0] == kEsc && !pasting_ && !bytes.empty() &&
        bytes[0] != '[' && bytes[0] != 'O' && bytes[0] != kEsc) {
        buffer_.clear();
        emit(KeyStroke{PcKey::Esc}, out);
    }
    buffer_.append(bytes);
    while (!buffer_.empty()) {
        std::vector<KeyStroke> keys;
        const size_t n = decodeOne(keys, false);
        if (n == 0) break;
        buffer_.erase(0, n);
        for (const KeyStroke& k : keys) emit(k, out);
    }
}

void TtyKeyDecoder::flush(std::vector<KeyStroke>& out) {
    while (!buffer_.empty()) {
        std::vector<KeyStroke> keys;
        size_t n = decodeOne(keys, true);
        if (n == 0) n = buffer_.size();
        buffer_.erase(0, n);
        for (const KeyStroke& k : keys) emit(k, out);
    }
}

std::vector<KeyStroke> decodeTtySequence(std::string_view bytes) {
    TtyKeyDecoder d;
    std::vector<KeyStroke> out;
    d.feed(bytes, out);
    d.flush(out);
    return out;
}

}  // namespace front
