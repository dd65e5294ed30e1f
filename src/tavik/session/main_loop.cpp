// The session main loop: one polling loop paced by the tick timers, and the shutdown.
#include "tavik/session/main_loop.h"

#include <time.h>

#include <algorithm>

#include "pc/machine.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/link/link.h"
#include "tavik/link/serial_services.h"
#include "tavik/print/print.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/status_line.h"
#include "tavik/screen/video.h"
#include "tavik/session/command_keys.h"
#include "tavik/tavik.h"
#include "tavik/transfer/transfer.h"

namespace tavik {

namespace {

// Timer slots of the loop.
constexpr int kSlotKeyboard = 2;
constexpr int kSlotStatus = 3;
constexpr int kSlotSaver = 6;
constexpr int kSlotRefresh = 8;
constexpr int kSlotCursorBlink = 9;
constexpr int kSlotCharBlink = 10;

bool expired(Tavik& t, int slot) {
    return timer_read(t, slot) <= 0;
}

// The moment a timer slot expires, on the clock's elapsed_ns() scale.
uint64_t expiry_ns(Tavik& t, int slot) {
    const long left = timer_read(t, slot);
    return pc::Clock::tickStart_ns(t.pc.clock.ticks() + static_cast<uint64_t>(left > 0 ? left : 0));
}

// The next change of the second shown by the status line's time of day, a little after it.
uint64_t nextWallSecond_ns(Tavik& t) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    constexpr uint64_t kMargin_ns = 2000000;
    return t.pc.clock.elapsed_ns() + (1000000000ull - static_cast<uint64_t>(ts.tv_nsec)) +
           kMargin_ns;
}

// How long the loop may sleep when nothing arrives: until the next thing it shows or does
// on its own falls due. Keys and received bytes wake it sooner.
uint64_t nextDeadline_ns(Tavik& t) {
    // The status line: soon after something changed (the indicators may show it), else
    // when its clock shows the next second.
    uint64_t due = expiry_ns(t, kSlotStatus);
    if (!t.session.changedSinceIndicators) due = std::max(due, nextWallSecond_ns(t));
    if (t.video.displayMode == kModeGraphics && !t.session.viewHeld) {
        if (t.config.cursorBlink == 1) due = std::min(due, expiry_ns(t, kSlotCursorBlink));
        if (t.video.blinkSeen) due = std::min(due, expiry_ns(t, kSlotCharBlink));
    }
    if (!t.session.viewHeld) due = std::min(due, expiry_ns(t, kSlotSaver));
    return due;
}

// Keys and Ctrl-Break are handled on the pass that sees them; the keyboard slot only keeps
// the polling of a locked keyboard at its pace.
bool keyboardDue(Tavik& t) {
    return expired(t, kSlotKeyboard) || t.pc.keyboard.ctrlBreakPending() ||
           (t.pc.keyboard.hasKey() && !t.session.keyboardLocked);
}

void wakeView(Tavik& t) {
    if (t.session.viewHeld) {
        t.session.viewHeld = false;
        refreshView(t, true);
    }
}

void keyboardPass(Tavik& t) {
    if (xck_break_seen(t)) {
        timer_set(t, kSlotSaver, kScreenSaver_ticks);
        wakeView(t);
        t.pc.keyboard.clear();
        sendBreak(t);
    }
    if (!t.session.keyboardLocked && t.pc.keyboard.hasKey()) {
        if (t.session.viewHeld) {
            // The key that wakes the screen is not used.
            wakeView(t);
            timer_set(t, kSlotKeyboard, 2);
            pc::KeyPair discarded;
            t.pc.keyboard.read(discarded);
        }
        t.session.changedSinceIndicators = true;
        while (t.pc.keyboard.hasKey() && !t.session.keyboardLocked) {
            if (dispatchKey(t) == 0) break;
            if (t.config.keyClick) keyClickSound(t);
            if (t.session.exitRequested) break;
        }
        refreshView(t, false);
        timer_set(t, kSlotSaver, kScreenSaver_ticks);
        timer_set(t, kSlotKeyboard, 1);
    } else {
        timer_set(t, kSlotKeyboard, 2);
    }
}

int receivePass(Tavik& t) {
    int n = 0;
    if (t.config.commPort >= 0 && t.config.commPort <= 3) {
        int32_t waiting = port_rx_count(t, t.config.commPort);
        if (waiting <= 0) return 0;
        n = waiting > kReceiveChunk ? kReceiveChunk : static_cast<int>(waiting);
        if (port_read(t, t.config.commPort, t.link.receive.data(), n) != 0) {
            t.session.flag(2, 0x02);
            n = 0;
        }
    } else if (t.config.commPort == 4 && t.link.netReceive) {
        n = t.link.netReceive(t, t.link.receive.data(), kReceiveChunk);
    }
    return n;
}

void idleDisplayPass(Tavik& t) {
    refreshView(t, false);
    if (t.video.displayMode == kModeGraphics && !t.session.viewHeld) {
        if (t.config.cursorBlink == 1) {
            if (expired(t, kSlotCursorBlink)) {
                if (!t.session.refreshPlacesCursor) {
                    updateCursor(t);
                    t.session.refreshPlacesCursor = true;
                } else {
                    hideCursor(t);
                    t.session.refreshPlacesCursor = false;
                }
                timer_set(t, kSlotCursorBlink, 6);
            }
        } else {
            t.session.refreshPlacesCursor = false;
            updateCursor(t);
        }
        if (expired(t, kSlotCharBlink) && t.video.blinkSeen) {
            if (t.session.blinkPhase == 1) {
                setPalette(t, 2);
                t.session.blinkPhase = 0;
                timer_set(t, kSlotCharBlink, 4);
            } else {
                setPalette(t, 0);
                t.session.blinkPhase = 1;
                timer_set(t, kSlotCharBlink, 9);
            }
        }
    } else if (!t.session.viewHeld) {
        updateCursor(t);
    }
}

void screenSaverPass(Tavik& t) {
    if (!expired(t, kSlotSaver)) return;
    if (!t.session.viewHeld) {
        clearDisplay(t, 0x0F);
        int16_t labels = t.config.labels;
        t.config.labels = 0;
        drawLabels(t);
        t.config.labels = labels;
        t.pc.video.setCursorPosition(24, 39);
        hideCursor(t);
    }
    t.session.viewHeld = true;
}

}  // namespace

int mainLoopPass(Tavik& t) {
    // 1. Status line.
    if (expired(t, kSlotStatus)) {
        drawIndicators(t);
        serviceLine(t);
        t.session.changedSinceIndicators = false;
        timer_set(t, kSlotStatus, 3);
    }
    // 2. Keyboard and Ctrl-Break.
    if (keyboardDue(t)) keyboardPass(t);
    if (t.session.exitRequested) return 0;
    // 3. The network idle message while no connection is open.
    if (t.config.commPort == 4 && !t.session.netConnected && t.session.kernelAvailable &&
        t.link.netIdle) {
        t.link.netIdle(t);
        hideCursor(t);
        t.pc.video.setCursorPosition(40, 31);
    }

    // 4-5. Received bytes.
    int n = receivePass(t);
    if (n > 0) {
        hideCursor(t);
        timer_set(t, kSlotCursorBlink, 0);
        t.session.refreshPlacesCursor = false;
        wakeView(t);
        const size_t shown = zmodemAutoStart(t, t.link.receive.data(), static_cast<size_t>(n));
        if (shown > 0) interpretBlock(t, t.link.receive.data(), shown);
        followHostScreen(t);
        t.session.changedSinceIndicators = true;
        timer_set(t, kSlotSaver, kScreenSaver_ticks);
    } else {
        // 6. Nothing arrived: the display catches up.
        idleDisplayPass(t);
    }
    // 7. Periodic refresh.
    if (expired(t, kSlotRefresh) && !t.session.viewHeld) {
        refreshView(t, false);
        timer_set(t, kSlotRefresh, t.video.refreshInterval);
    }
    // 8. Screen saver.
    screenSaverPass(t);
    return n;
}

void displayCatchUp(Tavik& t) { idleDisplayPass(t); }

void runMainLoop(Tavik& t) {
    while (!t.session.exitRequested) {
        int n = mainLoopPass(t);
        if (t.session.exitRequested) break;
        if (n > 0)
            t.pc.clock.service();  // busy: descriptors and presenters once a tick
        else
            t.pc.clock.idleUntil(nextDeadline_ns(t));  // until a descriptor or something due
    }
}

int shutdown(Tavik& t, const std::function<void()>& releaseDisplay) {
    // 1. The network connection.
    if (t.session.netConnected && t.link.netClose) t.link.netClose(t);
    // 2. Back from the graphics view or real 132 columns to colour text.
    if (t.video.displayMode == kModeGraphics || t.video.displayMode == kModeWide) {
        t.video.displayMode = kModeCga;
        if (!t.pc.video.setMode(4)) t.session.flag(4, 0x01);
        if (!t.pc.video.setMode(3)) t.session.flag(4, 0x02);
        setupVideo(t, false);
    }
    // 3. The display and the model cleared.
    uint8_t attr = defaultAttr(t);
    clearDisplay(t, attr);
    clearScreen(t, attr);
    // 4. Timers, links, the port, the engine, the printer file.
    for (int slot = 0; slot <= 7; ++slot)
        if (timer_free(t, slot) != 0) t.session.flag(3, 0x10);
    if (xck_unlink(t) < 0) t.session.flag(6, 0x02);
    if (t.link.openPort >= 0 && t.link.openPort <= 3) {
        if (port_close(t, t.link.openPort) != 0) t.session.flag(2, 0x08);
        t.link.openPort = -1;
    }
    comm_release(t);
    closePrinterFile(t);
    // 5. The console as it was.
    pc::Dos& dos = t.pc.dos;
    dos.setColour(static_cast<uint8_t>(t.session.consoleColour));
    clearDisplay(t, static_cast<uint8_t>(t.session.consoleColour));
    t.screen.allocated = false;
    if (releaseDisplay) releaseDisplay();
    dos.clear();
    dos.setCursorShape(6, 7);
    // 6. The diagnostic report.
    if (t.options.diagnostics) {
        for (size_t i = 0; i < t.session.diag.size(); ++i)
            if (t.session.diag[i] != 0)
                dos.printf("Diagnostic notice: register[%d] was set to %x\n", static_cast<int>(i),
                           t.session.diag[i]);
        dos.write("Done.\n\n");
    }
    return 0;
}

}  // namespace tavik
