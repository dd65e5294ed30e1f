// The BIOS enhanced keyboard: a queue of (ASCII, scan code) pairs with read and peek
// (services 10h and 11h), the shift flags, and the Ctrl-Break flag that the BIOS sets
// when Ctrl-Break is pressed (the key itself never enters the queue).
//
// Presenters push the pairs an IBM enhanced keyboard BIOS would return; tests push pairs
// directly. A full queue drops the new key, as the BIOS does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

struct KeyPair {
    uint8_t ascii = 0;  // character code; 0 or 0xE0 for keys without one
    uint8_t scan = 0;   // BIOS scan code
};

class Keyboard {
  public:
    static constexpr size_t kCapacity = 64;

    // Queues one key; false when the queue is full and the key was dropped.
    bool push(uint8_t ascii, uint8_t scan);
    bool push(KeyPair k) { return push(k.ascii, k.scan); }

    bool hasKey() const { return count_ > 0; }
    size_t size() const { return count_; }
    bool peek(KeyPair& out) const;  // service 11h: the next key, left in the queue
    bool read(KeyPair& out);        // service 10h without the wait: false when empty
    void clear() { head_ = count_ = 0; }

    // Ctrl-Break: set by the presenter (or a test), taken once by whoever polls it.
    void pressCtrlBreak() { ctrlBreak_ = true; }
    bool ctrlBreakPending() const { return ctrlBreak_; }
    bool takeCtrlBreak() {
        bool was = ctrlBreak_;
        ctrlBreak_ = false;
        return was;
    }

    // BIOS shift flags (0040:0017): 0x01 right Shift, 0x02 left Shift, 0x04 Ctrl, 0x08 Alt,
    // 0x10 Scroll Lock, 0x20 Num Lock, 0x40 Caps Lock, 0x80 Insert. Kept by the presenter.
    uint8_t shiftFlags = 0;

  private:
    KeyPair queue_[kCapacity];
    size_t head_ = 0;
    size_t count_ = 0;
    bool ctrlBreak_ = false;
};

}  // namespace pc
