// The PC's two parallel printer ports, LPT1 and LPT2, with the three BIOS printer
// services (print character, initialise, read status). Each port is mapped to one of:
//   - nothing: the printer is not ready and every byte is lost (the default);
//   - a device or file path: the bytes are written to it (a file is appended to);
//   - "exec:COMMAND": a shell command started on first use that reads the printed bytes
//     on its standard input (for example exec:lpr); its pipe stays open until close().
//     A command that ends is not ready; it is started again by a print a second later.
// The mapping of port n comes from TAVIK_LPT1 / TAVIK_LPT2 unless map() sets it.
// Nothing here ever blocks for long: a printer that does not take a byte within the
// time-out answers with the time-out bit, as a real BIOS does, and keeps answering so
// (status included) until it can take a byte again, so that a stuck printer costs one
// time-out and not one per byte.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace pc {

// Status byte bits returned by the printer services.
inline constexpr uint8_t kPrinterTimeout = 0x01;
inline constexpr uint8_t kPrinterIoError = 0x08;
inline constexpr uint8_t kPrinterSelected = 0x10;
inline constexpr uint8_t kPrinterOutOfPaper = 0x20;
inline constexpr uint8_t kPrinterAcknowledge = 0x40;
inline constexpr uint8_t kPrinterNotBusy = 0x80;

inline constexpr int kPrinterPorts = 2;

class PrinterPorts {
  public:
    PrinterPorts();  // takes the mappings from TAVIK_LPT1 and TAVIK_LPT2
    ~PrinterPorts();
    PrinterPorts(const PrinterPorts&) = delete;
    PrinterPorts& operator=(const PrinterPorts&) = delete;

    // Maps port 0 (LPT1) or 1 (LPT2): "" nothing, "exec:COMMAND", or a path. An open
    // device or running command of that port is closed first.
    void map(int port, const std::string& mapping);
    const std::string& mapping(int port) const;

    // The BIOS services; each returns the status byte. A port number outside 0..1 answers
    // like an unmapped port.
    uint8_t printCharacter(int port, uint8_t ch);
    uint8_t initialise(int port);
    uint8_t status(int port);

    // Closes every open device and ends every command (its input reaches end of file and
    // it is waited for, briefly). A later print opens or starts it again.
    void close();
    void close(int port);

    // How long a print waits for the printer to take a byte before reporting time-out.
    void setTimeoutMs(int timeout_ms) { timeout_ms_ = timeout_ms; }

    // For harnesses: the printer of `port` is always ready and appends what it is given
    // to `into`, opening nothing; null gives the port back to its mapping.
    void captureInto(int port, std::string* into) {
        if (port >= 0 && port < kPrinterPorts) ports_[static_cast<size_t>(port)].capture = into;
    }

  private:
    struct Port {
        std::string mapping;
        int fd = -1;
        pid_t child = -1;
        // A command that ended is started again on a later print, but not before this
        // time, so that one that cannot run is not started again for every byte.
        std::chrono::steady_clock::time_point restartAt{};
        bool timedOut =
            false;  // the last print timed out and the printer has not taken a byte since
        std::string* capture = nullptr;  // captureInto
    };
    bool open(Port& p);
    void closePort(Port& p);
    void readerGone(Port& p);
    uint8_t readyStatus(Port& p);

    std::array<Port, kPrinterPorts> ports_;
    int timeout_ms_ = 1000;
};

}  // namespace pc
