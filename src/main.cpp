// tavik: the program entry. Builds the virtual PC, attaches the presenter once start-up
// is past its console checks, runs the session (start-up, main loop, shutdown) and ends
// with 0 after a session or 255 after a start-up failure.
#include <memory>
#include <vector>

#include "front/presenter.h"
#include "front/text_view.h"
#include "pc/machine.h"
#include "tavik/link/link.h"
#include "tavik/screen/video.h"
#include "tavik/session/main_loop.h"
#include "tavik/session/startup.h"
#include "tavik/tavik.h"

namespace {

// What the graphics view shows as characters, for presenters that show text.
front::GlyphTextSource glyphTextOf(tavik::Tavik& t) {
    return [&t](front::TextScreen& screen) {
        if (t.video.displayMode != tavik::kModeGraphics || t.video.cellHeight <= 0) return false;
        int rows = t.pc.video.config().height_px / t.video.cellHeight;
        if (rows > tavik::kDrawnRows) rows = tavik::kDrawnRows;
        if (rows <= 0) return false;
        const int cols = tavik::kDrawnCols;
        screen.rows = rows;
        screen.cols = cols;
        std::vector<front::TextCell>& cells = screen.cells;
        cells.assign(static_cast<size_t>(rows * cols), front::TextCell{});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const tavik::DrawnCell& d =
                    t.video.drawn[static_cast<size_t>(r)][static_cast<size_t>(c)];
                cells[static_cast<size_t>(r * cols + c)] =
                    front::TextCell{d.ch, d.attr, d.underline};
            }
        screen.cursorVisible = tavik::drawnLineCursor(t, screen.cursorRow, screen.cursorCol);
        screen.cursorBlock = false;
        return true;
    };
}

}  // namespace

int main(int argc, char** argv) {
    pc::Machine machine;
    machine.installSignalHandlers();
    // A whole program in virtual time still talks to real programs on its lines: each
    // wait gives them a millisecond before time jumps on, instead of spinning.
    if (machine.clock.isVirtual()) machine.clock.virtualSettle_ms = 1;
    std::unique_ptr<front::Presenter> presenter;
    auto t = std::make_unique<tavik::Tavik>(machine);

    int code = tavik::startup(*t, argc, argv, [&] {
        presenter = front::attachPresenter(machine);
        if (presenter) presenter->setGlyphTextSource(glyphTextOf(*t));
    });
    if (code == tavik::kStartupAnswered) {
        code = 0;
    } else if (code == 0) {
        tavik::runMainLoop(*t);
        if (presenter) presenter->holdSnapshot();  // the session's last screen
        // The display is given back before the console report of the shutdown.
        code = tavik::shutdown(*t, [&] {
            machine.runExitHooks();
            presenter.reset();
        });
    } else {
        t->link.serial.comm_release();
    }
    machine.runExitHooks();
    presenter.reset();
    tavik::printDeferredErrors(*t);
    t.reset();
    return code;
}
