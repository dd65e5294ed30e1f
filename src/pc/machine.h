// The virtual PC: the hardware and BIOS/DOS services the terminal is written against,
// backed by Linux. The system and the kits call into it; presenters read it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/printer.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

class Machine {
  public:
    explicit Machine(TimeMode mode = Clock::modeFromEnvironment());
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Clock clock;            // 18.2 ticks a second, real or virtual time, the idle hook
    Keyboard keyboard;      // BIOS enhanced keyboard queue and the Ctrl-Break flag
    Speaker speaker;        // timer channel 2 and port 0x61, with a log of tones
    VideoAdapter video;     // text and planar memory, registers, palette, cursor
    PrinterPorts printers;  // LPT1 and LPT2
    Dos dos;                // environment, directories, console, Ctrl-C

    // I/O ports: 0x42, 0x43, 0x61 go to the speaker, the rest to the video adapter
    // (whatever it does not serve reads 0xFF and ignores writes).
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);

    // BIOS service 10h: waits (through the idle hook) for a key and reads it.
    KeyPair waitKey();

    // Exit hooks: run once each, last added first, on every way out: a normal return of
    // main (`runExitHooks`), exit(), and SIGTERM, SIGHUP or (before a Ctrl-C handler is
    // installed) SIGINT once `installSignalHandlers` has been called.
    int addExitHook(std::function<void()> hook);
    void removeExitHook(int id);
    void runExitHooks();

    // The program entry calls this once. The signals are noted by the handler and acted
    // on at the next idle or service of the clock: SIGINT goes to the DOS Ctrl-C handler
    // when one is installed; otherwise the exit hooks run and the program ends with
    // 128 + the signal number.
    void installSignalHandlers();

    // Checked by the clock's idle and service (called from the idle callbacks).
    void handlePendingSignals();

  private:
    struct ExitHook {
        int id;
        std::function<void()> fn;
    };
    std::vector<ExitHook> exitHooks_;
    int nextHookId_ = 1;
    int signalWatch_ = 0;
};

}  // namespace pc
