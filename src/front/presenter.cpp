/*
 * Turns the display setting and the environment into an ordered list of candidates, starts them in
 * turn and keeps the first that succeeds. The snapshot hangs on one flag: setSnapshot clears it
 * when given a path and the first write sets it, so the exit hook and the destructor can both ask
 * for the write. A picture taken earlier by holdSnapshot is saved in place of the screen at the
 * end.
 */
#include "front/presenter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "front/none_presenter.h"
#include "front/sdl_presenter.h"
#include "front/snapshot.h"
#include "front/tty_presenter.h"
#include "pc/machine.h"

namespace front {

std::string_view displayName(DisplayKind kind) {
    switch (kind) {
        case DisplayKind::Sdl:
            return "sdl";
        case DisplayKind::Tty:
            return "tty";
        case DisplayKind::None:
            return "none";
    }
    return "none";
}

// The match is exact, case included, so "SDL" and an empty string both give no kind.
std::optional<DisplayKind> parseDisplayKind(std::string_view name) {
    for (DisplayKind k : {DisplayKind::Sdl, DisplayKind::Tty, DisplayKind::None})
        if (displayName(k) == name) return k;
    return std::nullopt;
}

std::vector<DisplayKind> displayCandidates(std::string_view setting, bool displayServer,
                                           bool stdoutTerminal) {
    std::vector<DisplayKind> out;
    if (auto k = parseDisplayKind(setting)) out.push_back(*k);
    // Skips a kind already listed, so each is tried once: "tty" with a display server and a
    // terminal gives tty, sdl, none.
    auto add = [&out](DisplayKind k) {
        for (DisplayKind have : out)
            if (have == k) return;
        out.push_back(k);
    };
    if (displayServer) add(DisplayKind::Sdl);
    if (stdoutTerminal) add(DisplayKind::Tty);
    add(DisplayKind::None);
    return out;
}

Presenter::Presenter(pc::Machine& machine) : machine_(machine) {}

Presenter::~Presenter() {
    // A hook still registered holds a pointer to this object, so it must go first; 0 means it has
    // run or was never added.
    if (exitHook_) machine_.removeExitHook(exitHook_);
    writeSnapshotNow();
}

void Presenter::setSnapshot(std::string path, bool attrs) {
    snapshotPath_ = std::move(path);
    snapshotAttrs_ = attrs;
    // With an empty path the flag stays set, which turns holding and writing into no-ops.
    snapshotWritten_ = snapshotPath_.empty();
    if (!snapshotWritten_ && !exitHook_)
        exitHook_ = machine_.addExitHook([this] {
            exitHook_ = 0;  // the machine drops a hook once it has run
            writeSnapshotNow();
        });
}

void Presenter::holdSnapshot() {
    if (snapshotWritten_) return;
    // A second call replaces the picture held before.
    held_ = std::make_unique<Snapshot>(
        takeSnapshot(machine_.video, snapshotPath_, snapshotAttrs_, glyphs_));
}

void Presenter::writeSnapshotNow() {
    if (snapshotWritten_) return;
    // Set before saving, so a failed save is reported once and not tried again by the destructor.
    snapshotWritten_ = true;
    if (!held_)
        held_ = std::make_unique<Snapshot>(
            takeSnapshot(machine_.video, snapshotPath_, snapshotAttrs_, glyphs_));
    std::string error;
    if (!saveSnapshot(*held_, snapshotPath_, error))
        std::fprintf(stderr, "tavik: snapshot not written: %s\n", error.c_str());
}

std::unique_ptr<Presenter> makePresenter(DisplayKind kind, pc::Machine& machine) {
    switch (kind) {
        case DisplayKind::Sdl:
            return SdlPresenter::create(machine);
        case DisplayKind::Tty:
            return TtyPresenter::create(machine, STDIN_FILENO, STDOUT_FILENO);
        case DisplayKind::None:
            return std::make_unique<NonePresenter>(machine, STDIN_FILENO);
    }
    return nullptr;
}

std::unique_ptr<Presenter> attachPresenter(pc::Machine& machine) {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    const std::string setting = env("TAVIK_DISPLAY");
    if (!setting.empty() && !parseDisplayKind(setting))
        std::fprintf(stderr, "tavik: TAVIK_DISPLAY=%s is not sdl, tty or none; choosing one\n",
                     setting.c_str());
    const bool displayServer = !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    std::unique_ptr<Presenter> p;
    // The list ends with None, which makePresenter simply constructs, so p is set when the loop
    // ends.
    for (DisplayKind k : displayCandidates(setting, displayServer, terminal)) {
        p = makePresenter(k, machine);
        if (p) break;
        // Only a display asked for by name is reported here; an automatic candidate is passed
        // over.
        if (setting == displayName(k))
            std::fprintf(stderr, "tavik: the %s display cannot start here\n", setting.c_str());
    }
    const std::string snapshot = env("TAVIK_SNAPSHOT");
    if (!snapshot.empty()) p->setSnapshot(snapshot, env("TAVIK_SNAPSHOT_ATTRS") == "1");
    return p;
}

}  // namespace front
