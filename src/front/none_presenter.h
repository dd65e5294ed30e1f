// No display. Keys come from a key script on standard input when it is not a terminal
// (script_keys.h lists the lines), and from the terminal, read as the terminal presenter
// reads it, when it is one.
#pragma once

#include <memory>

#include "front/presenter.h"
#include "front/script_feeder.h"
#include "front/tty_presenter.h"

namespace front {

class NonePresenter : public Presenter {
  public:
    // Reads a key script from inputFd, or keys when it is a terminal (nothing when negative).
    NonePresenter(pc::Machine& machine, int inputFd);
    DisplayKind kind() const override { return DisplayKind::None; }
    const ScriptFeeder* script() const { return script_.get(); }

  private:
    std::unique_ptr<ScriptFeeder> script_;
    std::unique_ptr<TtyPresenter> terminalKeys_;
};

}  // namespace front
