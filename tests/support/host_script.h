// A host-script harness for the emulation: a terminal context on a virtual PC in virtual
// time, with the factory settings and a present screen model. Push host bytes, then look
// at the model's rows, attributes, cell sets and cursor, the bytes the terminal sent back
// and what went to the console.
//
//   HostScript h;
//   h.push("\x1b[5;10Hab");
//   EXPECT_EQ(h.row(4).substr(9, 2), "ab");
//   EXPECT_EQ(h.cursor(), (Cursor{4, 11}));
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video_state.h"
#include "tavik/tavik.h"

namespace tavik::test {

struct Cursor {
    int row;
    int col;
    bool operator==(const Cursor&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Cursor& c) {
    return os << "(" << c.row << ", " << c.col << ")";
}

// Where the network send of the context under test writes (one harness at a time per
// thread).
inline thread_local std::string* g_sentBytes = nullptr;

inline int captureNetSend(Tavik&, const uint8_t* bytes, int n) {
    if (g_sentBytes) g_sentBytes->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
    return n;
}

struct HostScript {
    pc::Machine machine{pc::TimeMode::Virtual};
    Tavik t{machine};
    std::string sent;

    explicit HostScript(int displayMode = kModeCga) {
        applyFactoryDefaults(t.config);
        machine.dos.captureConsole(true);
        // No settings file: a reset or a reload gives the factory values, a save goes nowhere.
        t.paths.configDirectory = "/nonexistent/tavik-host-script";
        t.video.displayMode = displayMode;
        t.video.startMode = displayMode;
        t.screen.allocated = true;
        initModel(t);
        buildParserTables(t);
        // A blank screen in the default attribute, as setupVideo leaves it.
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 0; c < kModelCols; ++c) {
                t.screen.cell(r, c)[0] = ' ';
                t.screen.cell(r, c)[1] = 7;
            }
        // Replies go out as one network write each, captured here.
        t.config.commPort = 4;
        t.session.netConnected = true;
        t.link.netSend = &captureNetSend;
        g_sentBytes = &sent;
    }
    ~HostScript() {
        if (g_sentBytes == &sent) g_sentBytes = nullptr;
    }
    HostScript(const HostScript&) = delete;
    HostScript& operator=(const HostScript&) = delete;

    // Host bytes through the block entry (the fast path included).
    HostScript& push(std::string_view bytes) {
        interpretBlock(t, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return *this;
    }
    // Host bytes one interpretByte call each.
    HostScript& pushEach(std::string_view bytes) {
        for (char ch : bytes) interpretByte(t, static_cast<uint8_t>(ch));
        return *this;
    }

    // The characters of a model row over [from, to) (to -1: the current column count).
    std::string row(int r, int from = 0, int to = -1) const {
        if (to < 0) to = modelColumns(t);
        std::string s;
        for (int c = from; c < to; ++c) s.push_back(static_cast<char>(t.screen.cell(r, c)[0]));
        return s;
    }
    // A row with trailing spaces removed.
    std::string text(int r) const {
        std::string s = row(r);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    uint8_t ch(int r, int c) const { return t.screen.cell(r, c)[0]; }
    uint8_t attr(int r, int c) const { return t.screen.cell(r, c)[1]; }
    uint8_t set(int r, int c) const { return t.screen.setOf(r, c); }
    bool dirty(int r, int c) const { return t.screen.dirtyOf(r, c) != 0; }
    Cursor cursor() const { return {t.screen.cursorRow, t.screen.cursorCol}; }
    int state() const { return t.parser.parserState; }

    void clearDirty() { t.screen.dirty.fill(0); }

    // The bytes sent since the last call.
    std::string takeSent() {
        std::string s;
        s.swap(sent);
        return s;
    }
    // Console output since the last call.
    std::string takeConsole() {
        std::string s;
        s.swap(machine.dos.captured);
        return s;
    }
};

}  // namespace tavik::test
