// Snapshots of the screen: the pixels the monitor shows as a PNG, or the text as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front/text_view.h"
#include "pc/render.h"

namespace front {

// Writes the screen to path by its extension: ".png" the pixels the adapter shows, ".txt"
// the text (with attrs, the attribute bytes after the rows). Any other extension is
// written as text. Returns false (with the reason in error) when the file cannot be
// written.
bool writeSnapshot(const pc::VideoAdapter& video, const std::string& path, bool attrs,
                   const GlyphTextSource& glyphs, std::string& error);

// The same in two steps: what the screen shows now, kept in memory, and its file later.
struct Snapshot {
    bool png = false;
    pc::Frame frame;   // png
    std::string text;  // otherwise
};
Snapshot takeSnapshot(const pc::VideoAdapter& video, const std::string& path, bool attrs,
                      const GlyphTextSource& glyphs);
bool saveSnapshot(const Snapshot& snapshot, const std::string& path, std::string& error);

// The pixels the monitor shows for the adapter's current state, with the character ROMs
// of the data directory, blinking text and the cursor in their visible phase.
pc::Frame renderAdapter(const pc::VideoAdapter& video);

// Reads an 8-bit PNG into an RGB frame (for the tests); false when it cannot.
bool readPng(const std::string& path, pc::Frame& frame, std::string& error);

}  // namespace front
