/*
 * Models the speaker as port registers and keeps a log of the tones they make. Bytes to 0x42 build
 * the divisor in the order the last control word set, and changes of the gate in 0x61 open and
 * close log entries. Without a clock, tones are logged at tick 0 and a timed gate does nothing.
 */
#include "pc/speaker.h"

#include "pc/clock.h"

namespace pc {

uint32_t Speaker::frequency_hz() const {
    // A divisor of 0 counts 65536 on the real timer.
    uint32_t d = divisor_ ? divisor_ : 65536u;
    return static_cast<uint32_t>(Clock::kTimerHz / d);
}

uint8_t Speaker::portIn(uint16_t port) const {
    switch (port) {
        case 0x61:
            return port61_;
        case 0x42:
            return static_cast<uint8_t>(divisor_ & 0xFF);
        default:
            return 0xFF;
    }
}

void Speaker::portOut(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x43:
            // Control word: channel in bits 6-7, access mode in bits 4-5. Only channel 2
            // (the speaker) is kept; lobyte/hibyte access restarts the byte order.
            if ((value >> 6) == 2) {
                control_ = value;
                lowNext_ = true;
            }
            break;
        case 0x42: {
            // Access 0 and 3 both take the two-byte path. There the low byte waits in latch_, so
            // divisor_ changes only when the pair is complete: 0xD3, then 0x05 gives 0x05D3
            // (1491).
            int access = (control_ >> 4) & 3;
            if (access == 1) {
                divisor_ = value;
            } else if (access == 2) {
                divisor_ = static_cast<uint16_t>(value << 8);
            } else if (lowNext_) {
                latch_ = value;
                lowNext_ = false;
            } else {
                divisor_ = static_cast<uint16_t>(latch_ | (value << 8));
                lowNext_ = true;
                if (sounding()) {  // a new pitch while sounding starts a new tone
                    endTone();
                    startTone();
                }
            }
            break;
        }
        case 0x61: {
            // Cleared on every write, so a timed gate must be set after the write that switches
            // the speaker on.
            gateOffTick_ = 0;
            bool was = sounding();
            port61_ = value;
            bool now = sounding();
            if (!was && now) startTone();
            if (was && !now) endTone();
            break;
        }
        default:
            break;
    }
}

void Speaker::service() {
    if (gateOffTick_ == 0 || !clock_) return;
    if (clock_->ticks() < gateOffTick_) {
        clock_->wakeBy(Clock::tickStart_ns(gateOffTick_));  // a long sleep ends in time
        return;
    }
    // Going through portOut closes the log entry and clears gateOffTick_, so this happens once.
    portOut(0x61, static_cast<uint8_t>(port61_ & ~3));
}

void Speaker::startTone() {
    // Half the limit, 2048 tones, goes at once, so the costly erase is rare.
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
    Tone t;
    t.divisor = divisor_;
    t.frequency_hz = divisor_ ? static_cast<uint32_t>(Clock::kTimerHz / divisor_) : 0;
    t.start_tick = clock_ ? clock_->ticks() : 0;
    log_.push_back(t);
    open_ = true;
}

void Speaker::endTone() {
    // clearLog can empty the log while a tone is open, and back() needs an entry.
    if (!open_ || log_.empty()) return;
    uint64_t now = clock_ ? clock_->ticks() : 0;
    Tone& t = log_.back();
    t.length_ticks = now > t.start_tick ? now - t.start_tick : 0;
    open_ = false;
}

}  // namespace pc
