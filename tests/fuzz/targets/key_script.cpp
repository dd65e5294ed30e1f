// The key-script reader: every line through the parser, then the lines that parse
// through the feeder on a virtual clock, which must type every key in order, none lost,
// whatever the waits and however full the keyboard queue gets.
#include <deque>
#include <string>
#include <string_view>

#include "front/bios_keys.h"
#include "front/script_feeder.h"
#include "front/script_keys.h"
#include "fuzz/fuzz_target.h"
#include "pc/machine.h"

namespace {

// "text" alone, or "text " with nothing after it, types nothing; every other key line
// types at least one key.
bool typesNothing(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    if (text == "text ") return true;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text == "text";
}

void checkLine(std::string_view text, const front::ScriptLine& line) {
    switch (line.kind) {
        case front::ScriptLine::Nothing:
            if (!line.keys.empty() || line.wait_ticks != 0) fuzz::finding("an empty line carries keys or a wait");
            break;
        case front::ScriptLine::Keys:
            if (line.keys.empty() && !typesNothing(text)) fuzz::finding("a key line that types nothing");
            for (const front::KeyStroke& k : line.keys)
                if (!k.ctrlBreak && k.key > front::PcKey::Count) fuzz::finding("a key outside the keyboard");
            break;
        case front::ScriptLine::Wait:
            if (line.wait_ticks > front::kMaxScriptWait_ticks) fuzz::finding("a wait above the limit");
            break;
        case front::ScriptLine::Error:
            if (line.error.empty()) fuzz::finding("an error without its reason");
            break;
    }
}

int keyScript(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string accepted;
    std::deque<pc::KeyPair> expected;
    size_t breaks = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view lineText = text.substr(start, nl - start);
        const front::ScriptLine line = front::parseScriptLine(lineText);
        checkLine(lineText, line);
        if (line.kind != front::ScriptLine::Error) {
            accepted.append(lineText);
            accepted.push_back('\n');
            for (const front::KeyStroke& k : line.keys) {
                if (k.ctrlBreak) {
                    ++breaks;
                } else if (auto pair = front::biosPair(k)) {
                    expected.push_back(*pair);
                }
            }
        }
        start = nl + 1;
    }

    // Each round below moves the virtual clock on by ten hours, and the clock counts
    // nanoseconds in 64 bits (584 years): a process that runs millions of inputs takes a
    // new machine, with its clock at zero, long before the count could wrap.
    static pc::Machine* machine = nullptr;
    if (!machine || machine->clock.elapsed_ns() > (uint64_t{1} << 62)) {
        delete machine;
        machine = new pc::Machine(pc::TimeMode::Virtual);
    }
    pc::Machine& m = *machine;
    m.keyboard.clear();
    m.keyboard.takeCtrlBreak();
    front::ScriptFeeder feeder(m, -1);
    feeder.addText(accepted);
    feeder.endOfInput();
    size_t breaksSeen = 0;
    // Each round the feeder types what is due; the keys are read off as a program would,
    // and time jumps past the longest wait.
    for (size_t round = 0; round <= accepted.size() + expected.size() + 2; ++round) {
        feeder.pump();
        if (m.keyboard.takeCtrlBreak()) ++breaksSeen;
        pc::KeyPair k;
        while (m.keyboard.read(k)) {
            if (expected.empty()) fuzz::finding("the feeder typed a key the script does not have");
            if (k.ascii != expected.front().ascii || k.scan != expected.front().scan)
                fuzz::finding("the feeder typed keys out of order");
            expected.pop_front();
        }
        if (feeder.finished() && expected.empty()) break;
        m.clock.advanceTicks(front::kMaxScriptWait_ticks + 1);
    }
    if (!expected.empty() || !feeder.finished()) fuzz::finding("the feeder left keys untyped");
    if (feeder.errors() != 0) fuzz::finding("a line that parsed failed in the feeder");
    if (breaksSeen > breaks || (breaks > 0 && breaksSeen == 0)) fuzz::finding("Ctrl-Break not pressed as the script says");
    return 0;
}

}  // namespace

TAVIK_FUZZ_TARGET(key_script, keyScript)
