// The setup screens on a virtual PC in virtual time: the start-up key tables, the
// factory settings, an 80 x 25 colour text display and the tick timers. Keys are queued
// up front; a watchdog on the idle hook fails the test and sends a rescue key when the
// code under test waits for a key that the script does not have.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tavik/keys/keys_fixture.h"
#include "tavik/setup/edit_field.h"

namespace tavik::test {

// A key as the BIOS gives it.
inline pc::KeyPair chr(char c) {
    return {static_cast<uint8_t>(c), 0};
}
inline pc::KeyPair ext(uint8_t scan) {
    return {0, scan};
}
inline pc::KeyPair grey(uint8_t scan) {
    return {0xE0, scan};
}
inline const pc::KeyPair kEnter{13, 0x1C};
inline const pc::KeyPair kEsc{27, 0x01};
inline const pc::KeyPair kTab{9, 0x0F};
inline const pc::KeyPair kBackspace{8, 0x0E};

struct SetupFixture : KeysFixture {
    static constexpr int kIdleLimit = 5000;  // idles without a key before the watchdog acts

    explicit SetupFixture(pc::KeyPair rescue = ext(kScanAlt1)) : rescue_(rescue) {
        watchdog_ = machine.clock.addIdleCallback([this] {
            if (machine.keyboard.hasKey()) {
                idles_ = 0;
                return;
            }
            if (++idles_ < kIdleLimit) return;
            idles_ = 0;
            ADD_FAILURE() << "the screen waited for a key the script does not have";
            machine.keyboard.push(rescue_);
        });
    }
    ~SetupFixture() { machine.clock.removeIdleCallback(watchdog_); }

    void keys(std::initializer_list<pc::KeyPair> ks) {
        for (const pc::KeyPair& k : ks) ASSERT_TRUE(machine.keyboard.push(k)) << "key queue full";
    }
    void type(const std::string& s) {
        for (char c : s) ASSERT_TRUE(machine.keyboard.push(chr(c))) << "key queue full";
    }

    // Tones of one frequency in the speaker's log.
    int tones(int frequency_hz) const {
        int n = 0;
        for (int d : toneDivisors()) n += d == divisorOf(frequency_hz);
        return n;
    }
    int warnings() const { return tones(660); }
    int errorBeeps() const { return tones(880); }

    // A run of attributes on the colour text screen.
    std::string attrs(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(screenAttr(row, col + i)));
        return s;
    }

  private:
    pc::KeyPair rescue_;
    int watchdog_ = 0;
    int idles_ = 0;
};

}  // namespace tavik::test
