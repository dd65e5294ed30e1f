// The serial kit: the interrupt-driven serial engine of a PC communications library, over
// Linux. Ports 0..3 are COM1..COM4; each is one kind of line, chosen by the machine
// setting TAVIK_COM1..TAVIK_COM4:
//   a device path        a real serial device through termios (default /dev/ttyS0..3,
//                        present only when a real UART answers there);
//   exec:COMMAND         COMMAND run by /bin/sh -c on a pseudo-terminal as the host at
//                        the far end (TERM=615cmt-102k, 80 x 24); dropping DTR hangs it up;
//   tcp:HOST:PORT        a raw TCP stream (a serial device server);
//   modem:[BOOKFILE]     a virtual Hayes modem that dials hosts on the Internet (modem.h);
//   none                 no port.
// The engine keeps its own receive buffer and the twelve tick timers. Reading from the
// lines happens in the clock's idle hook and in port_rx_count/port_read; nothing blocks.
//
// Results follow the library: 0 success, negative failure, unless a call says otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pc {
class Machine;
}

namespace kits::serial {

constexpr int kPorts = 4;
constexpr int kTimers = 12;
constexpr size_t kRxBufferBytes = 65536;
constexpr size_t kTxBufferBytes = 16384;
constexpr size_t kFlowHigh = 12288;  // DC3 once more than this waits
constexpr size_t kFlowLow = 4096;    // DC1 once it drains to this
// The least high mark on a line to a program on a pseudo-terminal, which the kernel holds
// by itself while we do not read: three quarters of the buffer (see port_flow_on).
constexpr size_t kPtyFlowHigh = kRxBufferBytes / 4 * 3;
constexpr uint8_t kDC1 = 0x11;
constexpr uint8_t kDC3 = 0x13;

// Speed codes of port_set_line: 0..7 are the PC BIOS serial codes, 8..11 the fast ones.
constexpr std::array<uint32_t, 12> kSpeedCodeBps = {110,  150,  300,   600,   1200,  2400,
                                                    4800, 9600, 19200, 38400, 57600, 115200};

enum class LineKind { None, Device, Exec, Tcp, Modem };

struct LineSetting {
    LineKind kind = LineKind::None;
    std::string target;          // device path, command, host:port, or the modem's setting
    bool defaultDevice = false;  // the /dev/ttyS<n> default, not named by the user
};

// Parses one TAVIK_COMn value ("" or unset gives the default device of the port).
LineSetting parseLineSetting(int port, const char* value);
// What is wrong with a TAVIK_COMn value, or "" when it is well formed (a well-formed line
// may still fail to open).
std::string lineSettingProblem(const char* value);

class Line;  // one back end (serial.cpp)

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Engine and links.
    int comm_init(pc::Machine& machine, int buffers);  // < 0: no engine or buffers
    int comm_release();
    int xct_link();  // link count: 1 linked now, > 1 already linked, < 1 failed
    int xck_link();
    int xct_unlink();  // < 0 failed
    int xck_unlink();
    int xck_break_seen();  // non-zero once after Ctrl-Break
    bool initialised() const { return machine_ != nullptr; }

    // Tick timers, slots 0..11.
    int timer_alloc(int slot);            // 1 when the slot was free
    int timer_free(int slot);             // 0 freed
    int timer_set(int slot, long ticks);  // < 0 failed; 0 ticks is expired at once
    long timer_read(int slot);            // ticks left; 0 expired
    int timer_pause(long ticks);          // 0 after the ticks passed

    // Ports 0..3.
    int port_check(int port);             // 0 present
    int port_open(int port, int rtsCts);  // 0 open, -1 failed
    // port_open for a port that may be open already: an open line that is still connected
    // stays so (a program on an exec: line keeps running, a TCP stream stays up, a device
    // is not closed, so DTR does not drop), with its received bytes; only the handshake is
    // set anew. A closed or ended line is opened as port_open does.
    int port_reopen(int port, int rtsCts);
    int port_set_line(int port, int speedCode, int parity, int data, int stop);
    int port_set_dtr(int port, int on);
    int port_set_rts(int port, int on);
    int port_flow_on(int port, int mode, int low = int(kFlowLow), int high = int(kFlowHigh));
    int port_flow_off(int port, int mode);  // 1, 2 or 3 (both)
    int32_t port_rx_count(int port);
    int port_read(int port, uint8_t* buffer, int& count);  // count in/out; -1 error
    int port_send_byte(int port, uint8_t byte);  // port_queue of one byte: 0 queued, -1 refused
    int port_break(int port, int on);
    int port_dsr(int port);  // -1 when DSR is on, else 0
    int port_close(int port);
    int port_set_base(int port, uint16_t ioBase);
    int port_define(uint16_t ioBase, int card, int irq, int port, int reserved);

    // Beyond the library's table, for the status line and transfers.
    int port_carrier(int port);  // 1 carrier detect on, 0 off, -1 not open
    // Queues the bytes without waiting; -1 (nothing queued) when the line is down or the
    // transmit buffer has no room for all of them. The terminal's own sends (keys,
    // replies) go this way, through port_send_byte.
    int port_queue(int port, const uint8_t* bytes, size_t n);
    // Queues all the bytes, waiting for room as needed (reading the line meanwhile) up to
    // sendTimeout_ms; for bulk senders such as file transfers. -1 time-out.
    int port_send(int port, const uint8_t* bytes, size_t n);
    int port_flush_tx(int port);  // waits until queued bytes went out; -1 time-out
    // Why the line last failed to start or ended ("" when it did not), for the user.
    const std::string& port_error(int port) const;
    // Why the last port_check found no port.
    const std::string& port_check_error() const { return checkError_; }
    // The host's terminal on an exec: line: erase character and window size.
    int port_set_host_terminal(int port, uint8_t erase, int rows, int cols);
    bool port_is_open(int port) const;
    LineKind port_kind(int port) const;

    // Machine settings: the line of each port (read from TAVIK_COMn by comm_init); a test
    // may set one directly before opening the port.
    void setLineSetting(int port, LineSetting setting);
    const LineSetting& lineSetting(int port) const;

    // How long port_send and port_flush_tx may wait for the line before they time out.
    int sendTimeout_ms = 5000;

  private:
    struct Timer {
        bool allocated = false;
        uint64_t deadline_tick = 0;
    };
    struct PortState;

    bool validPort(int port) const { return port >= 0 && port < kPorts; }
    void pumpAll();  // the idle hook: read every open line into its buffer
    void stopLines();  // the exit hook: every line stopped, its program ended
    void pump(int port);
    void applyFlow(int port);
    void updateWatch(int port);
    bool flushSome(int port);

    pc::Machine* machine_ = nullptr;
    int idleId_ = 0;
    int exitHookId_ = 0;
    std::string checkError_;
    int xctLinks_ = 0;
    int xckLinks_ = 0;
    std::array<Timer, kTimers> timers_{};
    std::array<std::unique_ptr<PortState>, kPorts> ports_;
    std::array<LineSetting, kPorts> settings_;
    std::array<bool, kPorts> settingOverridden_{};
};

}  // namespace kits::serial
