/*
 * Turns one script line into strokes, a wait or an error. parseScriptLine settles the forms in
 * order: text, blank or comment, wait, and whatever is left is taken as a key name by
 * strokeFromName. Nothing is kept between lines, and failures come back in the result, so the
 * caller decides how to report them and can go on with the next line.
 */
#include "front/script_keys.h"

#include <cctype>
#include <charconv>

#include "front/cp437.h"
#include "pc/text.h"

namespace front {

namespace {

bool sameName(std::string_view a, std::string_view b) { return pc::equalsIgnoreCase(a, b); }

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && sameName(s.substr(0, prefix.size()), prefix);
}

// numLock is copied into the stroke's modifiers, so that "Keypad-7" gives KpHome with NumLock on.
struct Synonym {
    const char* name;
    PcKey key;
    bool numLock;
};
// Names beside the ones of the BIOS table.
constexpr Synonym kSynonyms[] = {
    {"Return", PcKey::Enter, false},   {"Escape", PcKey::Esc, false},
    {"Insert", PcKey::Ins, false},     {"Delete", PcKey::Del, false},
    {"PageUp", PcKey::PgUp, false},    {"PageDown", PcKey::PgDn, false},
    {"Keypad-0", PcKey::KpIns, true},  {"Keypad-1", PcKey::KpEnd, true},
    {"Keypad-2", PcKey::KpDown, true}, {"Keypad-3", PcKey::KpPgDn, true},
    {"Keypad-4", PcKey::KpLeft, true}, {"Keypad-6", PcKey::KpRight, true},
    {"Keypad-7", PcKey::KpHome, true}, {"Keypad-8", PcKey::KpUp, true},
    {"Keypad-9", PcKey::KpPgUp, true}, {"Keypad-.", PcKey::KpDel, true},
};

}  // namespace

// Strips the modifier prefixes, then tries Break, a single character, the synonyms and the BIOS
// names in turn. out is written only on success.
bool strokeFromName(std::string_view name, KeyStroke& out) {
    Mods mods;
    // Modifier prefixes; the rest must stay non-empty ("Ctrl--" is Ctrl with "-").
    for (;;) {
        // Each size test asks for one character more than the prefix. "Ctrl-Alt-Del" loses two
        // prefixes and leaves "Del" with ctrl and alt set.
        if (name.size() > 6 && startsWith(name, "Shift-")) {
            mods.shift = true;
            name.remove_prefix(6);
        } else if (name.size() > 5 && startsWith(name, "Ctrl-")) {
            mods.ctrl = true;
            name.remove_prefix(5);
        } else if (name.size() > 4 && startsWith(name, "Alt-")) {
            mods.alt = true;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    if (name.empty()) return false;
    // Break is taken alone or with Ctrl, and other modifiers beside Ctrl are dropped;
    // "Shift-Break" and "Alt-Break" go on to the name lookups.
    if (sameName(name, "Break") && (mods.ctrl || (!mods.shift && !mods.alt))) {
        out = KeyStroke{.ctrlBreak = true};
        return true;
    }
    if (name.size() == 1) {
        // A single character: the key that types it, Shift included.
        auto s = strokeForAscii(static_cast<uint8_t>(name[0]));
        // Control characters are refused here whatever strokeForAscii returns for them.
        if (!s || name[0] < 32) return false;
        out = *s;
        // Shift is joined to the one the character itself needs, while Ctrl and Alt come from the
        // prefixes alone.
        out.mods.shift = out.mods.shift || mods.shift;
        out.mods.ctrl = mods.ctrl;
        out.mods.alt = mods.alt;
        return true;
    }
    for (const Synonym& syn : kSynonyms)
        if (sameName(name, syn.name)) {
            out = KeyStroke{syn.key, mods};
            out.mods.numLock = syn.numLock;
            return true;
        }
    auto key = keyFromName(name);
    if (!key) return false;
    out = KeyStroke{*key, mods};
    return true;
}

// The words "text" and "wait" must be in lower case, and "text " must start the line: an indented
// one is trimmed below and ends up as a key name.
ScriptLine parseScriptLine(std::string_view line) {
    ScriptLine r;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // "text " keeps every character after the one space, spaces included.
    if (line.size() >= 5 && line.substr(0, 5) == "text ") {
        const std::string chars(line.substr(5));
        r.kind = ScriptLine::Keys;
        for (size_t i = 0; i < chars.size();) {
            const size_t at = i;
            const long c = decodeUtf8(chars, i);
            // Negative only when the text ends inside a sequence.
            if (c < 0) {
                r.kind = ScriptLine::Error;
                r.error = "not UTF-8 at character " + std::to_string(at + 1) + " of the text";
                // A bad character drops the whole line, so no part of it is typed.
                r.keys.clear();
                return r;
            }
            if (c < 128) {
                auto s = strokeForAscii(static_cast<uint8_t>(c));
                // An ASCII character without a key of its own falls through to the code page
                // lookup.
                if (s) {
                    r.keys.push_back(*s);
                    continue;
                }
            }
            const int cp = unicodeToCp437(static_cast<char32_t>(c));
            // A malformed sequence arrives as U+FFFD, which the code page lacks, so it is refused
            // here too.
            if (cp < 0) {
                r.kind = ScriptLine::Error;
                r.error = "no code page 437 character for U+" + std::to_string(c);
                r.keys.clear();
                return r;
            }
            KeyStroke k;
            // The stroke carries a code in place of a key: "é" (U+00E9) becomes 130.
            k.altCode = cp;
            r.keys.push_back(k);
        }
        return r;
    }
    size_t a = 0;
    while (a < line.size() && (line[a] == ' ' || line[a] == '\t')) ++a;
    size_t b = line.size();
    while (b > a && (line[b - 1] == ' ' || line[b - 1] == '\t')) --b;
    const std::string_view word = line.substr(a, b - a);
    // A lone "#" is a comment as well; "text #" types the character.
    if (word.empty() || word[0] == '#') return r;
    if (word == "text") {  // "text" with nothing after it types nothing
        r.kind = ScriptLine::Keys;
        return r;
    }
    if (word.size() > 5 && word.substr(0, 5) == "wait ") {
        std::string_view num = word.substr(5);
        while (!num.empty() && num.front() == ' ') num.remove_prefix(1);
        uint64_t n = 0;
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
        // The number must fill the rest of the line: "12x" stops short of the end, a sign is not
        // accepted, and a value too large for 64 bits sets ec.
        if (ec != std::errc() || p != num.data() + num.size() || n > kMaxScriptWait_ticks) {
            r.kind = ScriptLine::Error;
            r.error = "bad tick count \"" + std::string(num) + "\"";
            return r;
        }
        r.kind = ScriptLine::Wait;
        r.wait_ticks = n;
        return r;
    }
    KeyStroke k;
    if (!strokeFromName(word, k)) {
        r.kind = ScriptLine::Error;
        r.error = "unknown key \"" + std::string(word) + "\"";
        return r;
    }
    r.kind = ScriptLine::Keys;
    r.keys.push_back(k);
    return r;
}

}  // namespace front
