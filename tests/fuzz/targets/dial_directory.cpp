// The dialing-directory loader with any file: what a file of the full size loads as saves
// back to a file that loads the same (the text fields keep what comes before their first
// zero byte), every entry's labels exist whatever its values, a short file gives the
// factory directory, and the written file is the file form.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_target.h"
#include "pc/machine.h"
#include "support/files.h"
#include "tavik/dial/directory.h"
#include "tavik/setup/value_labels.h"
#include "tavik/tavik.h"

namespace {

const std::string& scratchDirectory() {
    static const std::string dir = fuzz::makeScratchDirectory("dial");
    return dir;
}

int dialDirectory(const uint8_t* data, size_t size) {
    const std::string& dir = scratchDirectory();
    if (std::FILE* f = std::fopen((dir + "/tavik.dir").c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        fuzz::finding("scratch file not written");
    }
    static pc::Machine* machine = new pc::Machine(pc::TimeMode::Virtual);
    machine->dos.captureConsole(true);
    machine->dos.captured.clear();
    machine->speaker.clearLog();
    tavik::Tavik t(*machine);
    t.paths.configDirectory = dir;
    tavik::loadDirectory(t);

    uint8_t again[tavik::kDirectoryFileBytes];
    tavik::encodeDirectory(t.dial, again);
    if (size >= sizeof again) {
        tavik::DialState reloaded;
        tavik::decodeDirectory(reloaded, again);
        uint8_t twice[tavik::kDirectoryFileBytes];
        tavik::encodeDirectory(reloaded, twice);
        if (std::memcmp(again, twice, sizeof again) != 0) fuzz::finding("a saved directory loads as another one");
    }
    if (size < sizeof again) {
        tavik::DialState factory;
        tavik::applyDirectoryDefaults(factory);
        uint8_t expected[tavik::kDirectoryFileBytes];
        tavik::encodeDirectory(factory, expected);
        if (std::memcmp(again, expected, sizeof again) != 0) fuzz::finding("a short file did not give the factory directory");
    }
    for (const tavik::DialEntry& e : t.dial.entries)
        if (!tavik::valueLabel(t, tavik::kSpeedLabels, e.speed) || !tavik::valueLabel(t, tavik::kParityLabels, e.sendParity) ||
            !tavik::valueLabel(t, tavik::kOffOnLabels, e.localEcho))
            fuzz::finding("an entry without a label");
    const std::string copy = dir + "/copy.dir";
    if (tavik::writeDirectoryFile(t.dial, copy) != 0) fuzz::finding("the directory could not be written");
    const std::string written = support::readFile(copy);
    if (written.size() != sizeof again || std::memcmp(written.data(), again, sizeof again) != 0)
        fuzz::finding("the written directory differs from its file form");
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(dial_directory, dialDirectory)
