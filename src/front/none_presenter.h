// No display. Keys come from a key script on standard input when it is not a terminal
// (script_keys.h lists the lines).
#pragma once

#include <memory>

#include "front/presenter.h"
#include "front/script_feeder.h"

namespace front {

class NonePresenter : public Presenter {
  public:
    // Reads a key script from inputFd unless it is a terminal (or negative).
    NonePresenter(pc::Machine& machine, int inputFd);
    DisplayKind kind() const override { return DisplayKind::None; }
    const ScriptFeeder* script() const { return script_.get(); }

  private:
    std::unique_ptr<ScriptFeeder> script_;
};

}  // namespace front
