// When the environment names a child role (TAVIK_FRONT_CHILD=tty or sdl), this test
// program runs as a small terminal program instead of the tests: a machine in real time
// showing the known screen through attachPresenter, logging every key it reads to
// TAVIK_FRONT_KEYLOG, until Alt-X. TAVIK_FRONT_READY names a file written after the first
// frame (with the process id and, for the window, its position and scale).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/presenter.h"
#include "front/sdl_presenter.h"
#include "front_fixture.h"
#include "pc/machine.h"

namespace {

int runChild(const std::string& role) {
    pc::Machine machine(pc::TimeMode::Real);
    machine.installSignalHandlers();
    const bool steady = std::getenv("TAVIK_FRONT_STEADY") != nullptr;
    fronttest::drawKnownScreen(machine.video, steady);
    setenv("TAVIK_DISPLAY", role.c_str(), 1);
    auto presenter = front::attachPresenter(machine);
    if (displayName(presenter->kind()) != role) {
        std::fprintf(stderr, "child: got the %s presenter\n",
                     std::string(displayName(presenter->kind())).c_str());
        return 3;
    }
    presenter->frame();
    const char* keylogPath = std::getenv("TAVIK_FRONT_KEYLOG");
    FILE* keylog = keylogPath ? std::fopen(keylogPath, "w") : nullptr;
    if (const char* ready = std::getenv("TAVIK_FRONT_READY")) {
        std::string text = std::to_string(getpid());
        if (auto* sdl = dynamic_cast<front::SdlPresenter*>(presenter.get())) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(sdl->window(), &x, &y);
            text += " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(sdl->scale());
        }
        const std::string tmp = std::string(ready) + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "w")) {
            std::fprintf(f, "%s\n", text.c_str());
            std::fclose(f);
            std::rename(tmp.c_str(), ready);
        }
    }
    for (;;) {
        machine.clock.idle();
        if (machine.keyboard.takeCtrlBreak() && keylog) {
            std::fprintf(keylog, "BREAK\n");
            std::fflush(keylog);
        }
        pc::KeyPair k;
        while (machine.keyboard.read(k)) {
            if (keylog) {
                std::fprintf(keylog, "%02X%02X\n", k.scan, k.ascii);
                std::fflush(keylog);
            }
            if (k.ascii == 0 && k.scan == 0x2D) {
                if (keylog) std::fclose(keylog);
                presenter.reset();
                machine.runExitHooks();
                return 0;
            }
        }
    }
}

struct ChildRole {
    ChildRole() {
        const char* role = std::getenv("TAVIK_FRONT_CHILD");
        if (role && *role) std::_Exit(runChild(role));
    }
} childRole;

}  // namespace
