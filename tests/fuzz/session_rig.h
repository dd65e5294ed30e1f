// The whole session for the fuzz targets: a virtual PC in virtual time with the chosen
// adapter, started as the program starts it once the command line and the files are
// settled (key tables, geometry, the serial engine and its timers, the display, the
// fonts, the model, the bottom lines), then the main loop's passes, with the network link
// of the context standing in for the host: its receive hands out the input, its send is a
// sink. Typed keys go through the keyboard pass as the user's would.
//
// One machine serves the whole process. Every input gets a fresh context that begins where
// the start left the context and the card: the first input with a given start runs the
// start and keeps a snapshot of it, later ones copy the snapshot (a start of the graphics
// view costs milliseconds, a copy microseconds). So an input replays alone as it ran in
// the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The fonts of each cell height, decoded once.
inline const std::vector<uint8_t>* cachedFonts(tavik::Tavik& t) {
    static std::vector<uint8_t> fonts[2];
    static bool tried[2] = {false, false};
    const int i = t.video.cellHeight == 12 ? 0 : 1;
    if (!tried[i]) {
        tried[i] = true;
        if (tavik::loadFonts(t) == 0) fonts[i] = t.video.fonts;
    }
    return fonts[i].empty() ? nullptr : &fonts[i];
}

// Everything a start leaves behind, on the card and in the context (the serial engine
// aside, which is brought up anew): a later input with the same start begins from a copy.
struct StartSnapshot {
    pc::VideoAdapter card;
    tavik::ConfigRecord config;
    tavik::ConfigPaths paths;
    tavik::StartOptions options;
    tavik::SessionState session;
    tavik::ScreenModel screen;
    tavik::VideoState video;
    tavik::StatusState status;
    tavik::ParserState parser;
    tavik::KeyState keys;

    void take(const pc::Machine& m, const tavik::Tavik& t) {
        card.restoreFrom(m.video);
        config = t.config;
        paths = t.paths;
        options = t.options;
        session = t.session;
        screen = t.screen;
        video = t.video;
        status = t.status;
        parser = t.parser;
        keys = t.keys;
    }
    void give(pc::Machine& m, tavik::Tavik& t) const {
        m.video.restoreFrom(card);
        t.config = config;
        t.paths = paths;
        t.options = options;
        t.session = session;
        t.screen = screen;
        t.video = video;
        t.status = status;
        t.parser = parser;
        t.keys = keys;
    }
};

class SessionRig {
  public:
    explicit SessionRig(const SessionStart& start) {
        current() = this;
        pc::Machine& m = machine();
        m.keyboard.clear();
        m.keyboard.takeCtrlBreak();
        m.speaker.clearLog();
        m.dos.captured.clear();
        t_ = std::make_unique<tavik::Tavik>(m);
        tavik::Tavik& t = *t_;

        // The settings read only when they are used do not change the start: one snapshot
        // serves every value of them, which are put in afterwards.
        SessionStart common = start;
        tavik::ConfigRecord factory;
        tavik::applyFactoryDefaults(factory);
        for (auto field : kReadWhenUsed) common.config.*field = factory.*field;
        if (common.config.columns != 132) common.config.wideMode = 0;  // read by a change to 132
        std::string key(1, static_cast<char>(start.adapter));
        key += static_cast<char>(start.displayModeOption);
        unsigned char record[tavik::kConfigFileBytes];
        tavik::encodeConfig(common.config, record);
        key.append(reinterpret_cast<const char*>(record), sizeof record);

        auto& cache = snapshots();
        auto found = cache.find(key);
        if (found != cache.end()) {
            found->second.used = ++useCount();
            found->second.snapshot->give(m, t);
            if (tavik::bringUpLink(t) != 0) finding("the serial engine did not come up");
        } else {
            if (!startAnew(common)) {
                started_ = false;
                return;
            }
            if (cache.size() >= kMaxSnapshots) {
                auto oldest = cache.begin();
                for (auto i = cache.begin(); i != cache.end(); ++i)
                    if (i->second.used < oldest->second.used) oldest = i;
                cache.erase(oldest);
            }
            Cached& c = cache[key];
            c.snapshot = std::make_unique<StartSnapshot>();
            c.snapshot->take(m, t);
            c.used = ++useCount();
        }
        for (auto field : kReadWhenUsed) t.config.*field = start.config.*field;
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
    ~SessionRig() {
        t_->link.serial.comm_release();
        t_.reset();
        if (current() == this) current() = nullptr;
    }
    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    // One machine for the whole process; every rig puts its card and keyboard back.
    static pc::Machine& machine() {
        static std::unique_ptr<pc::Machine> m;
        if (!m) {
            m = std::make_unique<pc::Machine>(pc::TimeMode::Virtual);
            m->dos.captureConsole(true);
            // LPT1 takes everything, LPT2 is not ready; nothing goes to a printer file.
            m->printers.map(0, "/dev/null");
            m->printers.map(1, "");
            // A local screen that waits for a key gets Esc, Enter, F2 and Alt-4 in turn
            // (which leave every one of them) once the typed keys have run out.
            m->clock.addIdleCallback([] {
                if (current()) current()->answerWaitingScreen();
            });
        }
        return *m;
    }

    bool started() const { return started_; }
    tavik::Tavik& t() { return *t_; }

    // Host bytes for the following passes, handed out `chunk` bytes a pass (at most the
    // main loop's 512), each chunk followed by a pass that finds nothing.
    void hostSends(const uint8_t* data, size_t size, int chunk) {
        input_.assign(data, data + size);
        pos_ = 0;
        chunk_ = chunk < 1 ? 1 : (chunk > tavik::kReceiveChunk ? tavik::kReceiveChunk : chunk);
    }
    // Input not taken yet, while the session still reads the network (a host's reset to
    // the factory settings turns the terminal to COM1, where nothing comes).
    bool inputLeft() const {
        return pos_ < input_.size() && t_->config.commPort == 4 && t_->link.netReceive != nullptr;
    }

    // One pass of the main loop, then what the program's loop does after it: a pass
    // that received something services the machine, one that did not waits a tick.
    void pass() {
        if (t_->session.exitRequested) return;
        inPass_ = true;
        waits_ = answers_ = 0;
        const int received = tavik::mainLoopPass(*t_);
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
        while (inputLeft() && !t_->session.exitRequested) pass();
        for (int i = 0; i < extraPasses && !t_->session.exitRequested; ++i) {
            if (!machine().keyboard.hasKey() && i >= 2) break;
            pass();
        }
    }

    size_t bytesSent() const { return sent_; }

    // The model and the interpreter stay in range whatever the host sent.
    void checkInvariants() const {
        const tavik::ScreenModel& s = t_->screen;
        const tavik::ParserState& p = t_->parser;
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
    static SessionRig*& current() {
        static SessionRig* rig = nullptr;
        return rig;
    }
    static int sink(tavik::Tavik&, const uint8_t*, int n) {
        if (current()) current()->sent_ += static_cast<size_t>(n < 0 ? 0 : n);
        return n;
    }
    static int receive(tavik::Tavik&, uint8_t* buffer, int max) {
        SessionRig* rig = current();
        if (!rig || !rig->inputLeft()) return 0;
        if (rig->gap_) {
            rig->gap_ = false;
            return 0;
        }
        rig->gap_ = true;
        size_t n = rig->input_.size() - rig->pos_;
        if (n > static_cast<size_t>(rig->chunk_)) n = static_cast<size_t>(rig->chunk_);
        if (n > static_cast<size_t>(max)) n = static_cast<size_t>(max);
        std::copy(rig->input_.begin() + static_cast<std::ptrdiff_t>(rig->pos_),
                  rig->input_.begin() + static_cast<std::ptrdiff_t>(rig->pos_ + n), buffer);
        rig->pos_ += n;
        return static_cast<int>(n);
    }

    // The model's status row in the default attribute, the model cleared, the
    // indicators drawn: as start-up leaves them.
    void clearModelAndStatus() {
        tavik::Tavik& t = *t_;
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
    };

    // The snapshots of the starts met last (each holds a card: about half a megabyte).
    static constexpr size_t kMaxSnapshots = 512;
    struct Cached {
        std::unique_ptr<StartSnapshot> snapshot;
        uint64_t used = 0;
    };
    static std::map<std::string, Cached>& snapshots() {
        static std::map<std::string, Cached> cache;
        return cache;
    }
    static uint64_t& useCount() {
        static uint64_t n = 0;
        return n;
    }

    // The start as the program has it after the command line and the files, up to the
    // first full picture. False when the display cannot run on the card.
    bool startAnew(const SessionStart& start) {
        pc::Machine& m = machine();
        tavik::Tavik& t = *t_;
        m.video.setKind(start.adapter);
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
        clearModelAndStatus();
        const int chosenMode = t.video.displayMode;
        if (t.config.columns == 132 && t.config.wideMode != 0 && chosenMode != tavik::kModeColourNoWide) {
            t.video.displayMode = tavik::kModeWide;
            if (tavik::setupVideo(t, false) != 0) {
                t.video.displayMode = chosenMode;
                tavik::setupVideo(t, false);
            }
        }
        tavik::clearDisplay(t, 0);
        tavik::applyBottomLine(t);
        // The network connection stands for the line.
        t.config.commPort = 4;
        t.session.netConnected = true;
        tavik::refreshView(t, true);
        t.screen.cursorRow = t.screen.cursorCol = 0;
        if (!t.status.statusShowsHost) {
            tavik::drawIndicators(t);
            tavik::drawLabels(t);
            t.status.statusRedraw = false;
        }
        tavik::clearDisplay(t, tavik::defaultAttr(t));
        clearModelAndStatus();
        if (t.video.displayMode == tavik::kModeGraphics) tavik::setPalette(t, 0);
        tavik::refreshView(t, false);  // the first picture, which every input would draw
        return true;
    }

    std::unique_ptr<tavik::Tavik> t_;
    bool started_ = true;
    std::vector<uint8_t> input_;
    size_t pos_ = 0;
    int chunk_ = tavik::kReceiveChunk;
    bool gap_ = false;
    bool inPass_ = false;
    int waits_ = 0;
    int answers_ = 0;
    size_t sent_ = 0;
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
