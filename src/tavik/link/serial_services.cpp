/*
 * Sets up the link by passing calls on to the engine in t.link.serial. bringUpLink stops at the
 * first failing step, so the timer slots are armed after the engine and both link calls have
 * succeeded.
 */
#include "tavik/link/serial_services.h"

#include "pc/machine.h"

namespace tavik {

int comm_init(Tavik& t, int buffers) {
    return t.link.serial.comm_init(t.pc, buffers);
}

int comm_release(Tavik& t) {
    return t.link.serial.comm_release();
}

void armStartTimers(Tavik& t) {
    // Start ticks by slot; slot 11 is allocated only.
    static constexpr long kStartTicks[kits::serial::kTimers] = {9, 9, 18, 1, 1, 1,
                                                                1, 1, 1,  6, 9, -1};
    for (int slot = 0; slot < kits::serial::kTimers; ++slot)
        if (timer_alloc(t, slot) != 1) t.session.flag(3, 0x02);
    // Slot 11's start value of -1 is skipped without a timer_set, so it sets no flag.
    for (int slot = 0; slot < kits::serial::kTimers; ++slot)
        if (kStartTicks[slot] >= 0 && timer_set(t, slot, kStartTicks[slot]) < 0)
            t.session.flag(3, 0x08);
}

int bringUpLink(Tavik& t) {
    if (comm_init(t, 16) < 0) return -1;
    if (xct_link(t) != 1 || xck_link(t) != 1) return -1;
    armStartTimers(t);
    return 0;
}

}  // namespace tavik
