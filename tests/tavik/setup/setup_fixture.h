// The setup screens on a virtual PC in virtual time. Keys come from a feeder on the idle
// hook: each time the program waits with an empty keyboard it types the next key of the
// script, and runs the script's checks at their place (the screen is at rest there, in a
// key wait). A script that runs out while the program still waits for a key fails the
// test and types a rescue key, so that no test hangs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/displayed_text.h"
#include "tavik/keys/keys_fixture.h"
#include "tavik/screen/screen_fixture.h"
#include "tavik/session/keyboard.h"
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
inline const pc::KeyPair kAlt1 = ext(kScanAlt1);
inline const pc::KeyPair kAlt2 = ext(kScanAlt2);
inline pc::KeyPair fkey(int n) {
    return ext(static_cast<uint8_t>(kScanF1 + n - 1));
}

class KeyFeeder {
  public:
    static constexpr int kIdleLimit = 5000;  // idles without a key before the rescue

    using Check = std::function<void()>;
    struct Step {
        pc::KeyPair key;
        Check check;  // a check instead of a key when set
    };

    KeyFeeder(pc::Machine& machine, pc::KeyPair rescue) : machine_(machine), rescue_(rescue) {
        id_ = machine.clock.addIdleCallback([this] { pump(); });
    }
    ~KeyFeeder() { machine_.clock.removeIdleCallback(id_); }
    KeyFeeder(const KeyFeeder&) = delete;
    KeyFeeder& operator=(const KeyFeeder&) = delete;

    void keys(std::initializer_list<pc::KeyPair> ks) {
        for (const pc::KeyPair& k : ks) steps_.push_back({k, {}});
    }
    void key(pc::KeyPair k) { steps_.push_back({k, {}}); }
    void type(const std::string& s) {
        for (char c : s) steps_.push_back({chr(c), {}});
    }
    // A check that runs when the program waits for the key after the ones queued so far
    // (so a check follows a key: before the first key the program may still be setting up).
    void then(Check c) { steps_.push_back({{}, std::move(c)}); }
    bool done() const { return steps_.empty(); }

  private:
    void pump() {
        if (machine_.keyboard.hasKey()) {
            idles_ = 0;
            return;
        }
        while (!steps_.empty()) {
            // A check waits for the screen at rest: not in the middle of a tone.
            if (steps_.front().check && machine_.speaker.sounding()) return;
            Step s = std::move(steps_.front());
            steps_.pop_front();
            if (!s.check) {
                machine_.keyboard.push(s.key);
                idles_ = 0;
                return;
            }
            s.check();
        }
        if (++idles_ < kIdleLimit) return;
        idles_ = 0;
        ADD_FAILURE() << "the screen waited for a key the script does not have";
        machine_.keyboard.push(rescue_);
    }

    pc::Machine& machine_;
    pc::KeyPair rescue_;
    std::deque<Step> steps_;
    int id_ = 0;
    int idles_ = 0;
};

// The link and timer part of a context: the serial engine, its twelve tick timers, the
// key tables; no serial port present unless a test gives one.
inline void bringUpSetupContext(Tavik& t) {
    comm_init(t, 16);
    xct_link(t);
    xck_link(t);
    for (int slot = 0; slot < 12; ++slot) timer_alloc(t, slot);
    initKeyTables(t);
    for (int p = 0; p < 4; ++p) t.link.serial.setLineSetting(p, kits::serial::LineSetting{});
}

// An 80 x 25 colour text display (no setupVideo), the factory settings, capture of the
// network sends.
struct SetupFixture : KeysFixture {
    explicit SetupFixture(pc::KeyPair rescue = kAlt1) : feed(machine, rescue) {
        for (int p = 0; p < 4; ++p) t.link.serial.setLineSetting(p, kits::serial::LineSetting{});
    }

    // Keys typed at once, ahead of everything the feeder has.
    void keys(std::initializer_list<pc::KeyPair> ks) {
        for (const pc::KeyPair& k : ks) ASSERT_TRUE(machine.keyboard.push(k)) << "key queue full";
    }

    int tones(int frequency_hz) const {
        int n = 0;
        for (int d : toneDivisors()) n += d == divisorOf(frequency_hz);
        return n;
    }
    int warnings() const { return tones(660); }
    int errorBeeps() const { return tones(880); }

    std::string attrs(int row, int col, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(screenAttr(row, col + i)));
        return s;
    }

    KeyFeeder feed;
};

// A display family set up as start-up does it (fonts for the graphics view), with the
// link context; the screen is read back from what the adapter shows.
struct DisplayRig : ScreenRig {
    DisplayRig(pc::AdapterKind kind, int mode = kModeDetect, int columns = 80)
        : ScreenRig(kind, mode, columns), feed(machine, ext(kScanAlt1)) {
        bringUpSetupContext(t);
        machine.speaker.clearLog();
    }
    std::string shownRow(int row) const { return e2e::displayedRow(machine, row); }
    uint8_t shownAttr(int row, int col) const { return e2e::displayedAttr(machine, row, col); }
    KeyFeeder feed;
};

}  // namespace tavik::test
