// The dialing directory file: 384 bytes, no header, 16-bit little-endian numbers, text
// fields zero-padded without terminator.
#include "tavik/dial/directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "pc/dos.h"
#include "tavik/config/config_file.h"
#include "tavik/link/link.h"
#include "tavik/screen/output.h"
#include "tavik/tavik.h"

namespace tavik {

namespace {

// Converts the dialing directory between memory and its fixed 384-byte form, and loads and saves
// that form. Loading reads the bytes into a local buffer and decodes them only when the count is
// complete, otherwise it falls back to the factory values; saving encodes into a local buffer and
// hands it to replaceFile. The encoder and the decoder share the offsets below, so a change to one
// of them changes the file format for both.
constexpr size_t kStringsOffset = 0;
constexpr size_t kEntriesOffset = 80;
// An entry is 16 + 16 + 3 * 2 = 38 bytes, and 80 + 8 * 38 = 384 is the whole file. Entry 2, for
// example, starts at 80 + 2 * 38 = 156, with its number at 172 and its words at 188.
constexpr size_t kEntryBytes = 38;
constexpr size_t kNumberOffset = 16;  // within an entry
constexpr size_t kWordsOffset = 32;   // speed, parity, echo

constexpr const char* kCaptions[ModemStrings::kCount] = {
    "Initialization string  :",
    "Dial prefix string     :",
    "Dial postfix string    :",
    "Hang-up command string :",
};

// strnlen stops at the width, so a text that fills the field is stored without a zero byte.
void putText(uint8_t* p, const char* s, size_t width) {
    std::memset(p, 0, width);
    std::memcpy(p, s, strnlen(s, width));
}
// s must hold width + 1 bytes, as the buffers of DialEntry and ModemStrings do, because a full
// field leaves no room for the terminator added here.
void getText(char* s, const uint8_t* p, size_t width) {
    std::memcpy(s, p, width);
    s[width] = 0;
}
// The low byte goes first whatever the machine's own byte order: 3 is stored as 03 00 and -1 as FF
// FF.
void putWord(uint8_t* p, int16_t v) {
    auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}
int16_t getWord(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Reads up to n bytes of the file; the count read (short at end of file or on an error).
size_t readUpTo(const std::string& path, uint8_t* out, size_t n) {
    int fd = ::open(pc::nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    size_t got = 0;
    // read may deliver less than was asked for, so it is repeated until n bytes are in, the file
    // ends or an error other than an interrupted call occurs.
    while (got < n) {
        ssize_t r = ::read(fd, out + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    return got;
}

}  // namespace

char* ModemStrings::string(int k) {
    switch (k) {
        case 0:
            return initString;
        case 1:
            return dialPrefix;
        case 2:
            return dialPostfix;
        // Every k outside 0 to 2 ends here, so the result is never null.
        default:
            return hangupString;
    }
}

const char* ModemStrings::caption(int k) {
    return kCaptions[clampIndex(k, kCount, 0)];
}

// modemInitialised is left as it is, so going back to the factory values does not make the next
// dial initialise the modem again.
void applyDirectoryDefaults(DialState& d) {
    d.modem = ModemStrings{};
    std::strcpy(d.modem.dialPrefix, "ATDT");
    std::strcpy(d.modem.dialPostfix, "\r");
    std::strcpy(d.modem.hangupString, "DTR");
    d.entries.fill(DialEntry{});
}

void applyDirectoryDefaults(Tavik& t) {
    for (int i = 0; i < 3; ++i) {
        tone(t, 880, 2);
        delayTicks(t, 8);
    }
    applyDirectoryDefaults(t.dial);
}

void encodeDirectory(const DialState& d, uint8_t (&out)[kDirectoryFileBytes]) {
    // out is a reference to the array, so sizeof gives the full 384 bytes and not the size of a
    // pointer.
    std::memset(out, 0, sizeof out);
    for (int k = 0; k < ModemStrings::kCount; ++k)
        putText(out + kStringsOffset + ModemStrings::kChars * size_t(k), d.modem.string(k),
                ModemStrings::kChars);
    for (size_t k = 0; k < kDialEntries; ++k) {
        const DialEntry& e = d.entries[k];
        uint8_t* p = out + kEntriesOffset + kEntryBytes * k;
        putText(p, e.systemName, DialEntry::kTextChars);
        putText(p + kNumberOffset, e.phoneNumber, DialEntry::kTextChars);
        putWord(p + kWordsOffset, e.speed);
        putWord(p + kWordsOffset + 2, e.sendParity);
        putWord(p + kWordsOffset + 4, e.localEcho);
    }
}

// Overwrites the strings and all eight entries but keeps modemInitialised, which is not part of
// the file.
void decodeDirectory(DialState& d, const uint8_t (&in)[kDirectoryFileBytes]) {
    for (int k = 0; k < ModemStrings::kCount; ++k)
        getText(d.modem.string(k), in + kStringsOffset + ModemStrings::kChars * size_t(k),
                ModemStrings::kChars);
    for (size_t k = 0; k < kDialEntries; ++k) {
        DialEntry& e = d.entries[k];
        const uint8_t* p = in + kEntriesOffset + kEntryBytes * k;
        getText(e.systemName, p, DialEntry::kTextChars);
        getText(e.phoneNumber, p + kNumberOffset, DialEntry::kTextChars);
        e.speed = getWord(p + kWordsOffset);
        e.sendParity = getWord(p + kWordsOffset + 2);
        e.localEcho = getWord(p + kWordsOffset + 4);
    }
}

void loadDirectory(Tavik& t) {
    uint8_t data[kDirectoryFileBytes];
    // A short file counts as damaged, even when most of it arrived.
    if (readUpTo(directoryFilePath(t), data, sizeof data) != sizeof data) {
        applyDirectoryDefaults(t);
        return;
    }
    // Reached only with all 384 bytes in data, so t.dial is never filled from part of a file.
    decodeDirectory(t.dial, data);
}

int writeDirectoryFile(const DialState& d, const std::string& path) {
    uint8_t data[kDirectoryFileBytes];
    encodeDirectory(d, data);
    return replaceFile(path, data, sizeof data);
}

int saveDirectory(Tavik& t) {
    // Success leaves the screen alone. On failure the display is cleared and the message is still
    // up when this returns.
    if (writeDirectoryFile(t.dial, directoryFilePath(t)) == 0) return 0;
    clearDisplay(t, 0x0F);
    putString(t, 1, 1, 1, "Error saving modem setup and directory!", 0x70);
    return -1;
}

}  // namespace tavik
