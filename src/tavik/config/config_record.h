// The live settings record, the user function-key record it holds, and the configuration
// paths. Option fields hold the index of the chosen value; the file stores the fields in
// the order they are declared here (see config_file.h).
#pragma once

#include <cstdint>
#include <string>

namespace tavik {

// One function key: a 16-character label and the string the key sends (up to 35 bytes
// in the configuration file), each followed by a terminating zero byte: 54 bytes.
struct FKeyRecord {
    static constexpr int kLabelChars = 16;
    static constexpr int kStringChars = 36;  // room in memory; the file keeps 35
    char label[kLabelChars + 1] = {};
    char string[kStringChars + 1] = {};
};
static_assert(sizeof(FKeyRecord) == 54);

struct ConfigRecord {
    int16_t reservedOption1 = 0;     // first digit of the terminal-options report
    int16_t speed = 0;               // 0 1200 .. 7 115200, 8 300 bit/s
    int16_t sendParity = 0;          // 0 none, 1 even, 2 odd, 3 mark, 4 space
    int16_t checkParity = 0;         // 0 no, 1 yes
    int16_t passFlow = 0;            // 0 no, 1 yes
    int16_t localEcho = 0;           // 0 off, 1 on
    int16_t encoding = 0;            // 0 off, 1 on
    int16_t receiveFlow = 0;         // honour DC1/DC3 from the host
    int16_t generateFlow = 0;        // send DC3/DC1 to the host
    int16_t flowControl = 0;         // 0 none, 1 DC1/DC3, 2 RTS/CTS, 3 both
    int16_t commPort = 0;            // 0..3 COM1..COM4, 4 TCP/IP network
    int16_t printerDestination = 0;  // 0 none, 1 LPT1, 2 LPT2, 3 disk file
    int16_t reservedOption2 = 0;     // tenth digit of the terminal-options report
    int16_t columns = 0;             // the number 80 or 132
    int16_t reverseVideo = 0;        // swaps foreground and background
    int16_t swapDelete = 0;          // 0 no, 1 yes
    int16_t volume = 0;              // 0..7: length of the warning tone
    int16_t keyClick = 0;            // 0 off, 1 on
    int16_t alternateKeypad = 0;     // 0 off, 1 on
    int16_t scrolling = 0;           // 0 smooth, 1 jump
    int16_t reservedWord = 0;        // stored and loaded only
    int16_t labelStatusLine = 0;     // 0 labels, 1 status, 2 toggle, 3 line 25
    int16_t scrollSpeed = 0;         // 0 fast, 1 medium, 2 slow
    int16_t monitorMode = 0;         // 0 off, 1 on
    int16_t autowrap = 0;            // 0 off, 1 on
    int16_t labels = 0;              // the function-key label line is shown
    int16_t cursorBlink = 0;         // 0 no, 1 yes
    int16_t newlineOnLf = 0;         // a received LF also returns the carriage
    int16_t returnKey = 0;           // 0 LF, 1 CR, 2 CR LF
    uint8_t enterKey[5] = {};        // 4 bytes (the file's) and a terminating zero
    int16_t cursorType = 0;          // 0 line, 1 block
    int16_t foreground = 0;          // colour 0..7
    int16_t background = 0;          // colour 0..7
    FKeyRecord userKeys[8];          // F1..F8 of the user bank
    int16_t suppressSnow = 0;        // wait for retrace before writing video memory
    int16_t wideMode = 0;            // 0 virtual, 1..4 Real25, Real28, Real29, Real30
    uint8_t wideVideoMode = 0;       // BIOS video mode for the 132-column display
};

// Where the configuration lives. Each text holds up to 259 characters.
struct ConfigPaths {
    static constexpr size_t kMaxPath = 259;
    std::string configDirectory = ".";
    std::string configFileName = "tavik.def";
    std::string directoryFileName = "tavik.dir";
};

}  // namespace tavik
