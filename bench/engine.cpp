// Throughput of the emulation engine: fixed corpora through interpretBlock (and the
// per-byte interpretByte entry) with the screen model and its periodic refreshes, in the
// graphics view (what a VGA gets) and in the CGA text view, beside libvterm (parser,
// state and screen) on the same bytes. Prints MB/s per corpus and the ratios to libvterm.
//
//   bench_engine [seconds-per-figure] [--corpora DIR] [--file PATH] [--cpu] [--rounds N]
//                [--save-ncurses PATH]
//
// --cpu measures with the thread's processor time instead of the wall clock (libvterm
// too): on a machine shared with other work the figures then move much less between
// runs, since time spent waiting for a processor does not count.
//
// --corpora DIR adds the four files plain, colour, edit and scroll of DIR (as written by
// the shared corpora script), --file PATH one file of any content; the generated corpora
// are measured as well. --save-ncurses PATH writes the ncurses corpus as measured (the
// recording repeated to its size) to PATH, so that later runs (and other builds) can
// measure the very same bytes with --file: the recording differs from run to run.
//
// --rounds N (default 5) splits each figure's time into N rounds; every round measures
// libvterm and each view in turn, and the ratios are the medians of the rounds' own.
//
// The corpora: plain text lines, text with frequent colour changes, full-screen editing
// (cursor addressing, erase, insert and delete lines and characters), scrolling inside a
// region, and the output of real ncurses programs (less, vim, dialog, nano) recorded here
// on a pseudo-terminal with the terminal's own terminfo entry, when they are installed.
//
//   bench_engine SECONDS CORPUS [VIEW]   one corpus (plain, colour, full, region, ncurses)
//                                        in one view (gfx, cga, byte, model), for profiling
//
// The whole program's figure (cat of a large file on an exec: line) is bench_whole_program.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"
#include "tavik/config/config_file.h"
#include "tavik/emulation/interpreter.h"
#include "tavik/screen/output.h"
#include "tavik/screen/screen_model.h"
#include "tavik/screen/video.h"
#include "tavik/tavik.h"
#include "tavik/screen/fonts.h"
#include "bench_context.h"
#include "bench_support.h"

extern "C" {
#include <vterm.h>
}

using namespace tavik;

namespace {

constexpr size_t kCorpusBytes = 8u << 20;

// Where a generator writes: the bytes, or only their count, so that a corpus not wanted
// still draws the same numbers and the ones after it stay the same.
class Output {
  public:
    explicit Output(bool keep) : keep_(keep) {}
    void push_back(char c) {
        if (keep_) bytes_.push_back(c);
        ++size_;
    }
    Output& operator+=(std::string_view text) {
        if (keep_) bytes_ += text;
        size_ += text.size();
        return *this;
    }
    size_t size() const { return size_; }
    std::string take() { return std::move(bytes_); }

  private:
    bool keep_;
    std::string bytes_;
    size_t size_ = 0;
};

std::string plainText(std::mt19937& rng, bool keep) {
    Output s(keep);
    while (s.size() < kCorpusBytes) {
        const int len = 20 + static_cast<int>(rng() % 60);
        for (int i = 0; i < len; ++i) s.push_back(static_cast<char>(' ' + rng() % 95));
        s += "\r\n";
    }
    return s.take();
}

std::string colourText(std::mt19937& rng, bool keep) {
    Output s(keep);
    while (s.size() < kCorpusBytes) {
        const int words = 4 + static_cast<int>(rng() % 8);
        for (int w = 0; w < words; ++w) {
            s += "\x1b[" + std::to_string(30 + rng() % 8) + ";" + std::to_string(40 + rng() % 8) + "m";
            for (int i = 0, n = 2 + static_cast<int>(rng() % 8); i < n; ++i) s.push_back(static_cast<char>('a' + rng() % 26));
            s += (rng() % 4 == 0) ? "\x1b[0m " : " ";
        }
        s += "\r\n";
    }
    return s.take();
}

std::string fullScreenEditing(std::mt19937& rng, bool keep) {
    Output s(keep);
    while (s.size() < kCorpusBytes) {
        s += "\x1b[" + std::to_string(1 + rng() % 24) + ";" + std::to_string(1 + rng() % 80) + "H";
        switch (rng() % 8) {
        case 0: s += "\x1b[K"; break;
        case 1: s += "\x1b[" + std::to_string(1 + rng() % 3) + "L"; break;
        case 2: s += "\x1b[" + std::to_string(1 + rng() % 3) + "M"; break;
        case 3: s += "\x1b[" + std::to_string(1 + rng() % 9) + "@"; break;
        case 4: s += "\x1b[" + std::to_string(1 + rng() % 9) + "P"; break;
        case 5: if (rng() % 16 == 0) s += "\x1b[2J"; else s += "\x1b[1K"; break;
        default: break;
        }
        for (int i = 0, n = static_cast<int>(rng() % 40); i < n; ++i) s.push_back(static_cast<char>('A' + rng() % 58));
    }
    return s.take();
}

std::string regionScrolling(std::mt19937& rng, bool keep) {
    Output s(keep);
    s += "\x1b[5;20r";
    while (s.size() < kCorpusBytes) {
        s += "\x1b[20;1H";
        for (int line = 0; line < 50; ++line) {
            for (int i = 0, n = 10 + static_cast<int>(rng() % 60); i < n; ++i) s.push_back(static_cast<char>('0' + rng() % 75));
            s += "\r\n";
        }
        s += "\x1b[5;1H\x1bM\x1bM\x1bM";
    }
    return s.take();
}

// Runs a program on a pseudo-terminal of 80 x 24 with the terminal's terminfo entry,
// types `keys` (one step every 50 ms) and returns everything it wrote.
std::string record(const std::string& command, const std::vector<std::string>& keys) {
    struct winsize ws{};
    ws.ws_row = 24;
    ws.ws_col = 80;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return {};
    if (pid == 0) {
        setenv("TERM", "615cmt-102k", 1);
        const std::string dirs = std::string(TAVIK_BINARY_DIR) + "/data/terminfo";
        setenv("TERMINFO_DIRS", dirs.c_str(), 1);
        setenv("LINES", "24", 1);
        setenv("COLUMNS", "80", 1);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string out;
    size_t step = 0;
    auto last = std::chrono::steady_clock::now();
    const auto start = last;
    char buf[65536];
    for (;;) {
        struct pollfd pfd{master, POLLIN, 0};
        const int r = poll(&pfd, 1, 20);
        if (r > 0) {
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        const auto now = std::chrono::steady_clock::now();
        if (step < keys.size() && now - last > std::chrono::milliseconds(50)) {
            if (write(master, keys[step].data(), keys[step].size()) < 0) break;
            ++step;
            last = now;
        }
        if (now - start > std::chrono::seconds(10)) break;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    return out;
}

std::string ncursesPrograms() {
    // A text file to page and edit, in a folder of this run's own (two runs side by side
    // would otherwise write and remove each other's file while their programs read it),
    // named alike in every run so that the programs show the same name.
    char folder[] = "/tmp/tavik-bench-engine-XXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string name = "tavik-bench-engine.txt";
    const std::string file = std::string(folder) + "/" + name;
    const std::string in = std::string("cd ") + folder + " && ";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        for (int i = 0; i < 3000; ++i) std::fprintf(f, "line %d: the quick brown fox jumps over the lazy dog %d\n", i, i * 7);
        std::fclose(f);
    }
    std::string all;
    std::vector<std::string> pages(60, " ");
    pages.push_back("q");
    if (access("/usr/bin/less", X_OK) == 0) all += record(in + "less " + name, pages);
    std::vector<std::string> vimKeys;
    for (int i = 0; i < 40; ++i) vimKeys.push_back("\x06");  // page down
    for (int i = 0; i < 20; ++i) vimKeys.push_back("ddjOnew text here\x1bjj");
    vimKeys.push_back(":q!\r");
    if (access("/usr/bin/vim", X_OK) == 0) all += record(in + "vim -u NONE -N " + name, vimKeys);
    if (access("/usr/bin/dialog", X_OK) == 0) {
        all += record("dialog --msgbox 'A message in a box, drawn by dialog' 10 50", {"\r"});
        all += record("dialog --menu 'Pick one' 20 60 12 a one b two c three d four e five f six", {"\x1b[B", "\x1b[B", "\r"});
    }
    std::vector<std::string> nanoKeys(30, "\x16");  // page down
    nanoKeys.push_back("\x18");
    nanoKeys.push_back("n");
    if (access("/usr/bin/nano", X_OK) == 0) all += record(in + "nano " + name, nanoKeys);
    std::remove(file.c_str());
    rmdir(folder);
    return all;
}

// The clock of the figures: the wall clock, or with --cpu the thread's processor time.
bool g_cpuTime = false;

double clockSeconds() {
    if (g_cpuTime) {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Context : BenchContext {
    explicit Context(int displayMode) : BenchContext(displayMode, "bench_engine") {}
};

// libvterm 0.1.4 with its parser, state and screen (80 x 24, no callbacks), fed the same
// blocks of 512 bytes.
double runVterm(const std::string& corpus, double seconds) {
    VTerm* vt = vterm_new(24, 80);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    size_t total = 0;
    const double start = clockSeconds();
    double elapsed = 0;
    do {
        for (size_t off = 0; off < corpus.size(); off += 512) {
            const size_t n = std::min<size_t>(512, corpus.size() - off);
            vterm_input_write(vt, corpus.data() + off, n);
        }
        total += corpus.size();
        elapsed = clockSeconds() - start;
    } while (elapsed < seconds);
    vterm_free(vt);
    return static_cast<double>(total) / elapsed / 1e6;
}

bool readFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return true;
}

// Feeds the corpus in blocks of 512 bytes (what the main loop takes per pass) for at
// least `seconds`, with a refresh of the view every `refreshEvery` bytes.
double run(int displayMode, const std::string& corpus, double seconds, bool perByte, size_t refreshEvery) {
    Context c(displayMode);
    const auto* data = reinterpret_cast<const uint8_t*>(corpus.data());
    size_t total = 0;
    const double start = clockSeconds();
    double elapsed = 0;
    size_t sinceRefresh = 0;
    do {
        for (size_t off = 0; off < corpus.size(); off += 512) {
            const size_t n = std::min<size_t>(512, corpus.size() - off);
            if (perByte) {
                for (size_t i = 0; i < n; ++i) interpretByte(c.t, data[off + i]);
            } else {
                interpretBlock(c.t, data + off, n);
            }
            sinceRefresh += n;
            if (sinceRefresh >= refreshEvery) {
                refreshView(c.t, false);
                sinceRefresh = 0;
            }
        }
        total += corpus.size();
        elapsed = clockSeconds() - start;
    } while (elapsed < seconds);
    c.machine.dos.captured.clear();
    return static_cast<double>(total) / elapsed / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> files;  // name, path
    std::string saveNcurses;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cpu") {
            g_cpuTime = true;
        } else if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--save-ncurses" && i + 1 < argc) {
            saveNcurses = argv[++i];
        } else if ((a == "--corpora" || a == "--file") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--file") {
                files.emplace_back("file " + v.substr(v.find_last_of('/') + 1), v);
            } else {
                for (const char* n : {"plain", "colour", "edit", "scroll"}) files.emplace_back(std::string("file ") + n, v + "/" + n);
            }
        } else {
            args.push_back(a);
        }
    }
    const double seconds = !args.empty() ? std::atof(args[0].c_str()) : 1.0;
    // bench_engine SECONDS CORPUS [VIEW]: one corpus (the start of its name: plain,
    // colour, full, region, ncurses, file) in one view (vterm, gfx, cga, byte, model), for
    // profiling.
    const std::string only = args.size() > 1 ? args[1] : "";
    const std::string view = args.size() > 2 ? args[2] : "";
    std::mt19937 rng(615);
    struct Corpus {
        const char* name;
        std::string bytes;
        std::string label;  // the name when not a literal
    };
    std::vector<Corpus> corpora;
    auto wanted = [&](const char* name) { return only.empty() || std::string(name).rfind(only, 0) == 0; };
    // All four are drawn in turn from one generator, so that one alone is the same as in
    // the whole table: those before a wanted one are drawn without keeping their bytes,
    // those after the last wanted one not at all.
    struct Generated {
        const char* name;
        std::string (*make)(std::mt19937&, bool);
    };
    static const Generated kGenerated[] = {{"plain text", plainText},
                                           {"colour changes", colourText},
                                           {"full-screen editing", fullScreenEditing},
                                           {"region scrolling", regionScrolling}};
    size_t drawn = 0;  // the generated corpora up to the last wanted one
    for (size_t g = 0; g < std::size(kGenerated); ++g)
        if (wanted(kGenerated[g].name)) drawn = g + 1;
    for (size_t g = 0; g < drawn; ++g) {
        const bool keep = wanted(kGenerated[g].name);
        std::string bytes = kGenerated[g].make(rng, keep);
        if (keep) corpora.push_back({kGenerated[g].name, std::move(bytes)});
    }
    if (wanted("ncurses programs")) {
        std::string recorded = ncursesPrograms();
        if (!recorded.empty()) {
            std::string big;
            while (big.size() < kCorpusBytes / 4) big += recorded;
            corpora.push_back({"ncurses programs", big});
            std::printf("recorded ncurses output: %zu bytes (less, vim, dialog, nano)\n", recorded.size());
            if (!saveNcurses.empty()) {
                std::FILE* f = std::fopen(saveNcurses.c_str(), "wb");
                if (!f || std::fwrite(big.data(), 1, big.size(), f) != big.size() || std::fclose(f) != 0) {
                    std::fprintf(stderr, "bench_engine: cannot write %s\n", saveNcurses.c_str());
                    return 1;
                }
            }
        }
    }
    for (const auto& [name, path] : files) {
        if (!wanted(name.c_str())) continue;
        std::string bytes;
        if (!readFile(path, bytes) || bytes.empty()) {
            std::fprintf(stderr, "bench_engine: cannot read %s\n", path.c_str());
            return 1;
        }
        corpora.push_back({"", std::move(bytes)});
        corpora.back().label = name;
    }

    // The periodic refresh of the main loop comes every 1 to 6 ticks (55 to 330 ms); at
    // these rates that is many megabytes. Every 64 KiB is a generous stand-in.
    const size_t refreshEvery = 64 * 1024;
    const size_t never = SIZE_MAX;
    // The figures of one corpus are taken in rounds: each round measures every view and
    // libvterm for a slice of the time, one after the other, so that a change of the
    // processor's speed (this machine's change over minutes) falls on all of them alike.
    // A figure is the median over the rounds; a ratio is the median of the rounds' own
    // ratios, each taken from figures measured moments apart.
    auto column = [](double value, bool measured) {
        char buf[32];
        if (measured)
            std::snprintf(buf, sizeof buf, "%14.1f", value);
        else
            std::snprintf(buf, sizeof buf, "%14s", "");
        return std::string(buf);
    };
    auto ratio = [&](const std::vector<double>& ours, const std::vector<double>& theirs) {
        std::vector<double> each;
        for (size_t r = 0; r < ours.size() && r < theirs.size(); ++r)
            if (ours[r] > 0 && theirs[r] > 0) each.push_back(ours[r] / theirs[r]);
        char buf[32];
        if (!each.empty())
            std::snprintf(buf, sizeof buf, "%9.1fx", median(each));
        else
            std::snprintf(buf, sizeof buf, "%10s", "");
        return std::string(buf);
    };
    std::printf("%d rounds of %.2f s a figure\n", rounds, seconds / rounds);
    std::printf("%-22s %14s %14s %14s %14s %14s %10s %10s\n", "corpus (MB/s)", "libvterm", "graphics view",
                "model only", "CGA text", "per byte (gfx)", "gfx/vterm", "model/vt");
    enum { kVterm, kGfx, kModel, kCga, kByte, kViews };
    static const char* const kViewNames[kViews] = {"vterm", "gfx", "model", "cga", "byte"};
    for (const Corpus& c : corpora) {
        std::vector<double> figures[kViews];
        const double slice = seconds / rounds;
        for (int r = 0; r < rounds; ++r) {
            for (int v = 0; v < kViews; ++v) {
                if (!view.empty() && view != kViewNames[v]) continue;
                double value = 0;
                switch (v) {
                    case kVterm: value = runVterm(c.bytes, slice); break;
                    case kGfx: value = run(kModeGraphics, c.bytes, slice, false, refreshEvery); break;
                    // Monochrome text view, no periodic refresh: the engine and the model
                    // alone (the view hooks of that family do nothing on a scroll).
                    case kModel: value = run(kModeMono, c.bytes, slice, false, never); break;
                    case kCga: value = run(kModeCga, c.bytes, slice, false, refreshEvery); break;
                    case kByte: value = run(kModeGraphics, c.bytes, slice, true, refreshEvery); break;
                }
                figures[v].push_back(value);
            }
        }
        std::string cells;
        for (int v = 0; v < kViews; ++v) cells += column(median(figures[v]), !figures[v].empty()) + " ";
        std::printf("%-22s %s%s %s\n", c.label.empty() ? c.name : c.label.c_str(), cells.c_str(),
                    ratio(figures[kGfx], figures[kVterm]).c_str(), ratio(figures[kModel], figures[kVterm]).c_str());
        std::fflush(stdout);
    }
    return 0;
}
