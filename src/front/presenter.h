// A presenter shows the virtual adapter (a window, the user's terminal, or nothing) and
// feeds key events into the virtual keyboard. The program entry calls `attachPresenter`
// once the machine exists and keeps the result until it ends.
//
// A presenter works from the clock's idle hook on the main thread: it pumps its events and
// hands over or draws a frame there. (The window presents the pictures of a flood on a
// thread of its own, from a copy of the adapter: sdl_presenter.h.)
//
// Machine settings:
//   TAVIK_DISPLAY        sdl | tty | none; unset: sdl when a display server is reachable
//                        (DISPLAY or WAYLAND_DISPLAY set and SDL starts), tty when
//                        standard output is a terminal, else none
//   TAVIK_SNAPSHOT=FILE  when the program ends, the screen is written to FILE: the pixels
//                        (.png) or the text (.txt, UTF-8)
//   TAVIK_SNAPSHOT_ATTRS=1  a .txt snapshot also lists each cell's attribute byte
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "front/text_view.h"

namespace pc {
class Machine;
}

namespace front {

enum class DisplayKind { Sdl, Tty, None };

struct Snapshot;  // snapshot.h

std::string_view displayName(DisplayKind kind);  // "sdl", "tty", "none"
std::optional<DisplayKind> parseDisplayKind(std::string_view name);

// The presenters to try, best first, for a TAVIK_DISPLAY value (empty: unset). An explicit
// value is tried first; automatic choice: sdl when a display server is named, tty when
// standard output is a terminal, none last. An unknown value counts as unset.
std::vector<DisplayKind> displayCandidates(std::string_view setting, bool displayServer,
                                           bool stdoutTerminal);

class Presenter {
  public:
    explicit Presenter(pc::Machine& machine);
    virtual ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    virtual DisplayKind kind() const = 0;
    // Shows the adapter now (the idle hook calls it as frames fall due).
    virtual void frame() {}

    // The characters the graphics view shows, given by the system that draws them; the
    // terminal presenter and the text snapshot use it in the graphics modes.
    void setGlyphTextSource(GlyphTextSource source) { glyphs_ = std::move(source); }
    const GlyphTextSource& glyphTextSource() const { return glyphs_; }

    // TAVIK_SNAPSHOT: written once, from the machine's exit hooks or, at the latest, when
    // the presenter goes away.
    void setSnapshot(std::string path, bool attrs);
    void writeSnapshotNow();
    // Takes the snapshot's picture now (the session's last screen, before the shutdown
    // clears it); the file written at the end holds this picture. Without it the file holds
    // the screen as it is at the end. Nothing happens without TAVIK_SNAPSHOT.
    void holdSnapshot();

    pc::Machine& machine() { return machine_; }

  protected:
    pc::Machine& machine_;

  private:
    GlyphTextSource glyphs_;
    std::string snapshotPath_;
    bool snapshotAttrs_ = false;
    bool snapshotWritten_ = true;
    std::unique_ptr<Snapshot> held_;
    int exitHook_ = 0;
};

// Chooses the presenter from TAVIK_DISPLAY (see above), sets TAVIK_SNAPSHOT up, and
// attaches it to the machine's clock. Never null: "none" always works.
std::unique_ptr<Presenter> attachPresenter(pc::Machine& machine);

// One presenter of a given kind; null when it cannot start (no display server, standard
// output not a terminal).
std::unique_ptr<Presenter> makePresenter(DisplayKind kind, pc::Machine& machine);

}  // namespace front
