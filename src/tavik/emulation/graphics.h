// Host graphics commands, CSI P1 ; ... :  : pixels, lines, rectangles, ellipses, pie
// slices, flood fills, line styles and images drawn straight into the graphics view's
// planes (not into the screen model: a cell redrawn later covers them). In the text
// views the commands draw nothing and their parameters (and an image's bytes) are
// consumed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavik {

struct Tavik;

// CSI ... :  with its parameters on the parameter stack.
void graphicsCommand(Tavik& t);

// One byte of the image being collected (the collecting state after CSI 1 or CSI 2).
void graphicsImageByte(Tavik& t);

// Image files: three 16-bit little-endian words (the first two unused by the terminal,
// by convention the image's width and height; the third the size s of what follows),
// then s bytes of image buffer (see kits/graphics). The largest s the format can state.
inline constexpr size_t kImageFileHeaderBytes = 6;
inline constexpr size_t kMaxImageFileData = 0xFFFF;

// Reads the image buffer of a file named by the host into `data`. The name is confined
// to the current directory: an empty or absolute name, a ".." component, a path that
// leads out of the directory through a symbolic link, or anything but a regular file is
// refused. A backslash counts as "/". Never blocks, never reads more than the header and
// the announced size. False when refused, missing or short.
bool readImageFile(const std::string& name, std::vector<uint8_t>& data);

}  // namespace tavik
