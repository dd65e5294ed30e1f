// The configuration file (481 bytes, a plain concatenation of the record's fields), the
// factory defaults, and the file paths.
#pragma once

#include <cstddef>
#include <string>

#include "tavik/config/config_record.h"

namespace tavik {

struct Tavik;

constexpr size_t kConfigFileBytes = 481;

// Sets every field that has a factory default; leaves reservedWord, userKeys, wideMode,
// wideVideoMode and bytes 2 and 3 of enterKey alone. Writes no file.
void applyFactoryDefaults(ConfigRecord& c);
void applyFactoryDefaults(Tavik& t);

// Reads configFilePath into the record; any failure falls back to the factory defaults
// as the file format describes. Never reports an error.
void loadConfig(Tavik& t);
void loadConfig(ConfigRecord& c, const std::string& path);
// The same from the file's bytes (at most kConfigFileBytes of them are read).
void decodeConfig(ConfigRecord& c, const unsigned char* data, size_t size);

// Writes the record to configFilePath (481 bytes) at once: a temporary file in the same
// directory, then renamed over the old one, so that a failure leaves the old file whole.
// Returns 0 when the new file is in place, -1 when it could not be written (the old file
// stays, nothing is left behind); `errorNumber` then gets the errno of the failure.
int saveConfig(Tavik& t, int* errorNumber = nullptr);
int saveConfig(const ConfigRecord& c, const std::string& path, int* errorNumber = nullptr);

// Writes `size` bytes as the whole new content of the file at `path` in the same way
// (used for the dialing directory too). 0, or -1 with `errorNumber` set.
int replaceFile(const std::string& path, const unsigned char* data, size_t size,
                int* errorNumber = nullptr);

// The record in its file form and back (for tests and the host's save command).
void encodeConfig(const ConfigRecord& c, unsigned char (&out)[kConfigFileBytes]);

// The full path of the configuration file and of the dialing-directory file. A name that
// contains "/", "\" or ":" (a drive) is used unchanged; otherwise it is joined to the
// directory with "/". Backslashes of the result are accepted by every file call (pc::nativePath).
std::string joinConfigPath(const std::string& directory, const std::string& name);
std::string configFilePath(const Tavik& t);
std::string directoryFilePath(const Tavik& t);

// The configuration directory as the environment gives it: TAVIKDIR, else the current
// directory, else "."; one trailing separator removed. `fromEnvironment` tells which.
std::string initialConfigDirectory(Tavik& t, bool* fromEnvironment = nullptr);

// Range checks for readers that index a table by a field's value: a value outside
// [0, count) becomes `fallback`. Values are loaded from a file without range checks.
inline int clampIndex(int value, int count, int fallback) {
    return (value >= 0 && value < count) ? value : fallback;
}
// The value of a field clamped to its table, falling back to the factory default.
enum class ConfigField {
    speed,
    sendParity,
    checkParity,
    passFlow,
    localEcho,
    encoding,
    receiveFlow,
    generateFlow,
    flowControl,
    commPort,
    printerDestination,
    reservedOption2,
    columns,
    reverseVideo,
    swapDelete,
    volume,
    keyClick,
    alternateKeypad,
    scrolling,
    labelStatusLine,
    scrollSpeed,
    monitorMode,
    autowrap,
    labels,
    cursorBlink,
    newlineOnLf,
    returnKey,
    cursorType,
    foreground,
    background,
    suppressSnow,
    wideMode
};
int fieldIndex(const ConfigRecord& c, ConfigField f);  // 0..count-1 (columns: 0 = 80, 1 = 132)
int fieldCount(ConfigField f);                         // number of values of the field

}  // namespace tavik
