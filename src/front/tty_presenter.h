// The user's own xterm-compatible terminal as the display: the alternate screen in raw
// mode, text memory in code page 437 glyphs (UTF-8) with the 16 PC colours and blink,
// only the cells that changed written each frame, in one write (rows that scrolled are
// moved by the terminal with scroll margins, so a scroll costs only the new rows); the
// terminal cursor where the adapter's is. Frames are written without waiting for the
// terminal: what it cannot take yet is sent as it takes it, and no new frame is drawn
// before then (the next one shows the screen as it is by then), so that a slow terminal
// never holds up the host's bytes. Keys are decoded from the terminal's sequences (tty_keys.h);
// a burst (a paste) waits in the presenter while the BIOS keyboard queue is full, and
// reading stops while that backlog is long, so the terminal itself holds the rest.
// The terminal's own state comes back on every way out: the presenter's end, the
// machine's exit hooks (normal end, SIGTERM, SIGINT, SIGHUP), and a handler for SIGQUIT
// and the crash signals that restores and then lets the signal do what it does. A
// terminal too small for the screen shows its top left part; what size is needed is said
// on standard error when the terminal is given back.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "front/presenter.h"
#include "front/script_feeder.h"
#include "front/tty_keys.h"

namespace front {

// The SGR sequence ("\x1b[0;...m") for a PC attribute byte; underline adds the
// underline the graphics view draws whatever the attribute.
std::string sgrForAttr(uint8_t attr, bool monochrome, bool blinkEnabled, bool underline = false);

// Turns successive screens into the bytes that bring the terminal from what it shows
// (the painter's shadow) to the new screen.
class TtyPainter {
  public:
    // termRows/termCols: the terminal's size (cells beyond it are not drawn). force
    // repaints every cell.
    std::string paint(const TextScreen& screen, int termRows, int termCols, bool force);
    void invalidate() { shadow_.clear(); }

  private:
    // Scrolls the terminal where rows of the new screen are rows of the shadow moved up,
    // moving the shadow with them; marks the rows that must be written whole.
    void scrollLikeTheScreen(const TextScreen& screen, int rows, std::string& out,
                             std::vector<bool>& repaint);

    std::vector<TextCell> shadow_;
    int rows_ = 0, cols_ = 0;
    bool monochrome_ = false, blink_ = true;
    int termRows_ = 0, termCols_ = 0;
};

class TtyPresenter : public Presenter {
  public:
    // Keys decoded but not yet in the keyboard queue beyond which reading pauses.
    static constexpr size_t kMaxBacklog = 4096;

    // Null when outFd is not a terminal or its mode cannot be set. Keys come from inFd when
    // it is a terminal; otherwise it is read as a key script.
    static std::unique_ptr<TtyPresenter> create(pc::Machine& machine, int inFd, int outFd);
    // Keys only, from the terminal inFd (raw mode, decoded as above), showing nothing; for
    // the display "none". Null when inFd is not a terminal.
    static std::unique_ptr<TtyPresenter> createKeyReader(pc::Machine& machine, int inFd);
    ~TtyPresenter() override;

    DisplayKind kind() const override { return DisplayKind::Tty; }
    void frame() override;
    // Puts the terminal back as it was (idempotent).
    void restore();
    // Once, when the program ends: the size the screen needed, if the terminal was smaller.
    void tellSizeNeeded();

  private:
    TtyPresenter(pc::Machine& machine, int inFd, int outFd);
    bool start();
    bool takeTerminal();
    // The command interpreter on the user's terminal (tty_shell.cpp).
    int runShell(const std::string& shell, const std::string& dir);
    void readKeys();
    void queueKeys(const std::vector<KeyStroke>& keys);
    void deliverBacklog();
    void idle();
    void writeAll(const std::string& bytes);
    // A frame's bytes after what the terminal has not taken yet; sends what it takes now.
    void send(const std::string& bytes);
    void sendSome();
    // What the terminal has not taken yet, written out waiting (a little) for it.
    void sendRest();

    int in_, out_;
    bool keysFromTerminal_ = false;
    TtyKeyDecoder decoder_;
    std::chrono::steady_clock::time_point lastByte_{};
    std::unique_ptr<ScriptFeeder> script_;
    std::deque<KeyStroke> backlog_;
    bool inputGone_ = false;
    TtyPainter painter_;
    // The terminal opened again for writes that never wait (its own open file, so that the
    // shared one keeps its mode), -1 when that cannot be; what it has not taken yet, and
    // the watch for its room.
    int sendFd_ = -1;
    std::string unsent_;
    int sendWatch_ = 0;
    std::string lastCursor_;
    bool forceNext_ = true;
    // Frames of the idle hook not before nextFrame_: a tick after a large frame.
    bool lastFrameLarge_ = false;
    std::chrono::steady_clock::time_point nextFrame_{};
    int watchId_ = 0, idleId_ = 0, exitHook_ = 0;
    bool active_ = false;
    // The largest screen the terminal was too small for, and the terminal's size then.
    int needRows_ = 0, needCols_ = 0, shortRows_ = 0, shortCols_ = 0;
    bool sizeTold_ = false;
};

}  // namespace front
