// tavik: the program entry. Builds the virtual PC, attaches the presenter once start-up
// is past its console checks, and runs the session (start-up, main loop, shutdown).
#include <memory>

#include "front/presenter.h"
#include "pc/machine.h"
#include "tavik/session/startup.h"
#include "tavik/tavik.h"

int main(int argc, char** argv) {
    pc::Machine machine;
    machine.installSignalHandlers();
    std::unique_ptr<front::Presenter> presenter;
    int code;
    {
        auto t = std::make_unique<tavik::Tavik>(machine);
        code = tavik::runTavik(*t, argc, argv,
                               [&] { presenter = front::attachPresenter(machine); });
    }
    machine.runExitHooks();
    presenter.reset();
    return code;
}
