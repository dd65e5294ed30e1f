// Types the keys of a key script (script_keys.h) read from a descriptor, usually standard
// input when it is not a terminal: line by line, in order, holding at `wait N` lines
// until N ticks of the machine's clock have passed and while the keyboard queue is full.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "front/script_keys.h"

namespace pc {
class Machine;
}

namespace front {

class ScriptFeeder {
  public:
    // Watches fd (when fd >= 0) on the machine's clock; the descriptor is not closed.
    ScriptFeeder(pc::Machine& machine, int fd);
    ~ScriptFeeder();
    ScriptFeeder(const ScriptFeeder&) = delete;
    ScriptFeeder& operator=(const ScriptFeeder&) = delete;

    // Takes script text (whole lines; a last line without "\n" waits for more or for the
    // end of input).
    void addText(std::string_view text);
    void endOfInput();
    // Types what is due now. Called from the clock's idle.
    void pump();

    bool finished() const { return ended_ && lines_.empty() && keys_.empty() && partial_.empty(); }
    int errors() const { return errors_; }

  private:
    void readReady();

    pc::Machine& machine_;
    int fd_;
    int watchId_ = 0;
    int idleId_ = 0;
    std::string partial_;
    std::deque<std::string> lines_;
    std::deque<KeyStroke> keys_;
    int lineNumber_ = 0;
    uint64_t waitUntil_tick_ = 0;
    bool ended_ = false;
    int errors_ = 0;
};

}  // namespace front
