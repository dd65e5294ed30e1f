// The terminal as the engine benchmarks run it: a virtual machine of its own, factory
// settings, no printer, no settings file, the parser tables built, and in the graphics
// view the real glyphs (the fonts of the build's data folder).
#pragma once

#include <cstdio>
#include <cstdlib>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/fonts.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"

struct BenchContext {
    pc::Machine machine{pc::TimeMode::Virtual};
    tavik::Tavik t{machine};
    // `program` names the benchmark in the message when the fonts are missing.
    BenchContext(int displayMode, const char* program) {
        using namespace tavik;
        applyFactoryDefaults(t.config);
        t.config.printerDestination = 0;
        t.paths.configDirectory = "/nonexistent/tavik-bench";
        machine.dos.captureConsole(true);
        t.video.displayMode = displayMode;
        t.video.startMode = displayMode;
        if (setupVideo(t, true) != 0) {
            t.video.displayMode = displayMode;
            t.screen.allocated = true;
        }
        initModel(t);
        buildParserTables(t);
        if (isGraphicsView(t)) {
            t.paths.configDirectory = TAVIK_BINARY_DIR "/data";
            if (loadFonts(t) != 0) {
                std::fprintf(stderr, "%s: the fonts of %s are missing (build the tavik_fonts target)\n", program,
                             TAVIK_BINARY_DIR "/data");
                std::exit(1);
            }
        }
    }
};
