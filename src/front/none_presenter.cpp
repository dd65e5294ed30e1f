/*
 * Chooses the key source by asking isatty about inputFd: a key reader for a terminal, a script
 * feeder otherwise.
 */
#include "front/none_presenter.h"

#include <unistd.h>

namespace front {

NonePresenter::NonePresenter(pc::Machine& machine, int inputFd) : Presenter(machine) {
    if (inputFd >= 0 && ::isatty(inputFd) != 1)
        script_ = std::make_unique<ScriptFeeder>(machine, inputFd);
    else if (inputFd >= 0)
        terminalKeys_ = TtyPresenter::createKeyReader(machine, inputFd);
}

}  // namespace front
