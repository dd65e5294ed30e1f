// The dialing directory file (384 bytes: the four modem strings, then the eight entries),
// its load, save and factory values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tavik/dial/dial_state.h"

namespace tavik {

struct Tavik;

constexpr size_t kDirectoryFileBytes = 384;

// The factory values: no init string, prefix "ATDT", postfix CR, hang-up "DTR", eight
// empty entries. The Tavik form first sounds three short 880 Hz beeps.
void applyDirectoryDefaults(DialState& d);
void applyDirectoryDefaults(Tavik& t);

// Reads directoryFilePath. A missing or short file gives the factory values (with the
// beeps); bytes beyond the 384 are not read. Never reports an error.
void loadDirectory(Tavik& t);

// Writes the 384 bytes to directoryFilePath through a temporary file in the same
// directory that replaces the old file only once it is written whole, so that a failed
// write leaves the file on disk as it was. Returns 0, or -1 after showing the save-error
// message (the data in memory is unchanged).
int saveDirectory(Tavik& t);
int writeDirectoryFile(const DialState& d, const std::string& path);  // 0 or -1, silent

// The file form and back. decodeDirectory takes exactly kDirectoryFileBytes.
void encodeDirectory(const DialState& d, uint8_t (&out)[kDirectoryFileBytes]);
void decodeDirectory(DialState& d, const uint8_t (&in)[kDirectoryFileBytes]);

}  // namespace tavik
