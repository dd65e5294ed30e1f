// The whole session for the fuzz targets: a virtual PC in virtual time with the chosen
// adapter, started as the program starts it once the command line and the files are
// settled (key tables, geometry, the serial engine and its timers, the display, the
// fonts, the model, the bottom lines), then the main loop's passes, with the network link
// of the context standing in for the host: its receive hands out the input, its send is a
// sink that keeps the replies. Typed keys go through the keyboard pass as the user's would.
//
// One machine and one context serve the whole process; each input begins from the state a
// start leaves: the first input with a given start runs the start on a card as it powers
// on, with the clock at zero and every record of the context as it is made, and keeps a
// snapshot of card, context and clock; later inputs with that start copy the snapshot
// back (a start of the graphics view costs milliseconds, a copy microseconds) and bring
// the serial engine up anew. Nothing of one input reaches the next, so an input replays
// alone as it ran in the fuzzer (test_fuzz checks that).
//
// Host bytes go in chunks, one chunk a pass, as a line that keeps the loop busy delivers
// them; after some chunks comes a pass that finds nothing, where the display catches up
// and a tick of time passes: after every chunk while there are at most kMaxGaps of them,
// else after kMaxGaps chunks spread evenly over the stream. So a long input taken a byte
// at a time still splits every sequence, without a full refresh of the screen per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "front/bios_keys.h"
#include "fuzz/fuzz_target.h"
#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/link/serial_services.h"
#include "tavik/print/print.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/session/main_loop.h"
#include "tavik/tavik.h"

namespace fuzz {

// Where the session starts: the card, the display the command line asks for (-1: follow
// the card) and the settings record as the configuration file left it.
struct SessionStart {
    pc::AdapterKind adapter = pc::AdapterKind::Vga;
    int displayModeOption = tavik::kModeDetect;
    tavik::ConfigRecord config;
};

// A record made anew in place, as a new context has it (for records that cannot be
// assigned, such as the serial engine).
template <typename T>
void renew(T& record) {
    record.~T();
    ::new (static_cast<void*>(&record)) T();
}

// Everything a start leaves behind, on the card, in the context (the serial engine, the
// printer file and the socket library aside, which are made anew) and on the clock: a later input with the same
// start begins from a copy.
struct StartSnapshot {
    pc::VideoAdapter card;
    uint64_t clock_ns = 0;
    tavik::ConfigRecord config;
    tavik::ConfigPaths paths;
    tavik::StartOptions options;
    tavik::SessionState session;
    tavik::ScreenModel screen;
    tavik::VideoState video;
    tavik::StatusState status;
    tavik::ParserState parser;
    tavik::GraphicsCommandState graphics;
    tavik::KeyState keys;
    tavik::TransferState transfer;
    tavik::SetupState setup;
    tavik::DialState dial;

    void take(pc::Machine& m, const tavik::Tavik& t) {
        card.restoreFrom(m.video);
        clock_ns = m.clock.elapsed_ns();
        config = t.config;
        paths = t.paths;
        options = t.options;
        session = t.session;
        screen = t.screen;
        video = t.video;
        status = t.status;
        parser = t.parser;
        graphics = t.graphics;
        keys = t.keys;
        transfer = t.transfer;
        setup = t.setup;
        dial = t.dial;
    }
    void give(pc::Machine& m, tavik::Tavik& t) const {
        m.video.restoreFrom(card);
        m.clock.resetVirtual(clock_ns);
        t.config = config;
        t.paths = paths;
        t.options = options;
        t.session = session;
        t.screen = screen;
        t.video = video;
        t.status = status;
        t.parser = parser;
        t.graphics = graphics;
        t.keys = keys;
        t.transfer = transfer;
        t.setup = setup;
        t.dial = dial;
    }
};

class SessionRig {
  public:
    static constexpr int kMaxGaps = 16;  // passes that find nothing, within the host's bytes

    explicit SessionRig(const SessionStart& start) {
        Process& p = process();
        p.current = this;
        pc::Machine& m = p.machine;
        tavik::Tavik& t = p.t;
        // The machine as the start found it: no keys, no Ctrl-Break, a quiet speaker.
        m.keyboard = pc::Keyboard();
        m.speaker = pc::Speaker();
        m.speaker.attachClock(&m.clock);
        m.dos.captured.clear();
        m.dos.capturedErrors.clear();
        p.replies.clear();
        p.printed.clear();
        // The serial engine, the printer file and the socket library are made anew for
        // every input.
        tavik::comm_release(t);
        renew(t.link);
        renew(t.print);
        renew(t.net);

        // The settings read only when they are used do not change the start: one snapshot
        // serves every value of them, which are put in afterwards.
        SessionStart common = start;
        tavik::ConfigRecord factory;
        tavik::applyFactoryDefaults(factory);
        for (auto field : kReadWhenUsed) common.config.*field = factory.*field;
        if (common.config.columns != 132) common.config.wideMode = 0;  // read by a change to 132
        copyKeysReadWhenUsed(common.config, tavik::ConfigRecord());
        // A start that ends with the user keys' labels drawn last serves any labels: they
        // are drawn again over its snapshot, kept under the key without the labels' text.
        const std::string key = keyOf(start, common.config, false);
        const std::string anyLabels = keyOf(start, common.config, true);
        bool redrawLabels = true;
        auto found = p.cache.find(anyLabels);
        if (found == p.cache.end()) {
            found = p.cache.find(key);
            redrawLabels = false;
        }
        if (found != p.cache.end()) {
            found->second.used = ++p.useCount;
            found->second.snapshot->give(m, t);
            if (tavik::bringUpLink(t) != 0) finding("the serial engine did not come up");
        } else {
            redrawLabels = false;
            ++p.freshStarts;
            if (!startAnew(common)) {
                started_ = false;
                return;
            }
            // A full cache gives its oldest snapshot for the new start: no card is made, and
            // the input ends with as many allocations as it began with.
            std::unique_ptr<StartSnapshot> snapshot;
            if (p.cache.size() >= kMaxSnapshots) {
                auto oldest = p.cache.begin();
                for (auto i = p.cache.begin(); i != p.cache.end(); ++i)
                    if (i->second.used < oldest->second.used) oldest = i;
                snapshot = std::move(oldest->second.snapshot);
                p.cache.erase(oldest);
            } else {
                snapshot = std::make_unique<StartSnapshot>();
            }
            snapshot->take(m, t);
            const bool anyLabelsServed =
                !changedMode_ &&
                (labelsDrawnLast_ || (!tavik::isGraphicsView(t) && labelsRedrawAlike(*snapshot, start.config)));
            Cached& c = p.cache[anyLabelsServed ? anyLabels : key];
            c.snapshot = std::move(snapshot);
            c.used = ++p.useCount;
        }
        for (auto field : kReadWhenUsed) t.config.*field = start.config.*field;
        copyKeysReadWhenUsed(t.config, start.config);
        if (redrawLabels) {
            copyLabels(t.config, start.config);
            tavik::drawLabels(t);
        }
        t.config.wideMode = start.config.wideMode;
        if (start.displayModeOption == tavik::kModeColourNoWide) t.config.wideMode = 0;
        if (t.config.printerDestination == tavik::kPrintFile) t.config.printerDestination = tavik::kPrintNone;
        tavik::timer_set(t, 2, 1);
        tavik::timer_set(t, 3, 9);
        tavik::timer_set(t, 6, tavik::kScreenSaver_ticks);
        tavik::timer_set(t, 8, t.video.refreshInterval);
        // The network link: the input is the host, the replies go to the sink.
        t.link.netSend = &SessionRig::sink;
        t.link.netReceive = &SessionRig::receive;
    }
    // What the input made on the heap is given back before it ends (the serial engine,
    // the records that hold files, images and names, the speaker's log): libFuzzer takes an input that ends
    // with more allocations than it began with for a leak and checks the whole heap.
    // The model, the video state and the card stay as the input left them.
    ~SessionRig() {
        Process& p = process();
        pc::Machine& m = p.machine;
        tavik::Tavik& t = p.t;
        tavik::comm_release(t);
        renew(t.link);
        renew(t.print);
        renew(t.net);
        renew(t.graphics);
        renew(t.transfer);
        renew(t.session);
        m.speaker = pc::Speaker();  // its log of tones
        m.speaker.attachClock(&m.clock);
        for (std::string* kept : {&p.replies, &p.printed}) {
            if (kept->capacity() <= kKeptBytes) continue;
            std::string room;
            room.reserve(kKeptBytes);
            kept->swap(room);
        }
        if (p.current == this) p.current = nullptr;
    }
    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    // The one machine of the process.
    static pc::Machine& machine() { return process().machine; }
    // The next input of every start runs the start again (tests compare the two).
    static void forgetStarts() { process().cache.clear(); }
    // Fresh starts draw every picture start-up draws, also those the last clearing of the
    // display wipes (tests compare the two).
    static void drawEveryStartStep(bool every) { process().everyStartStep = every; }
    // The starts run so far that no snapshot served.
    static uint64_t freshStarts() { return process().freshStarts; }

    bool started() const { return started_; }
    tavik::Tavik& t() { return process().t; }
    // The context, the replies and the printout of the last input, until the next one
    // begins (the replies and the printout only up to kKeptBytes).
    static tavik::Tavik& context() { return process().t; }
    static const std::string& replies() { return process().replies; }
    static const std::string& printed() { return process().printed; }

    // Host bytes for the following passes, handed out `chunk` bytes a pass (at most the
    // main loop's 512), with the passes that find nothing spread as the header says.
    void hostSends(const uint8_t* data, size_t size, int chunk) {
        input_.assign(data, data + size);
        pos_ = 0;
        chunk_ = chunk < 1 ? 1 : (chunk > tavik::kReceiveChunk ? tavik::kReceiveChunk : chunk);
        chunks_ = (size + static_cast<size_t>(chunk_) - 1) / static_cast<size_t>(chunk_);
        chunksSent_ = 0;
        gap_ = false;
    }
    // Input not taken yet, while the session still reads the network (a host's reset to
    // the factory settings turns the terminal to COM1, where nothing comes).
    bool inputLeft() const {
        const tavik::Tavik& t = process().t;
        return pos_ < input_.size() && t.config.commPort == 4 && t.link.netReceive != nullptr;
    }

    // One pass of the main loop, then what the program's loop does after it: a pass
    // that received something services the machine, one that did not waits a tick.
    void pass() {
        tavik::Tavik& t = process().t;
        if (t.session.exitRequested) return;
        inPass_ = true;
        waits_ = answers_ = 0;
        const int received = tavik::mainLoopPass(t);
        inPass_ = false;
        checkInvariants();
        if (received > 0)
            machine().clock.service();
        else
            machine().clock.idle();
    }

    // Types one key (the BIOS pair), or presses Ctrl-Break.
    void type(const front::KeyStroke& k) { front::deliver(machine().keyboard, k); }

    // Passes until the input has been taken and the typed keys handled (bounded: a
    // locked keyboard keeps its keys).
    void runOut(int extraPasses = 40) {
        tavik::Tavik& t = process().t;
        while (inputLeft() && !t.session.exitRequested) pass();
        for (int i = 0; i < extraPasses && !t.session.exitRequested; ++i) {
            if (!machine().keyboard.hasKey() && i >= 2) break;
            pass();
        }
    }

    size_t bytesSent() const { return process().replies.size(); }

    // The model and the interpreter stay in range whatever the host sent.
    static void checkInvariants() {
        const tavik::ScreenModel& s = process().t.screen;
        const tavik::ParserState& p = process().t.parser;
        if (s.cursorRow < 0 || s.cursorRow >= tavik::kTableRows) finding("cursor row outside the model");
        if (s.cursorCol < 0 || s.cursorCol >= tavik::kModelCols) finding("cursor column outside the model");
        if (s.scrollTop < 0 || s.scrollTop > s.scrollBottom || s.scrollBottom >= s.hostRows)
            finding("scrolling region outside the host rows");
        if (s.hostRows < 1 || s.hostRows > tavik::kTableRows) finding("host rows outside the model");
        if (s.panColumn < 0 || s.panColumn > tavik::kModelCols - 80) finding("pan column out of range");
        for (uint8_t a : s.lineAttr)
            if (a > 3) finding("line attribute above 3");
        if (s.g0Set >= tavik::kDesignations || s.g1Set >= tavik::kDesignations) finding("character set out of range");
        if (p.paramTop < -1 || p.paramTop >= tavik::kParamStackSize) finding("parameter stack out of range");
        if (p.digitLength < 0 || p.digitLength >= tavik::kDigitStringSize) finding("digit string out of range");
        // -1: the bytes after an over-long sequence, until the next ESC.
        if (p.sequenceLength < -1 || p.sequenceLength >= tavik::kMaxSequenceLength) finding("sequence too long");
        if (p.controllerLength < 0 || p.controllerLength > tavik::kControllerBufferSize - 1)
            finding("printer controller buffer out of range");
    }

  private:
    // The snapshots of the starts met last (each holds a card: about half a megabyte).
    static constexpr size_t kMaxSnapshots = 512;
    static constexpr size_t kKeptBytes = 1 << 16;  // room kept for the replies and the printout
    struct Cached {
        std::unique_ptr<StartSnapshot> snapshot;
        uint64_t used = 0;
    };
    struct Process {
        Process() {
            machine.dos.captureConsole(true);
            // LPT1 takes everything into `printed`, LPT2 is not ready; nothing goes to a
            // printer file. The replies and the printout keep their room from input to
            // input (see ~SessionRig).
            replies.reserve(kKeptBytes);
            printed.reserve(kKeptBytes);
            machine.printers.captureInto(0, &printed);
            machine.printers.map(1, "");
            // A local screen that waits for a key gets Esc, Enter, F2 and Alt-4 in turn
            // (which leave every one of them) once the typed keys have run out.
            machine.clock.addIdleCallback([this] {
                if (current) current->answerWaitingScreen();
            });
        }
        pc::Machine machine{pc::TimeMode::Virtual};
        tavik::Tavik t{machine};
        SessionRig* current = nullptr;
        std::string replies;
        std::string printed;
        std::map<std::string, Cached> cache;
        uint64_t useCount = 0;
        bool everyStartStep = false;
        uint64_t freshStarts = 0;
    };
    static Process& process() {
        static Process p;
        return p;
    }

    // The card of each kind as it powers on.
    static const pc::VideoAdapter& poweredOn(pc::AdapterKind kind) {
        static std::unique_ptr<pc::VideoAdapter> cards[4];
        auto& c = cards[static_cast<size_t>(kind) & 3];
        if (!c) c = std::make_unique<pc::VideoAdapter>(kind);
        return *c;
    }

    // The fonts of each cell height, decoded once.
    static const std::vector<uint8_t>* cachedFonts(tavik::Tavik& t) {
        static std::vector<uint8_t> fonts[2];
        static bool tried[2] = {false, false};
        const int i = t.video.cellHeight == 12 ? 0 : 1;
        if (!tried[i]) {
            tried[i] = true;
            if (tavik::loadFonts(t) == 0) fonts[i] = t.video.fonts;
        }
        return fonts[i].empty() ? nullptr : &fonts[i];
    }

    static int sink(tavik::Tavik&, const uint8_t* bytes, int n) {
        if (n > 0) process().replies.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
        return n;
    }
    static int receive(tavik::Tavik&, uint8_t* buffer, int max) {
        SessionRig* rig = process().current;
        if (!rig || !rig->inputLeft()) return 0;
        if (rig->gap_) {
            rig->gap_ = false;
            return 0;
        }
        size_t n = rig->input_.size() - rig->pos_;
        if (n > static_cast<size_t>(rig->chunk_)) n = static_cast<size_t>(rig->chunk_);
        if (n > static_cast<size_t>(max)) n = static_cast<size_t>(max);
        std::copy(rig->input_.begin() + static_cast<std::ptrdiff_t>(rig->pos_),
                  rig->input_.begin() + static_cast<std::ptrdiff_t>(rig->pos_ + n), buffer);
        rig->pos_ += n;
        // A gap after this chunk: after each while there are few, else kMaxGaps evenly.
        const size_t c = rig->chunksSent_++;
        const size_t total = rig->chunks_;
        rig->gap_ = total <= kMaxGaps || (c + 1) * kMaxGaps / total != c * kMaxGaps / total;
        return static_cast<int>(n);
    }

    // The model's status row in the default attribute, the model cleared, the
    // indicators drawn: as start-up leaves them.
    static void clearModelAndStatus(tavik::Tavik& t) {
        const uint8_t attr = tavik::defaultAttr(t);
        t.screen.currentAttr = attr;
        if (t.screen.allocated) {
            const int row = tavik::statusRow(t);
            for (int col = 0; col < tavik::kModelCols; ++col) {
                uint8_t* c = t.screen.cell(row, col);
                c[0] = ' ';
                c[1] = attr;
            }
            tavik::clearScreen(t, attr);
        }
        tavik::drawIndicators(t);
    }

    void answerWaitingScreen() {
        if (!inPass_ || answers_ >= kMaxAnswers) return;
        if (machine().keyboard.hasKey()) {
            waits_ = 0;
            return;
        }
        if (++waits_ < kWaitsBeforeAnswer) return;
        static const pc::KeyPair kAnswers[] = {{27, 0x01}, {13, 0x1C}, {0, 0x3C}, {0, 0x7B}};
        machine().keyboard.push(kAnswers[answers_++ % 4]);
        waits_ = 0;
    }
    static constexpr int kClearedRows = 25;        // the rows a clearing of the display reaches
    static constexpr int kWaitsBeforeAnswer = 20;  // ticks a local screen waits for its key
    static constexpr int kMaxAnswers = 8;          // per pass: a pass that waits for more hangs

    // Settings that only the code using them reads, never the start.
    static constexpr int16_t tavik::ConfigRecord::*kReadWhenUsed[] = {
        &tavik::ConfigRecord::autowrap,      &tavik::ConfigRecord::newlineOnLf,
        &tavik::ConfigRecord::scrolling,     &tavik::ConfigRecord::scrollSpeed,
        &tavik::ConfigRecord::localEcho,     &tavik::ConfigRecord::swapDelete,
        &tavik::ConfigRecord::alternateKeypad, &tavik::ConfigRecord::returnKey,
        &tavik::ConfigRecord::monitorMode,   &tavik::ConfigRecord::keyClick,
        &tavik::ConfigRecord::printerDestination, &tavik::ConfigRecord::cursorBlink,
        &tavik::ConfigRecord::cursorType,
        // The line's settings (the network stands for the line), the reserved words that only
        // the reports read, the tone's length.
        &tavik::ConfigRecord::speed,         &tavik::ConfigRecord::sendParity,
        &tavik::ConfigRecord::checkParity,   &tavik::ConfigRecord::passFlow,
        &tavik::ConfigRecord::receiveFlow,   &tavik::ConfigRecord::generateFlow,
        &tavik::ConfigRecord::flowControl,   &tavik::ConfigRecord::reservedOption1,
        &tavik::ConfigRecord::reservedOption2, &tavik::ConfigRecord::reservedWord,
        &tavik::ConfigRecord::volume,
    };

    // What the user keys send and the Enter key's bytes, read when such a key is pressed
    // (the labels are shown from the start).
    static void copyKeysReadWhenUsed(tavik::ConfigRecord& to, const tavik::ConfigRecord& from) {
        for (int k = 0; k < tavik::kUserKeys; ++k)
            std::memcpy(to.userKeys[k].string, from.userKeys[k].string, sizeof to.userKeys[k].string);
        std::memcpy(to.enterKey, from.enterKey, sizeof to.enterKey);
    }

    static void copyLabels(tavik::ConfigRecord& to, const tavik::ConfigRecord& from) {
        for (int k = 0; k < tavik::kUserKeys; ++k)
            std::memcpy(to.userKeys[k].label, from.userKeys[k].label, sizeof to.userKeys[k].label);
    }

    // In a text view: true when the labels, drawn with other text and then with their own
    // again, give back the card's memory the start left. Nothing drawn after the labels at
    // the start reads their text, so (in one display mode throughout) the start left each
    // label cell as the labels drew it, and the labels of another record drawn over the
    // snapshot give what that record would have left. The state is the snapshot's again
    // afterwards.
    static bool labelsRedrawAlike(const StartSnapshot& snapshot, const tavik::ConfigRecord& config) {
        Process& p = process();
        tavik::Tavik& t = p.t;
        for (int k = 0; k < tavik::kUserKeys; ++k)
            for (char& c : t.config.userKeys[k].label) c = c == 'A' ? 'B' : 'A';
        tavik::drawLabels(t);
        copyLabels(t.config, config);
        tavik::drawLabels(t);
        const bool alike = sameCardMemory(p.machine.video, snapshot.card);
        snapshot.give(p.machine, t);
        return alike;
    }
    // (Not instrumented: a plain scan of both cards' whole memory, which the sanitizers
    // would check word by word.)
    __attribute__((no_sanitize("address", "undefined"))) static bool sameCardMemory(const pc::VideoAdapter& a,
                                                                                     const pc::VideoAdapter& b) {
        for (uint16_t segment : {pc::VideoAdapter::kMonoSegment, pc::VideoAdapter::kColourSegment}) {
            const auto x = a.segmentMemory(segment), y = b.segmentMemory(segment);
            if (std::memcmp(x.data(), y.data(), x.size()) != 0) return false;
        }
        uint32_t differ = 0;
        for (uint32_t offset = 0; offset < pc::VideoAdapter::kPlaneBytes; ++offset)
            differ |= a.packedPlanes(offset) ^ b.packedPlanes(offset);
        return differ == 0;
    }

    // The card, the display asked for and the record of a start (with the settings read
    // when used already taken out), with or without the user keys' labels.
    static std::string keyOf(const SessionStart& start, const tavik::ConfigRecord& config, bool anyLabels) {
        std::string key(1, static_cast<char>(start.adapter));
        key += static_cast<char>(start.displayModeOption);
        key += anyLabels ? 'L' : '-';
        tavik::ConfigRecord keyed = config;
        if (anyLabels) copyLabels(keyed, tavik::ConfigRecord());
        unsigned char record[tavik::kConfigFileBytes];
        tavik::encodeConfig(keyed, record);
        key.append(reinterpret_cast<const char*>(record), sizeof record);
        return key;
    }

    // The start as the program has it after the command line and the files, up to the
    // first full picture, from a card as it powers on, the clock at zero and a context
    // as it is made. False when the display cannot run on the card.
    bool startAnew(const SessionStart& start) {
        pc::Machine& m = machine();
        tavik::Tavik& t = process().t;
        m.video.restoreFrom(poweredOn(start.adapter));
        m.clock.resetVirtual(0);
        renew(t.config);
        renew(t.paths);
        renew(t.options);
        renew(t.session);
        renew(t.screen);
        renew(t.video);
        renew(t.status);
        renew(t.parser);
        renew(t.graphics);
        renew(t.keys);
        renew(t.transfer);
        renew(t.setup);
        renew(t.dial);
        // No configuration directory: a host's save goes nowhere, a reload gives the
        // factory values, the fonts come from the data directory.
        t.paths.configDirectory = "/nonexistent/tavik-fuzz";
        tavik::initKeyTables(t);
        tavik::buildParserTables(t);
        tavik::setDefaultKeyStrings(t);
        tavik::setDefaultUserKeys(t);
        t.config = start.config;
        t.options.displayModeOption = start.displayModeOption;
        tavik::applyModelGeometry(t);
        t.status.statusShowsHost = t.config.labelStatusLine == 1 || t.config.labelStatusLine == 3;
        if (tavik::bringUpLink(t) != 0) finding("the serial engine did not come up");

        t.video.displayMode = start.displayModeOption;
        if (start.displayModeOption == tavik::kModeColourNoWide) t.config.wideMode = 0;
        if (tavik::setupVideo(t, true) != 0) return false;
        if (tavik::isGraphicsView(t)) {
            if (const std::vector<uint8_t>* fonts = cachedFonts(t)) {
                t.video.fonts = *fonts;
                tavik::planeMasks(t.video);
                t.video.fontsLoaded = true;
            } else {
                tavik::loadFonts(t);  // the fallback to plain text, as start-up has it
            }
        }
        t.video.startMode = t.video.displayMode;
        tavik::initModel(t);
        const int chosenMode = t.video.displayMode;
        const bool toWide =
            t.config.columns == 132 && t.config.wideMode != 0 && chosenMode != tavik::kModeColourNoWide;
        // The host's picture drawn before the last clearing of the display is wiped by it:
        // unless a test asks for every step, it is left out (the view held, which draws
        // nothing and leaves the cells to draw at the end). Not before a change to 132
        // columns, which keeps display memory that no clearing reaches.
        const bool everyStep = process().everyStartStep;
        t.session.viewHeld = !everyStep && !toWide;
        clearModelAndStatus(t);
        t.session.viewHeld = false;
        changedMode_ = toWide;
        if (toWide) {
            t.video.displayMode = tavik::kModeWide;
            if (tavik::setupVideo(t, false) != 0) {
                t.video.displayMode = chosenMode;
                tavik::setupVideo(t, false);
            }
        }
        if (everyStep) tavik::clearDisplay(t, 0);
        tavik::applyBottomLine(t);
        // The network connection stands for the line.
        t.config.commPort = 4;
        t.session.netConnected = true;
        // (The host's picture is held only where the clearing reaches each row it draws:
        // in line-25 mode the status row lies below them.)
        t.session.viewHeld = !everyStep && tavik::statusRow(t) < kClearedRows && t.screen.hostRows <= kClearedRows;
        tavik::refreshView(t, true);
        t.session.viewHeld = false;
        t.screen.cursorRow = t.screen.cursorCol = 0;
        if (!t.status.statusShowsHost) {
            tavik::drawIndicators(t);
            tavik::drawLabels(t);
            t.status.statusRedraw = false;
        }
        tavik::clearDisplay(t, tavik::defaultAttr(t));
        clearModelAndStatus(t);
        const uint64_t beforePalette = m.video.changes();
        if (t.video.displayMode == tavik::kModeGraphics) tavik::setPalette(t, 0);
        const uint64_t afterPalette = m.video.changes();
        tavik::refreshView(t, false);  // the first picture, which every input would draw
        // The labels' text is drawn last when nothing but the palette has changed the
        // display since (drawn again with other text, it gives what that text would have).
        const uint64_t labelsAt = t.status.labelsDrawnChanges;
        labelsDrawnLast_ = t.status.labelsDrawnValid &&
                           (labelsAt == m.video.changes() || (labelsAt == beforePalette && afterPalette == m.video.changes()));
        return true;
    }

    bool started_ = true;
    // Of the fresh start: the labels' text drawn last (see startAnew); a change to 132
    // columns after the first picture (whose labels stay in memory the new mode does not show).
    bool labelsDrawnLast_ = false;
    bool changedMode_ = false;
    std::vector<uint8_t> input_;
    size_t pos_ = 0;
    int chunk_ = tavik::kReceiveChunk;
    size_t chunks_ = 0;
    size_t chunksSent_ = 0;
    bool gap_ = false;
    bool inPass_ = false;
    int waits_ = 0;
    int answers_ = 0;
};

// Reads an input's leading bytes a few bits at a time; past the end it reads zeros.
class Bits {
  public:
    Bits(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned take(int bits) {
        unsigned v = 0;
        for (int i = 0; i < bits; ++i, ++bit_) {
            const size_t byte = bit_ / 8;
            const unsigned b = byte < size_ ? (data_[byte] >> (bit_ % 8)) & 1u : 0u;
            v |= b << i;
        }
        return v;
    }
    size_t bytesUsed() const { return (bit_ + 7) / 8; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t bit_ = 0;
};

}  // namespace fuzz

#ifdef TAVIK_LIBFUZZER
// One input of a whole-session target can cost a hundred times another (a flood fill of
// the whole graphics picture against a line of text), so libFuzzer is asked to weigh its
// choice of inputs by their time too (which about doubles the executions at the same
// coverage), unless the command line sets that weight itself.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static const char kWeight[] = "-entropic_scale_per_exec_time=";
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], kWeight, sizeof kWeight - 1) == 0) return 0;
    static std::vector<char*> args;
    static char weight[] = "-entropic_scale_per_exec_time=1";
    args.assign(*argv, *argv + *argc);
    args.push_back(weight);
    args.push_back(nullptr);
    *argv = args.data();
    *argc = static_cast<int>(args.size()) - 1;
    return 0;
}
#endif
