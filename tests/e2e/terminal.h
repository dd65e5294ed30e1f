// A whole terminal for tests: a virtual PC in virtual time with the display set up, the
// run context initialised as start-up leaves it (factory settings, key tables, model,
// parser tables), a private configuration directory, and the host line replaced by a
// capture of every send. Bytes from the host go through interpretByte; the screen is read
// back from the adapter's text memory after a refresh.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "displayed_text.h"
#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/session/keyboard.h"
#include "tavik/tavik.h"

namespace e2e {

class Terminal {
public:
    explicit Terminal(pc::AdapterKind kind = pc::AdapterKind::Cga, int displayModeOption = -1)
        : machine(pc::TimeMode::Virtual), t(machine) {
        char tmpl[] = "/tmp/tavik-term-XXXXXX";
        const char* d = mkdtemp(tmpl);
        dir = d ? d : "/tmp";
        machine.dos.captureConsole(true);
        machine.video.setKind(kind);
        t.paths.configDirectory = dir;
        t.options.displayModeOption = displayModeOption;
        tavik::applyFactoryDefaults(t);
        tavik::initKeyTables(t);
        tavik::initModel(t);
        tavik::setupVideo(t, true);
        tavik::buildParserTables(t);
        // Replies go to the capture, each send in one piece, as on the network.
        t.config.commPort = 4;
        t.session.netConnected = true;
        t.link.netSend = &Terminal::capture;
        current() = this;
    }
    ~Terminal() {
        if (current() == this) current() = nullptr;
        std::string cmd = "rm -rf '" + dir + "'";
        if (dir.rfind("/tmp/tavik-term-", 0) == 0) (void)std::system(cmd.c_str());
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Host bytes, one by one through the interpreter.
    void feed(std::string_view bytes) {
        for (unsigned char c : bytes) tavik::interpretByte(t, c);
    }
    // Host bytes, then the display brought up to date from the model.
    void show(std::string_view bytes) {
        feed(bytes);
        tavik::refreshView(t, true);
    }

    // What the terminal sent since the last take, and how many sends that took.
    std::string takeSent() {
        std::string s;
        s.swap(sent);
        sends = 0;
        return s;
    }

    // The model: characters of a row over `columns` cells, one cell's attribute.
    std::string modelRow(int row, int width = -1) const {
        if (width < 0) width = t.config.columns;
        std::string s;
        for (int c = 0; c < width; ++c) s += static_cast<char>(*t.screen.cell(row, c));
        return s;
    }
    uint8_t modelAttr(int row, int col) const { return t.screen.cell(row, col)[1]; }

    // The display: one row of the text memory the adapter shows.
    std::string screenRow(int row) const { return e2e::displayedRow(machine, row); }
    uint8_t screenAttr(int row, int col) const { return e2e::displayedAttr(machine, row, col); }
    // The whole display as lines without trailing spaces (for failure messages).
    std::string screenText() const {
        std::string s;
        for (int r = 0; r < machine.video.modeInfo().rows; ++r) {
            std::string line = screenRow(r);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            s += line + "\n";
        }
        return s;
    }

    pc::Machine machine;
    tavik::Tavik t;
    std::string dir;  // the configuration directory (removed afterwards)
    std::string sent;
    int sends = 0;

private:
    static Terminal*& current() {
        static Terminal* term = nullptr;
        return term;
    }
    static int capture(tavik::Tavik&, const uint8_t* bytes, int n) {
        if (Terminal* term = current()) {
            term->sent.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
            ++term->sends;
        }
        return n;
    }
};

// Trailing spaces removed.
inline std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace e2e
