// The window presenter: in-process with SDL's dummy (or offscreen) driver (pixels read
// back, key events pumped into the BIOS keyboard, the speaker's square wave), and as a
// real window under Xvfb, whose screenshot must show the pixels of the PNG snapshot.
#include "front/sdl_presenter.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "front/snapshot.h"
#include "front_fixture.h"
#include "pc/machine.h"
#include "support/files.h"

namespace front {
namespace {

// A window on a driver that needs no display server, for a machine on the clock `Mode`;
// the drivers asked for are given back to SDL's own choice afterwards.
template <pc::TimeMode Mode>
class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        presenter_ = SdlPresenter::create(machine_);
        if (!presenter_) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            presenter_ = SdlPresenter::create(machine_);
        }
        ASSERT_TRUE(presenter_) << SDL_GetError();
    }
    void TearDown() override {
        presenter_.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    pc::Machine machine_{Mode};
    std::unique_ptr<SdlPresenter> presenter_;
};

// Runs the body with SDL on a driver that needs no display server, on virtual time.
class SdlNoDisplay : public SdlWindow<pc::TimeMode::Virtual> {
  protected:
    std::vector<uint32_t> drain() {
        std::vector<uint32_t> out;
        pc::KeyPair k;
        while (machine_.keyboard.read(k)) out.push_back((k.scan << 8) | k.ascii);
        return out;
    }
    void pressKey(SDL_Scancode sc, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
};

// The same on real time, where the presenter thread paces the frames.
using SdlPacing = SdlWindow<pc::TimeMode::Real>;

TEST_F(SdlNoDisplay, WindowShowsTheRenderedAdapter) {
    struct Case {
        pc::AdapterKind kind;
        uint8_t mode;
        int aspectX, aspectY;  // window pixels per adapter pixel before the scale
    } cases[] = {{pc::AdapterKind::Vga, 0x03, 1, 1}, {pc::AdapterKind::Vga, 0x23, 1, 1},
                 {pc::AdapterKind::Cga, 0x03, 1, 2}, {pc::AdapterKind::Vga, 0x0D, 2, 2},
                 {pc::AdapterKind::Vga, 0x01, 2, 1}, {pc::AdapterKind::Mono, 0x07, 1, 1}};
    for (const Case& c : cases) {
        machine_.video.setKind(c.kind);
        ASSERT_TRUE(machine_.video.setMode(c.mode));
        if (machine_.video.modeInfo().family == pc::ModeFamily::Text) {
            fronttest::drawKnownScreen(machine_.video, true);
        } else {
            for (uint32_t i = 0; i < 8000; i += 7) machine_.video.writeA000(i, 0xA5);
        }
        presenter_->frame();
        pc::Frame shown;
        ASSERT_TRUE(presenter_->readBack(shown));
        const pc::Frame expected = renderAdapter(machine_.video);
        ASSERT_EQ(shown.width_px, expected.width_px) << int(c.mode);
        ASSERT_EQ(shown.height_px, expected.height_px) << int(c.mode);
        EXPECT_TRUE(shown.rgb == expected.rgb) << "mode " << int(c.mode);
        // A 200-line mode fills the window line-doubled, a 320-pixel one pixel-doubled.
        int w = 0, h = 0;
        SDL_GetWindowSize(presenter_->window(), &w, &h);
        EXPECT_EQ(w, expected.width_px * c.aspectX * presenter_->scale()) << int(c.mode);
        EXPECT_EQ(h, expected.height_px * c.aspectY * presenter_->scale()) << int(c.mode);
    }
}

TEST_F(SdlNoDisplay, AModeChangeKeepsTheWindowOnItsDisplay) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(presenter_->window()), &usable),
              0);
    // From the low-right corner, a taller and a wider mode must still show their bottom
    // lines and right columns.
    for (uint8_t mode : {uint8_t{0x12}, uint8_t{0x03}, uint8_t{0x26}}) {
        SDL_SetWindowPosition(presenter_->window(), usable.x + usable.w - 100,
                              usable.y + usable.h - 100);
        ASSERT_TRUE(machine_.video.setMode(mode));
        presenter_->frame();
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(presenter_->window(), &x, &y);
        SDL_GetWindowSize(presenter_->window(), &w, &h);
        const pc::VideoModeInfo& m = machine_.video.modeInfo();
        EXPECT_EQ(w, m.width_px * presenter_->scale()) << int(mode);
        EXPECT_EQ(h, m.height_px * presenter_->scale()) << int(mode);
        if (w <= usable.w) {
            EXPECT_LE(x + w, usable.x + usable.w) << int(mode);
        }
        if (h <= usable.h) {
            EXPECT_LE(y + h, usable.y + usable.h) << int(mode);
        }
        EXPECT_GE(x, usable.x) << int(mode);
        EXPECT_GE(y, usable.y) << int(mode);
    }
}

TEST_F(SdlNoDisplay, KeyEventsBecomeBiosPairsAndCloseTypesAltX) {
    pressKey(SDL_SCANCODE_A, KMOD_LSHIFT);
    pressKey(SDL_SCANCODE_KP_ENTER, KMOD_NONE);
    pressKey(SDL_SCANCODE_DELETE, KMOD_NONE);
    pressKey(SDL_SCANCODE_KP_PERIOD, KMOD_NONE);
    pressKey(SDL_SCANCODE_F11, KMOD_NONE);
    pressKey(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);  // a shift key alone types nothing
    pressKey(SDL_SCANCODE_PAUSE, KMOD_LCTRL);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    machine_.clock.idle();  // the presenter pumps from the idle hook
    EXPECT_EQ(drain(), (std::vector<uint32_t>{0x1E41, 0xE00D, 0x53E0, 0x5300, 0x8500, 0x2D00}));
    EXPECT_TRUE(machine_.keyboard.takeCtrlBreak());
}

TEST_F(SdlNoDisplay, AltWithKeypadDigitsTypesTheDecimalCode) {
    pressKey(SDL_SCANCODE_KP_1, KMOD_LALT);
    pressKey(SDL_SCANCODE_KP_5, KMOD_LALT);
    pressKey(SDL_SCANCODE_KP_6, KMOD_LALT);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_LALT;
    SDL_PushEvent(&up);
    pressKey(SDL_SCANCODE_KP_2, KMOD_LALT);  // 2, 5, 8 = 258: kept modulo 256
    pressKey(SDL_SCANCODE_KP_5, KMOD_LALT);
    pressKey(SDL_SCANCODE_KP_8, KMOD_LALT);
    SDL_PushEvent(&up);
    SDL_PushEvent(&up);                      // Alt alone: nothing
    pressKey(SDL_SCANCODE_KP_2, KMOD_LALT);  // 256 is 0: nothing, as the BIOS
    pressKey(SDL_SCANCODE_KP_5, KMOD_LALT);
    pressKey(SDL_SCANCODE_KP_6, KMOD_LALT);
    SDL_PushEvent(&up);
    pressKey(SDL_SCANCODE_KP_6, KMOD_LALT);  // another key in between drops the code
    pressKey(SDL_SCANCODE_X, KMOD_LALT);
    SDL_PushEvent(&up);
    presenter_->pumpEvents();
    EXPECT_EQ(drain(), (std::vector<uint32_t>{0x009C, 0x0002, 0x2D00}));
}

TEST_F(SdlNoDisplay, PresentsOnlyChangedPicturesAndOpensAudioAtTheFirstSound) {
    ASSERT_TRUE(machine_.video.setMode(0x03));
    fronttest::drawKnownScreen(machine_.video, true);  // no cursor, nothing blinks
    presenter_->frame();
    const uint64_t first = presenter_->framesPresented();
    // Text memory written with what it already holds: nothing new to see.
    fronttest::putText(machine_.video, 0, 0, "TAVIK-G", 0x1F);
    presenter_->frame();
    fronttest::putText(machine_.video, 0, 0, "TAVIK-G", 0x1F);
    for (int i = 0; i < 5; ++i) machine_.clock.idle();
    const uint64_t afterSame = presenter_->framesPresented();
    fronttest::putText(machine_.video, 0, 0, "X", 0x1F);
    presenter_->frame();
    EXPECT_LE(afterSame - first, 1u);  // at most the rewrite of the title, if it differed
    EXPECT_EQ(presenter_->framesPresented(), afterSame + 1);

    // Silence opens no audio device; the first tone does.
    for (int i = 0; i < 3; ++i) machine_.clock.idle();
    EXPECT_FALSE(presenter_->audioOpen());
    machine_.out(0x43, 0xB6);
    machine_.out(0x42, 0xA9);
    machine_.out(0x42, 0x04);  // 1193182 / 1193 Hz: about 1 kHz
    machine_.out(0x61, 0x03);
    machine_.clock.idle();
    EXPECT_TRUE(presenter_->audioOpen());
    machine_.out(0x61, 0x00);
}

// Graphics memory changed on every pass of a busy loop (the clock's once-a-tick service
// and idles that do not sleep) until the presenter thread has presented some of the
// pictures, at least `passes` passes; false if it never did within a bound.
bool floodUntilThePresenterThreadPresents(pc::Machine& machine, SdlPresenter& presenter,
                                          uint32_t passes) {
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < passes || presenter.framesPresentedByThread() == 0; ++i) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) return false;
        machine.video.writeA000((i * 37) % 38400, static_cast<uint8_t>(i));
        machine.clock.service();
        machine.clock.wake();
        machine.clock.idle();
    }
    return true;
}

// Long sleeps on the machine's clock, each ended early by the presenter when it has a
// frame, until `done` holds or `bound` has passed; whether `done` held.
template <class Done>
bool sleepUntil(pc::Machine& machine, Done done, std::chrono::seconds bound) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start >= bound) return false;
        machine.clock.idleUntil(machine.clock.elapsed_ns() + 10000000000ull);
    }
    return true;
}

// Changes faster than frames are worth drawing go to the presenter thread, which may leave
// out a picture the next one covers; the last picture is on the window soon after the
// changes stop, even while the program would sleep for seconds.
TEST_F(SdlPacing, AFloodGoesToThePresenterThreadAndThePictureAtRestIsShown) {
    ASSERT_TRUE(machine_.video.setMode(0x12));
    ASSERT_TRUE(floodUntilThePresenterThreadPresents(machine_, *presenter_, 2000));
    pc::Frame shown;
    const pc::Frame expected = renderAdapter(machine_.video);
    EXPECT_TRUE(sleepUntil(
        machine_, [&] { return presenter_->readBack(shown) && shown.rgb == expected.rgb; },
        std::chrono::seconds(5)));
}

// The card's blink goes on being shown (the cursor and blinking text change the picture
// at their own pace, without any change of memory).
TEST_F(SdlPacing, TheBlinkGoesOnWhileNothingElseChanges) {
    ASSERT_TRUE(machine_.video.setMode(0x03));
    fronttest::drawKnownScreen(machine_.video, false);  // a cursor and a blinking row
    presenter_->frame();
    const uint64_t first = presenter_->framesPresented();
    sleepUntil(
        machine_, [&] { return presenter_->framesPresented() >= first + 4; },
        std::chrono::seconds(10));
    EXPECT_GE(presenter_->framesPresented(), first + 4);
}

// The machine's exit hooks (every way out runs them) stop the presenter thread; what it
// had not taken is presented, and the window goes on showing pictures from the main
// thread until it is closed.
TEST_F(SdlPacing, TheExitHooksStopThePresenterThread) {
    ASSERT_TRUE(machine_.video.setMode(0x12));
    ASSERT_TRUE(floodUntilThePresenterThreadPresents(machine_, *presenter_, 200));
    machine_.video.writeA000(100, 0x5A);
    machine_.clock.service();
    machine_.clock.wake();
    machine_.clock.idle();  // handed to the thread, or put off
    machine_.runExitHooks();
    const uint64_t byThread = presenter_->framesPresentedByThread();
    pc::Frame shown;
    presenter_->frame();
    ASSERT_TRUE(presenter_->readBack(shown));
    EXPECT_TRUE(shown.rgb == renderAdapter(machine_.video).rgb);
    machine_.video.writeA000(200, 0xA5);
    const uint64_t before = presenter_->framesPresented();
    presenter_->frame();
    EXPECT_EQ(presenter_->framesPresented(), before + 1);
    ASSERT_TRUE(presenter_->readBack(shown));
    EXPECT_TRUE(shown.rgb == renderAdapter(machine_.video).rgb);
    EXPECT_EQ(presenter_->framesPresentedByThread(), byThread);
}

TEST(SquareWave, FollowsTheSpeakerGateAndFrequency) {
    SquareWave w(44100);
    std::vector<int16_t> buf(4410);
    w.fill(buf.data(), static_cast<int>(buf.size()));
    for (int16_t s : buf) ASSERT_EQ(s, 0);  // off: silence
    w.set(true, 1000);
    w.fill(buf.data(), static_cast<int>(buf.size()));
    int edges = 0, high = 0;
    for (size_t i = 1; i < buf.size(); ++i) {
        if ((buf[i] > 0) != (buf[i - 1] > 0)) ++edges;
        if (buf[i] > 0) ++high;
    }
    EXPECT_NEAR(edges, 200, 2);  // 100 ms of 1000 Hz: 100 periods, two edges each
    EXPECT_NEAR(high, 2205, 30);
    w.set(true, 30000);  // above what 44.1 kHz carries: silent rather than aliased
    w.fill(buf.data(), 100);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(buf[i], 0);
}

std::string run(const std::string& cmd) {
    return support::commandOutput(cmd);
}

using support::readFile;

// A DISPLAY naming no running X server (a stale setting) starts no window: SDL's drivers
// that show nothing count only when asked for by name.
TEST(SdlDisplay, ADeadDisplayStartsNoWindow) {
    // In a child process: SDL's probing of the other video drivers leaves allocations of
    // the system's libraries behind, and the environment stays the test's own.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int dead = 90;
        while (::access(("/tmp/.X11-unix/X" + std::to_string(dead)).c_str(), F_OK) == 0) ++dead;
        setenv("DISPLAY", (":" + std::to_string(dead)).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("TAVIK_DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pc::Machine machine{pc::TimeMode::Virtual};
        if (SdlPresenter::create(machine)) _exit(1);
        // The automatic choice goes on to the next presenter (none here: no terminal).
        if (attachPresenter(machine)->kind() == DisplayKind::Sdl) _exit(2);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "a window started on a dead display";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the window was chosen on a dead display";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The window's functions come from the library file, each one looked up: a file that is
// not there, or is not SDL, gives no table and says why.
TEST(SdlLibrary, TheTableIsLoadedWholeOrNotAtAll) {
    struct Case {
        const char* file;
        bool loads;
        const char* said;  // in the error
    } cases[] = {{kSdlLibraryFile, true, ""},
                 {"libSDL2-not-there.so.0", false, "libSDL2-not-there.so.0"},
                 {"libc.so.6", false, "has no SDL_InitSubSystem"}};
    for (const Case& c : cases) {
        SdlLibrary table;
        std::string error;
        EXPECT_EQ(loadSdlLibrary(c.file, table, error), c.loads) << c.file << ": " << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.file << ": " << error;
        int missing = 0;
#define TAVIK_SDL_COUNT_MISSING(name) missing += table.name ? 0 : 1;
        TAVIK_SDL_FUNCTIONS(TAVIK_SDL_COUNT_MISSING)
        TAVIK_SDL_COUNT_MISSING(GetWindowWMInfo)
#undef TAVIK_SDL_COUNT_MISSING
        EXPECT_EQ(missing, c.loads ? 0 : static_cast<int>(sizeof(SdlLibrary) / sizeof(void*)))
            << c.file;
    }
    // The library the window uses is the one these tests drive.
    ASSERT_NE(sdlLibrary(), nullptr);
    EXPECT_EQ(sdlLibrary()->InitSubSystem, &SDL_InitSubSystem);
}

// The program starts without SDL (the dynamic loader maps it only when the window is
// chosen), and without the library it says so and goes on without a window.
TEST(SdlLibrary, TheProgramNeedsTheLibraryOnlyForTheWindow) {
    const std::string tavik = TAVIK_BINARY_DIR "/src/tavik";
    const std::string loaded = run("LD_TRACE_LOADED_OBJECTS=1 " + tavik + " 2>&1");
    EXPECT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << loaded;

    if (run("unshare -rm true 2>/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "no mount namespace of our own here (unshare -rm), to hide the library";
    // The library's file, covered by an empty one in a mount namespace of the run's own.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&SDL_InitSubSystem), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    const std::string dir =
        ::testing::TempDir() + "tavik-front-nosdl-" + std::to_string(getpid()) + "/";
    run("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
    const std::string inner = "mount --bind /dev/null '" + std::string(info.dli_fname) +
                              "' && printf 'Alt-X\\n' | env -i PATH=/usr/bin:/bin "
                              "TAVIK_DISPLAY=sdl DISPLAY=:0 TAVIK_CLOCK=virtual TAVIKDIR=" +
                              dir + " TAVIK_COM1=exec:cat timeout -k 5 60 " + tavik +
                              " -q >/dev/null 2>" + dir + "err; echo $?";
    EXPECT_EQ(run("unshare -rm sh -c \"" + inner + "\""), "0\n") << readFile(dir + "err");
    const std::string err = readFile(dir + "err");
    EXPECT_NE(err.find("tavik: no window: the SDL2 library cannot be loaded ("), std::string::npos)
        << err;
    EXPECT_NE(err.find(kSdlLibraryFile), std::string::npos) << err;
    run("rm -rf '" + dir + "'");
}

TEST(SdlUnderXvfb, ScreenshotOfTheWindowEqualsThePngSnapshot) {
    for (const char* tool : {"xvfb-run", "import"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed (scripts/packages.txt)";
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = 0;
    const std::string dir =
        ::testing::TempDir() + "tavik-front-xvfb-" + std::to_string(getpid()) + "/";
    run("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
    // The child shows the known screen in a window; once it is up, the root window is
    // photographed, and the child ends with its own PNG snapshot.
    const std::string script =
        "TAVIK_FRONT_CHILD=sdl TAVIK_FRONT_STEADY=1 TAVIK_FRONT_READY=" + dir +
        "ready SDL_AUDIODRIVER=dummy TAVIK_SNAPSHOT=" + dir + "snap.png '" + exe + "' 2>" + dir +
        "stderr & pid=$!; for i in $(seq 200); do [ -f " + dir +
        "ready ] && break; sleep 0.05; done; sleep 0.5; import -window root " + dir +
        "shot.png; kill -TERM $pid; wait $pid";
    std::ofstream(dir + "run.sh") << script << "\n";
    run("xvfb-run -a -s '-screen 0 1024x768x24' sh " + dir + "run.sh >" + dir + "xvfb.log 2>&1");
    const std::string ready = readFile(dir + "ready");
    ASSERT_FALSE(ready.empty()) << readFile(dir + "stderr") << readFile(dir + "xvfb.log");
    int pid = 0, x = 0, y = 0, scale = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "%d %d %d %d", &pid, &x, &y, &scale), 4) << ready;
    pc::Frame shot, snap;
    std::string error;
    ASSERT_TRUE(readPng(dir + "shot.png", shot, error)) << error;
    ASSERT_TRUE(readPng(dir + "snap.png", snap, error)) << error;  // written on SIGTERM
    ASSERT_GT(snap.width_px, 0);
    ASSERT_LE(x + snap.width_px * scale, shot.width_px);
    ASSERT_LE(y + snap.height_px * scale, shot.height_px);
    int mismatches = 0;
    for (int py = 0; py < snap.height_px * scale; ++py)
        for (int px = 0; px < snap.width_px * scale; ++px)
            if (!(shot.pixel(x + px, y + py) == snap.pixel(px / scale, py / scale))) ++mismatches;
    EXPECT_EQ(mismatches, 0) << "window at " << x << "," << y << " scale " << scale;
    // The snapshot is the adapter state the child drew.
    pc::VideoAdapter v(pc::AdapterKind::Vga);
    fronttest::drawKnownScreen(v, true);
    EXPECT_TRUE(renderAdapter(v).rgb == snap.rgb);
    run("rm -rf '" + dir + "'");
}

}  // namespace
}  // namespace front
