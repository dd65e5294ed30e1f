// Cost of the host drawing commands in the VGA graphics view: 10,000 random lines,
// rectangles (filled and outlined), ellipses (filled and outlined), pie slices and
// pixels, each kind fed to the interpreter as the host would send it, and flood fills;
// printed per primitive beside the bytes per second the commands take.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

namespace {

using namespace tavik;

// `make` draws from the generator it is handed and returns the complete text of one primitive, so
// main can join any number of results into one stream.
struct Kind {
    const char* name;
    std::string (*make)(std::mt19937&);
};

// Yields 0 to n - 1, so `n` must be above zero: r(g, 640) gives 0 to 639.
int r(std::mt19937& g, int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); }
std::string n(int v) { return std::to_string(v); }

std::string pixel(std::mt19937& g) { return "\x1b[3;" + n(r(g, 640)) + ";" + n(r(g, 480)) + ";" + n(r(g, 16)) + ":"; }
std::string lineTo(std::mt19937& g) { return "\x1b[4;" + n(r(g, 640)) + ";" + n(r(g, 480)) + ";" + n(r(g, 16)) + ":"; }
// `cmd` picks the primitive and `fill` its style: rectFilled passes 9 and 1, ellipseOutline 6 and
// 2. The second corner is the first plus an offset, so it is never left of it or above it. With x
// up to 599 and an offset up to 159 it can reach 758, beyond the 640 columns the pixels and lines
// stay within.
std::string box(std::mt19937& g, int cmd, int fill) {
    const int x = r(g, 600), y = r(g, 440);
    return "\x1b[10;" + n(r(g, 16)) + ":\x1b[" + n(cmd) + ";" + n(fill) + ";" + n(x) + ";" + n(y) + ";" +
           n(x + r(g, 160)) + ";" + n(y + r(g, 120)) + ":";
}
std::string rectFilled(std::mt19937& g) { return box(g, 9, 1); }
std::string rectOutline(std::mt19937& g) { return box(g, 9, 2); }
std::string ellipseFilled(std::mt19937& g) { return box(g, 6, 1); }
std::string ellipseOutline(std::mt19937& g) { return box(g, 6, 2); }
std::string pieFilled(std::mt19937& g) { return box(g, 8, 1).substr(0, box(g, 8, 1).size() - 1) + ";" + n(r(g, 640)) + ":"; }
std::string fill(std::mt19937& g) {
    return "\x1b[10;" + n(r(g, 16)) + ":\x1b[7;" + n(r(g, 640)) + ";" + n(r(g, 480)) + ";" + n(r(g, 16)) + ":";
}

}  // namespace

int main() {
    pc::Machine machine{pc::TimeMode::Virtual};
    Tavik t{machine};
    machine.video.setKind(pc::AdapterKind::Vga);
    machine.dos.captureConsole(true);
    applyFactoryDefaults(t.config);
    t.paths.configDirectory = TAVIK_BINARY_DIR "/data";
    t.video.displayMode = kModeDetect;
    initModel(t);
    setupVideo(t, true);
    loadFonts(t);
    buildParserTables(t);

    const Kind kinds[] = {{"pixel", pixel},
                          {"line", lineTo},
                          {"rectangle, filled", rectFilled},
                          {"rectangle, outline", rectOutline},
                          {"ellipse, filled", ellipseFilled},
                          {"ellipse, outline", ellipseOutline},
                          {"pie slice, filled", pieFilled},
                          {"flood fill", fill}};
    std::printf("%-22s %10s %12s %12s\n", "primitive", "count", "us each", "MB/s of commands");
    for (const Kind& k : kinds) {
        // Seeding anew for each kind keeps its commands the same whichever kinds come before it in
        // the table. The terminal itself is not reset, so a kind draws on what the earlier ones
        // left.
        std::mt19937 g(42);
        const int count = k.make == fill ? 200 : 10000;
        std::string stream;
        for (int i = 0; i < count; ++i) stream += k.make(g);
        // The stream is complete before the clock starts, so building the strings is not in the
        // figure.
        const auto start = std::chrono::steady_clock::now();
        interpretBlock(t, reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // If 10,000 lines take 0.05 s, that is 5.00 us each.
        std::printf("%-22s %10d %12.2f %12.1f\n", k.name, count, s * 1e6 / count, stream.size() / s / 1e6);
    }
    return 0;
}
