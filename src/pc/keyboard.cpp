/*
 * Keeps the keys in a ring: head_ marks the oldest pair, and a new one goes count_ slots further
 * on, wrapping at kCapacity.
 */
#include "pc/keyboard.h"

namespace pc {

bool Keyboard::push(uint8_t ascii, uint8_t scan) {
    if (count_ >= kCapacity) return false;
    queue_[(head_ + count_) % kCapacity] = KeyPair{ascii, scan};
    ++count_;
    return true;
}

bool Keyboard::peek(KeyPair& out) const {
    if (count_ == 0) return false;
    out = queue_[head_];
    return true;
}

bool Keyboard::read(KeyPair& out) {
    if (count_ == 0) return false;
    out = queue_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return true;
}

}  // namespace pc
