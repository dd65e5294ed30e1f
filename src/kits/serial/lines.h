// The back ends of the serial kit: one per kind of line. Internal to the kit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kits/serial/serial.h"

namespace kits::serial {

class Line {
  public:
    virtual ~Line() = default;

    // Connects (opens the device, starts the program, connects the socket). false on
    // failure, with the reason in `error`.
    virtual bool start() = 0;
    // Disconnects; the line may be started again.
    virtual void stop() = 0;
    virtual bool running() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Non-blocking transfer: bytes moved, 0 when nothing can move now, -1 when the line
    // has ended (end of file, hang-up, error).
    virtual ssize_t readSome(uint8_t* buf, size_t n);
    virtual ssize_t writeSome(const uint8_t* buf, size_t n);

    // Line settings; a back end without the hardware records them only.
    virtual bool setLine(uint32_t bps, int parity, int dataBits) {
        (void)bps, (void)parity;
        dataBits_ = dataBits;
        return true;
    }
    virtual bool setRtsCts(bool on) {
        (void)on;
        return true;
    }
    virtual void setDtr(bool on) { (void)on; }
    virtual void setRts(bool on) { (void)on; }
    virtual void setBreak(bool on) { (void)on; }
    virtual bool dsr() const { return running(); }
    virtual bool carrier() const { return running(); }
    // The host's terminal on a line that has one (a pseudo-terminal): the erase character
    // of its line editing and its window size. Kept for the next start as well.
    virtual void setHostTerminal(uint8_t erase, int rows, int cols) {
        (void)erase, (void)rows, (void)cols;
    }

    // Lines without a UART keep 7-bit data in software: bit 7 is cleared both ways.
    virtual bool masksSevenBits() const { return true; }
    int dataBits() const { return dataBits_; }

    std::string error;

  protected:
    int fd_ = -1;
    int dataBits_ = 8;
};

// A real serial device through termios.
std::unique_ptr<Line> makeDeviceLine(const std::string& path);
// A program on a pseudo-terminal as the host.
std::unique_ptr<Line> makeExecLine(const std::string& command);
// A raw TCP stream to host:port.
std::unique_ptr<Line> makeTcpLine(const std::string& hostPort);

// Presence without opening for use: a default /dev/ttyS<n> answers only when a real UART
// is there; a named device must open as a terminal.
bool devicePresent(const std::string& path, bool requireUart);
bool splitHostPort(const std::string& hostPort, std::string& host, std::string& port);

}  // namespace kits::serial
