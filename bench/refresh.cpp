// Cost of repainting the display from the model: a forced full refreshView (the cells
// drawn before left out, and afresh) and the refresh after one changed cell, in the
// graphics view (EGA and VGA) and in the text views (CGA, CGA with the snow-free copy,
// real 132 columns).
#include <chrono>
#include <cstdio>
#include <functional>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace {

using namespace tavik;

struct View {
    const char* name;
    pc::AdapterKind kind;
    int mode;
    int columns;
    bool snow;
};

double nsPerCall(int calls, const std::function<void()>& fn) {
    fn();  // warm
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) fn();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

void run(const View& v) {
    pc::Machine machine{pc::TimeMode::Virtual};
    Tavik t{machine};
    machine.video.setKind(v.kind);
    machine.dos.captureConsole(true);
    applyFactoryDefaults(t.config);
    t.paths.configDirectory = TAVIK_BINARY_DIR "/data";
    t.config.columns = static_cast<int16_t>(v.columns);
    t.config.suppressSnow = v.snow ? 1 : 0;
    if (v.mode == kModeWide) {
        t.config.wideMode = 1;
        t.config.wideVideoMode = 0x23;
    }
    t.video.displayMode = v.mode;
    initModel(t);
    if (setupVideo(t, true) != 0) return;
    if (isGraphicsView(t) && loadFonts(t) != 0) {
        std::printf("%-28s fonts missing\n", v.name);
        return;
    }
    // A busy screen: every cell a different character and colour, some underlined.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < v.columns; ++c) {
            t.screen.underline = (r * 3 + c) % 11 == 0;
            writeCell(t, r, c, static_cast<uint8_t>(33 + (r * 131 + c) % 94),
                      static_cast<uint8_t>((r * 17 + c) & 0x77),
                      (r + c) % 6 == 0 ? kSetLineDrawing : kSetAscii);
        }
    t.screen.underline = false;

    // A forced refresh draws every cell again, except those the planes hold already (all
    // of them here, as nothing changed); afresh, with what was drawn forgotten, it draws
    // every cell.
    const double full_ns = nsPerCall(2000, [&] { refreshView(t, true); });
    const double afresh_ns = nsPerCall(2000, [&] {
        forgetPainted(t.video);
        refreshView(t, true);
    });
    int k = 0;
    const double one_ns = nsPerCall(20000, [&] {
        ++k;
        writeCell(t, k % 24, k % 80, static_cast<uint8_t>('a' + k % 26), 0x17, 0);
        refreshView(t, false);
    });
    std::printf("%-28s forced full refresh %7.1f us   afresh %7.1f us   one-cell refresh %6.2f us\n", v.name,
                full_ns / 1000.0, afresh_ns / 1000.0, one_ns / 1000.0);
}

}  // namespace

int main() {
    const View views[] = {
        {"graphics view, VGA 640x480", pc::AdapterKind::Vga, kModeDetect, 80, false},
        {"graphics view, EGA 640x350", pc::AdapterKind::Ega, kModeDetect, 80, false},
        {"text view, CGA 80x25", pc::AdapterKind::Cga, kModeDetect, 80, false},
        {"text view, CGA snow-free", pc::AdapterKind::Cga, kModeDetect, 80, true},
        {"text view, 132 panned", pc::AdapterKind::Vga, kModeCga, 132, false},
        {"text view, real 132x25", pc::AdapterKind::Vga, kModeWide, 132, false},
    };
    for (const View& v : views) run(v);
    return 0;
}
