// The configuration file loader with any file (decoded from memory, as the loader decodes
// what it read, so that no input touches the disk): a record of the full size comes back
// byte for byte when saved again, and the session starts and runs on whatever values
// the file holds (its fields are loaded without range checks, so every reader must cope):
// the bottom lines, the user keys and the Enter key from the file, a change to 132
// columns and back, a reset.
//
// Input: the file. A byte past the 481 of the record (which the loader ignores) chooses
// the card and the display: bits 0-1 the card (CGA, mono, EGA,
// VGA; CGA when absent), bits 2-5 the display; bit 6 leaves out the change to 132
// columns, bit 7 the reset (each redraws the whole screen, the costliest part of a run).
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/session_rig.h"

namespace {

constexpr pc::AdapterKind kAdapters[] = {pc::AdapterKind::Cga, pc::AdapterKind::Mono, pc::AdapterKind::Ega,
                                         pc::AdapterKind::Vga};

// The host's part: the status row, the labels, 132 columns and back, the bottom row, a
// report, a reset. Short: a damaged file can leave a screen two columns wide whose every
// other character scrolls, smoothly in the graphics view.
constexpr std::string_view kStatusAndLabels = "\x1b[1;1xstatus\x1b[2p\x1b[0p";
constexpr std::string_view kColumns132AndBack = "\x1b[?3h\x1b[30;132H*\x1b[?3l";
constexpr std::string_view kBottomRowAndReport = "\x1b[99;1H\n\x1b[6n";
constexpr std::string_view kReset = "\x1b" "c" "end";

int configFile(const uint8_t* data, size_t size) {
    fuzz::SessionStart start;
    tavik::decodeConfig(start.config, data, size);
    if (size >= tavik::kConfigFileBytes) {
        unsigned char again[tavik::kConfigFileBytes];
        tavik::encodeConfig(start.config, again);
        if (std::memcmp(again, data, sizeof again) != 0) fuzz::finding("a whole record does not save back as it was");
    }
    const unsigned choice = size > tavik::kConfigFileBytes ? data[tavik::kConfigFileBytes] : 0;
    start.adapter = kAdapters[choice & 3];
    start.displayModeOption = static_cast<int>((choice >> 2) & 15) % 9 - 1;

    fuzz::SessionRig rig(start);
    if (!rig.started()) return 0;
    std::string host(kStatusAndLabels);
    if (!(choice & 0x40)) host += kColumns132AndBack;
    host += kBottomRowAndReport;
    if (!(choice & 0x80)) host += kReset;
    rig.hostSends(reinterpret_cast<const uint8_t*>(host.data()), host.size(), 64);
    rig.runOut(0);
    // Then F1 to F8 of the user keys and Enter, typed ahead: one keyboard pass takes them
    // all. The reset makes the user keys active; without it, Alt-7 does (the host chose
    // the system keys last).
    static const front::PcKey kKeys[] = {front::PcKey::F1, front::PcKey::F2, front::PcKey::F3, front::PcKey::F4,
                                         front::PcKey::F5, front::PcKey::F6, front::PcKey::F7, front::PcKey::F8,
                                         front::PcKey::Enter};
    if (choice & 0x80) {
        front::KeyStroke userKeys;
        userKeys.key = front::PcKey::D7;
        userKeys.mods.alt = true;
        rig.type(userKeys);
    }
    for (front::PcKey key : kKeys) {
        front::KeyStroke k;
        k.key = key;
        rig.type(k);
    }
    rig.runOut(1);
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(config_file, configFile)
