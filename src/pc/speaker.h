// The PC speaker: timer channel 2 (ports 0x42 and 0x43) and the speaker gate of port
// 0x61. The presenter plays the current state; tests read the log of tones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class Clock;

struct Tone {
    uint32_t frequency_hz = 0;  // 1193182 / divisor (0 when the divisor is 0)
    uint16_t divisor = 0;       // the count programmed into channel 2
    uint64_t start_tick = 0;    // the tick when the speaker was switched on
    uint64_t length_ticks = 0;  // ticks until it was switched off (0: a click)
};

class Speaker {
  public:
    static constexpr size_t kLogLimit = 4096;  // the oldest tones are dropped beyond this

    void attachClock(Clock* clock) { clock_ = clock; }

    uint8_t portIn(uint16_t port) const;
    void portOut(uint16_t port, uint8_t value);

    // Sounding: the gate (bit 0) and the speaker data (bit 1) of port 0x61 are both set.
    bool sounding() const { return (port61_ & 3) == 3; }
    uint16_t divisor() const { return divisor_; }
    uint32_t frequency_hz() const;

    // A one-shot gate: the speaker switches itself off once the clock reaches `tick`
    // (any write of port 0x61 cancels it). `service` acts on it (and until then asks the
    // clock to wake in time); the machine calls it from every idle of the clock.
    void gateOffAt(uint64_t tick) { gateOffTick_ = tick; }
    void service();

    const std::vector<Tone>& log() const { return log_; }
    void clearLog() { log_.clear(); }

  private:
    void startTone();
    void endTone();

    Clock* clock_ = nullptr;
    uint8_t port61_ = 0;
    uint8_t control_ = 0;
    uint16_t divisor_ = 0;
    uint16_t latch_ = 0;
    bool lowNext_ = true;  // the next 0x42 write is the low byte
    bool open_ = false;    // a tone of the log is still sounding
    uint64_t gateOffTick_ = 0;  // 0: no timed gate
    std::vector<Tone> log_;
};

}  // namespace pc
