// The serial and timer services as the system calls them: each takes the run context and
// forwards to the serial kit's engine in `t.link.serial`, recording nothing itself.
#pragma once

#include <cstdint>

#include "tavik/tavik.h"

namespace tavik {

inline kits::serial::Engine& serialEngine(Tavik& t) {
    return t.link.serial;
}

int comm_init(Tavik& t, int buffers);
int comm_release(Tavik& t);
// The twelve timer slots allocated and given their start values (slots 0 and 1: 9 ticks,
// 2: 18, 3 to 8: 1, 9: 6, 10: 9; 11 is armed by the network connection when it needs it).
// A slot that was not free or could not be set is noted in diagnostic register 3.
void armStartTimers(Tavik& t);
// comm_init, xct_link, xck_link and armStartTimers, as start-up does them. For tests and
// tools that need a working link without the start-up; 0 or -1.
int bringUpLink(Tavik& t);
inline int xct_link(Tavik& t) {
    return t.link.serial.xct_link();
}
inline int xck_link(Tavik& t) {
    return t.link.serial.xck_link();
}
inline int xct_unlink(Tavik& t) {
    return t.link.serial.xct_unlink();
}
inline int xck_unlink(Tavik& t) {
    return t.link.serial.xck_unlink();
}
inline int xck_break_seen(Tavik& t) {
    return t.link.serial.xck_break_seen();
}
inline int timer_alloc(Tavik& t, int slot) {
    return t.link.serial.timer_alloc(slot);
}
inline int timer_free(Tavik& t, int slot) {
    return t.link.serial.timer_free(slot);
}
inline int timer_set(Tavik& t, int slot, long ticks) {
    return t.link.serial.timer_set(slot, ticks);
}
inline long timer_read(Tavik& t, int slot) {
    return t.link.serial.timer_read(slot);
}
inline int timer_pause(Tavik& t, long ticks) {
    return t.link.serial.timer_pause(ticks);
}
inline int port_check(Tavik& t, int port) {
    return t.link.serial.port_check(port);
}
inline int port_open(Tavik& t, int port, int rtsCts) {
    return t.link.serial.port_open(port, rtsCts);
}
inline int port_reopen(Tavik& t, int port, int rtsCts) {
    return t.link.serial.port_reopen(port, rtsCts);
}
inline int port_set_line(Tavik& t, int port, int speedCode, int parity, int data, int stop) {
    return t.link.serial.port_set_line(port, speedCode, parity, data, stop);
}
inline int port_set_dtr(Tavik& t, int port, int on) {
    return t.link.serial.port_set_dtr(port, on);
}
inline int port_set_rts(Tavik& t, int port, int on) {
    return t.link.serial.port_set_rts(port, on);
}
inline int port_flow_on(Tavik& t, int port, int mode, int low = 4096, int high = 12288) {
    return t.link.serial.port_flow_on(port, mode, low, high);
}
inline int port_flow_off(Tavik& t, int port, int mode) {
    return t.link.serial.port_flow_off(port, mode);
}
inline int32_t port_rx_count(Tavik& t, int port) {
    return t.link.serial.port_rx_count(port);
}
inline int port_read(Tavik& t, int port, uint8_t* buffer, int& count) {
    return t.link.serial.port_read(port, buffer, count);
}
inline int port_send_byte(Tavik& t, int port, uint8_t b) {
    return t.link.serial.port_send_byte(port, b);
}
inline int port_break(Tavik& t, int port, int on) {
    return t.link.serial.port_break(port, on);
}
inline int port_dsr(Tavik& t, int port) {
    return t.link.serial.port_dsr(port);
}
inline int port_carrier(Tavik& t, int port) {
    return t.link.serial.port_carrier(port);
}
inline int port_close(Tavik& t, int port) {
    return t.link.serial.port_close(port);
}
inline int port_set_base(Tavik& t, int port, uint16_t base) {
    return t.link.serial.port_set_base(port, base);
}
inline int port_define(Tavik& t, uint16_t base, int card, int irq, int port, int reserved) {
    return t.link.serial.port_define(base, card, irq, port, reserved);
}

}  // namespace tavik
