// Keys typed in the user's own terminal: xterm-style byte sequences (CSI and SS3 forms
// with modifier parameters, the VT220 "~" keys, the Linux console's F1..F5, modifyOtherKeys
// and CSI-u forms, ESC before a key for Alt) decoded into PC key strokes.
//
// A lone ESC cannot be told from the start of a sequence by the bytes alone: the decoder
// keeps it pending, and the presenter calls `flush` when no further byte has come within
// kLoneEscape_ms.
//
// Esc followed quickly by a key, and Alt with that key (ESC and the key), are the same
// bytes in a terminal that sends Alt as an ESC prefix. The presenter asks the terminal for
// unambiguous reports (the kitty keyboard protocol's "disambiguate" flag, xterm's
// modifyOtherKeys level 2); once the terminal's answer shows one of them is on, Alt comes
// as its own report and ESC before a character is always the Esc key. Where neither is
// on, ESC and a character are Alt only when they arrive in one read (a terminal writes
// the pair at once); an ESC that ended the previous read is the Esc key, whatever follows.
// A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) is taken character by character.
//
// Keys a terminal cannot send come from chords after the prefix key Ctrl-^ (Ctrl-6):
//   prefix b              Ctrl-Break
//   prefix Tab            Alt-Tab
//   prefix t              Ctrl-Tab
//   prefix Backspace      Ctrl-Backspace
//   prefix a cursor or editing key (Ins Del Home End PgUp PgDn arrows, with any Shift,
//                         Ctrl or Alt)  the same key of the numeric keypad (NumLock off)
//   prefix Enter / * + - 5   keypad Enter, /, *, +, -, 5
//   prefix F1, prefix F2  F11, F12 (with the modifiers of the F1 or F2 press)
//   prefix prefix         Ctrl-^ itself
// Any other key after the prefix is taken as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "front/bios_keys.h"

namespace front {

inline constexpr int kLoneEscape_ms = 25;
inline constexpr int kPasteSilence_ms = 1000;  // a paste that stops this long has ended
inline constexpr uint8_t kChordPrefix = 0x1E;  // Ctrl-^

class TtyKeyDecoder {
  public:
    // Appends the keys completed by these bytes to out.
    void feed(std::string_view bytes, std::vector<KeyStroke>& out);
    // True while bytes wait for the rest of a sequence (a lone ESC, say).
    bool pending() const { return !buffer_.empty(); }
    // No more bytes came: what waits is taken as typed (ESC alone is the Esc key, ESC "["
    // is Alt-[, ESC "O" is Alt-O; an unfinished longer sequence is dropped).
    void flush(std::vector<KeyStroke>& out);
    // True after the chord prefix, until the next key.
    bool prefixArmed() const { return armed_; }
    // True once the terminal has said it reports Alt and Esc unambiguously.
    bool unambiguous() const { return unambiguous_; }
    // Inside a bracketed paste; `endPaste` gives up on one whose end never came.
    bool pasting() const { return pasting_; }
    void endPaste() { pasting_ = false; }

  private:
    // Decodes one key from the front of buffer_. Returns the number of bytes used, 0 when
    // more bytes are needed.
    size_t decodeOne(std::vector<KeyStroke>& keys, bool final);
    void emit(KeyStroke k, std::vector<KeyStroke>& out);

    // A character of a paste, or any byte that is not ESC: one key.
    size_t decodeCharacter(std::vector<KeyStroke>& keys, bool final);
    // The terminal's answers to the presenter's queries.
    void noteReport(char marker, char final, const std::array<int, 4>& p, int count);

    std::string buffer_;
    bool armed_ = false;
    bool unambiguous_ = false;
    bool pasting_ = false;
};

// The stroke of one decoded sequence without the buffer machinery: bytes must hold exactly
// one key (used by the tests and by the decoder itself). Empty when unknown.
std::vector<KeyStroke> decodeTtySequence(std::string_view bytes);

}  // namespace front
