// Owner: presenters. Stub created with the project skeleton; the owner fills it in.
// A presenter shows the virtual adapter (a window, the user's terminal, or nothing) and
// feeds key events into the virtual keyboard. The program entry calls `attachPresenter`
// once the machine exists and keeps the result until it ends.
#pragma once

#include <memory>

namespace pc {
class Machine;
}

namespace front {

class Presenter {
public:
    virtual ~Presenter() = default;
};

// Chooses the presenter from TAVIK_DISPLAY (sdl, tty, none; default: window when a
// display server is reachable, terminal when standard output is one, else none).
std::unique_ptr<Presenter> attachPresenter(pc::Machine& machine);

}  // namespace front
