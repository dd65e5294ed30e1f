// File transfers: the Alt-F dialogue (direction, protocol, the file, directory or file
// pattern the protocol needs, each checked against the disk), the port switched to 8 bits
// without parity around it, the run of the protocol engine with its status area, and the
// chime or the error window of the result. Also the automatic start when the host begins
// a Zmodem transfer.
//
// Paths are Linux paths: "/" separates ("\" is taken as "/" too), "/" is the root, "~" at
// the start is the home directory, patterns are the shell's ("*", "?", "[...]").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavik {

struct Tavik;

enum class TransferKind { FileName, Directory, FilePattern };

// The protocol letters of the menu.
inline constexpr char kProtocolLetters[] = "XOYGBKZ";

// What each protocol asks for in a direction ('U' upload, 'D' download).
TransferKind transferKindFor(char letter, char direction);

// Alt-F.
int fileTransferCommand(Tavik& t);

// The dialogue and the transfer; `autoLetter`/`autoDirection` non-zero skip the menus
// (the automatic Zmodem start).
void transferDialog(Tavik& t, char autoLetter = 0, char autoDirection = 0);

// The steps, for tests.
char chooseDirection(Tavik& t);                 // 'U', 'D' or 0
char chooseProtocol(Tavik& t, char direction);  // a letter of kProtocolLetters or 0
bool askTransferPath(Tavik& t, char direction, TransferKind kind);
bool isDirectoryPath(const std::string& path);
bool isExistingFile(const std::string& path);
bool anyFileMatches(const std::string& pattern);
bool askOverwrite(Tavik& t);
void showDirectoryNotAllowed(Tavik& t);
// ESC in the path prompt: drops a trailing "/", then everything after the last "/".
std::string trimPathAtLastSeparator(const std::string& path);
// "~" at the start becomes the home directory, "\" becomes "/".
std::string expandTransferPath(const std::string& path);

void switchPortForTransfer(Tavik& t, char letter);
void restorePortAfterTransfer(Tavik& t, char letter);
// Runs the engine; returns its result (0 completed).
int runTransfer(Tavik& t, char letter, char direction);

// The message of an engine result in the protocol's table (48 characters, padded).
std::string transferErrorMessage(char letter, int code);

// The Xmodem engines' counter line writer: row 5, at most 59 characters.
void transferMessage(Tavik& t, const char* format, int a, int b, int c, int d);

// The host's bytes on their way to the screen: when they hold the first header of a
// Zmodem transfer (a host running sz or rz), the bytes before it are interpreted and the
// dialogue opens at the Zmodem prompt of that direction; 0 is returned and the rest of
// the block belongs to the transfer. Otherwise `n`: every byte is for the screen.
size_t zmodemAutoStart(Tavik& t, const uint8_t* data, size_t n);
// Reads TAVIK_ZMODEM_AUTO (0 turns the automatic start off).
void installTransfer(Tavik& t);

}  // namespace tavik
