// The escape-sequence interpreter's record: the byte being interpreted, the state, the
// class and transition tables, the parameter being received and the parameter stack, and
// the targets of the collecting states.
//
// Owner: engine (emulation/interpreter, emulation/params). The collecting fields
// (`collectKey` .. `collectCount`) are used by the key and label programming of
// emulation/modes; `controllerBuffer` is filled by the interpreter while the printer
// controller is on and emptied by the ground character handler and the media-copy action.
#pragma once

#include <array>
#include <cstdint>

namespace tavik {

// States 0 to 9 of the interpreter; codes 192 to 255 are actions (see ActionCode).
enum ParserStateCode : uint8_t {
    kGround = 0,
    kEscape = 1,      // after ESC
    kCsiEntry = 2,    // after ESC [
    kCsiParam = 3,    // after a parameter digit
    kCsiNext = 4,     // after a ";"
    kEscHash = 5,     // after ESC #
    kEscG0 = 6,       // after ESC (
    kEscG1 = 7,       // after ESC )
    kCsiPrivate = 8,  // after ESC [ ?
    kCsiGreater = 9,  // after ESC [ >
};

// Action codes of the transition table. While `parserState` holds one of the collecting
// codes (192, 194, 195, 196, 197, 198) every byte goes straight to that action.
enum ActionCode : uint8_t {
    kActImageName = 192,        // (collecting) image file name bytes
    kActGraphics = 193,         // CSI ... :   graphics command
    kActEditKeyString = 194,    // (collecting) editing-key string bytes
    kActEnterKeyString = 195,   // (collecting) Enter-key string bytes
    kActGreaterDigit = 196,     // digit after CSI >
    kActFKeyString = 197,       // (collecting) function-key string bytes
    kActFKeyLabel = 198,        // (collecting) function-key label bytes
    kActSetEncoding = 199,      // CSI ... v
    kActReportEncoding = 200,   // CSI F
    kActOptionsReport = 201,    // CSI s
    kActNothing = 202,          // (no sequence)
    kActSecondaryDA = 203,      // CSI > ... c
    kActDeviceAttributes = 204, // CSI ... c
    kActPrivateStatus = 205,    // CSI ? ... n
    kActStatusReport = 206,     // CSI ... n
    kActPrintScreen = 207,      // CSI i
    kActMediaCopy = 208,        // CSI ... i
    kActAutoPrint = 209,        // CSI ? ... i
    kActPrivateSemicolon = 210, // ; after CSI ?
    kActPrivateDigit = 211,     // digit after CSI ?
    kActSetPrivateMode = 212,   // CSI ? ... h
    kActResetPrivateMode = 213, // CSI ? ... l
    kActKeypadNumeric = 214,    // ESC >
    kActKeypadApplication = 215,// ESC =
    kActReloadSetup = 216,      // ESC R
    kActSaveSetup = 217,        // ESC Q
    kActProgramFKey = 218,      // CSI ... q
    kActScrollRegion = 219,     // CSI ... r
    kActFullReset = 220,        // ESC c
    kActTerminalOption = 221,   // CSI ... |
    kActLabelControl = 222,     // CSI ... p
    kActEraseInLine = 223,      // CSI ... K
    kActEraseInDisplay = 224,   // CSI ... J
    kActRepeat = 225,           // CSI ... b
    kActResetMode = 226,        // CSI ... l
    kActSetMode = 227,          // CSI ... h
    kActInsertChars = 228,      // CSI ... @
    kActDeleteChars = 229,      // CSI ... P
    kActDeleteLines = 230,      // CSI ... M
    kActInsertLines = 231,      // CSI ... L
    kActStatusRowCursor = 232,  // CSI ... x
    kActCursorPosF = 233,       // CSI ... f
    kActCursorPosH = 234,       // CSI ... H
    kActReverseIndex = 235,     // ESC M
    kActNextLine = 236,         // ESC E
    kActIndex = 237,            // ESC D
    kActBackTab = 238,          // CSI ... Z
    kActEscDigit = 239,         // ESC 7 save, ESC 8 restore cursor
    kActCursorBack = 240,       // CSI ... D
    kActCursorForward = 241,    // CSI ... C
    kActCursorDown = 242,       // CSI ... B
    kActCursorUp = 243,         // CSI ... A
    kActG1User = 244,           // ESC ) }
    kActG1Digit = 245,          // ESC ) digit
    kActG1Ascii = 246,          // ESC ) B
    kActG1Uk = 247,             // ESC ) A
    kActG0User = 248,           // ESC ( }
    kActG0Digit = 249,          // ESC ( digit
    kActG0Ascii = 250,          // ESC ( B
    kActG0Uk = 251,             // ESC ( A
    kActLineAttribute = 252,    // ESC # digit
    kActAttributes = 253,       // CSI ... m
    kActSemicolon = 254,        // ; after CSI
    kActDigit = 255,            // digit after CSI
};

inline constexpr int kClassCount = 52;         // classes 1..52 of the class list
inline constexpr int kTableStates = 16;        // rows of `transitions`
inline constexpr int kTableClasses = 64;       // columns of `transitions`
inline constexpr int kDigitStringSize = 66;    // digits of one parameter, zero-terminated
inline constexpr int kParamStackSize = 66;     // parameters of one sequence
inline constexpr int kMaxSequenceLength = 66;  // bytes after ESC that end a sequence
inline constexpr int kMaxParamsRead = 60;      // reads beyond this stop for the sequence
inline constexpr int kControllerBufferSize = 67;  // 66 characters and a terminator

struct ParserState {
    uint8_t currentChar = 0;  // the byte being interpreted (set before interpretByte)
    int parserState = kGround;

    // Built once by buildParserTables.
    bool tablesBuilt = false;
    std::array<uint8_t, 256> charClass{};  // 0: no class
    std::array<std::array<uint8_t, kTableClasses>, kTableStates> transitions{};

    int sequenceLength = 0;  // bytes since the last ESC, -1 after an over-long sequence

    // The parameter being received: its digits, zero-terminated.
    std::array<char, kDigitStringSize> digitString{};
    int digitLength = 0;

    // Parameters of the sequence; -1 is an empty parameter.
    std::array<int16_t, kParamStackSize> paramStack = [] {
        std::array<int16_t, kParamStackSize> a{};
        a.fill(-1);
        return a;
    }();
    int paramTop = -1;   // index of the last pushed parameter, -1 when none
    int paramRead = 0;   // index of the next parameter an action reads
    bool readsExhausted = false;  // more than 60 reads: the rest of the sequence is absent

    // Targets of the collecting states (key strings, Enter string, function keys, labels).
    int collectKey = 0;
    int collectBank = 0;
    int collectLength = 0;
    int collectCount = 0;

    // Bytes received while the printer controller is on, waiting to be printed.
    std::array<uint8_t, kControllerBufferSize> controllerBuffer{};
    int controllerLength = 0;
};

}  // namespace tavik
