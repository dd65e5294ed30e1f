#include "front/sdl_presenter.h"

#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "front/sdl_keys.h"
#include "pc/dos.h"
#include "pc/machine.h"

namespace front {

namespace {

constexpr int kSampleRate_hz = 44100;
constexpr int16_t kAmplitude = 6000;
// A picture handed over within this long of the last one goes to the presenter thread;
// after a longer spell it is presented at once.
// (Longer than two ticks: a busy program shows its pictures once a tick.)
constexpr auto kQuiet = std::chrono::milliseconds(120);
// How long flush() waits for the presenter thread at most.
constexpr auto kFlushLimit = std::chrono::seconds(5);

// The largest whole-number scale at which a w x h picture fits the display (at least 1).
int fittingScale(const SdlLibrary& api, int w, int h, int display = 0) {
    SDL_Rect usable{};
    if (w <= 0 || h <= 0 || api.GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
        return 1;
    int s = 1;
    while ((s + 1) * w <= usable.w && (s + 1) * h <= usable.h && s < 8) ++s;
    return s;
}

// How many window pixels one adapter pixel spans across and down before the scale, so
// that every mode fills a 4:3 monitor as it did: 200-line modes are shown line-doubled
// and 320-pixel modes with doubled pixels (as a VGA shows the CGA modes).
void pixelAspect(int w, int h, int& ax, int& ay) {
    ax = w <= 360 ? 2 : 1;
    ay = h <= 200 ? 2 : 1;
}

int keypadDigit(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_KP_0:
            return 0;
        case SDL_SCANCODE_KP_1:
            return 1;
        case SDL_SCANCODE_KP_2:
            return 2;
        case SDL_SCANCODE_KP_3:
            return 3;
        case SDL_SCANCODE_KP_4:
            return 4;
        case SDL_SCANCODE_KP_5:
            return 5;
        case SDL_SCANCODE_KP_6:
            return 6;
        case SDL_SCANCODE_KP_7:
            return 7;
        case SDL_SCANCODE_KP_8:
            return 8;
        case SDL_SCANCODE_KP_9:
            return 9;
        default:
            return -1;
    }
}

}  // namespace

void SquareWave::fill(int16_t* out, int n) {
    const bool on = on_.load(std::memory_order_relaxed);
    const uint32_t f = frequency_hz_.load(std::memory_order_relaxed);
    if (!on || f == 0 || f * 2 > static_cast<uint32_t>(rate_hz_)) {
        std::memset(out, 0, static_cast<size_t>(n) * sizeof(int16_t));
        return;
    }
    const double step = static_cast<double>(f) / rate_hz_;
    for (int i = 0; i < n; ++i) {
        out[i] = phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

std::unique_ptr<SdlPresenter> SdlPresenter::create(pc::Machine& machine) {
    std::string why;
    const SdlLibrary* api = sdlLibrary(&why);
    if (!api) {
        // Said once: the automatic choice goes on to the next presenter without a window.
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "tavik: no window: the SDL2 library cannot be loaded (%s)\n",
                         why.c_str());
        told = true;
        return nullptr;
    }
    std::unique_ptr<SdlPresenter> p(new SdlPresenter(machine, *api));
    if (!p->start()) return nullptr;
    return p;
}

SdlPresenter::SdlPresenter(pc::Machine& machine, const SdlLibrary& api)
    : Presenter(machine), api_(api) {}

bool SdlPresenter::start() {
    if (api_.InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // A window counts only on a real display: with a display server named but not there
    // (a stale DISPLAY), SDL falls back to drivers that show nothing and read no keys.
    // Those are taken only when asked for by name (SDL_VIDEODRIVER).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) {
        const char* driver = api_.GetCurrentVideoDriver();
        const std::string_view name = driver ? driver : "";
        if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
            api_.QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
    }
    pc::loadRomFonts(pc::dataDirectory(), fonts_);
    pc::renderFrame(machine_.video, fonts_, pc::RenderPhase{}, frame_);
    int w = frame_.width_px > 0 ? frame_.width_px : 640;
    int h = frame_.height_px > 0 ? frame_.height_px : 400;
    pixelAspect(w, h, aspectX_, aspectY_);
    w *= aspectX_;
    h *= aspectY_;
    scale_ = fittingScale(api_, w, h);
    window_ = api_.CreateWindow("TAVIK-G", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w * scale_, h * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        api_.QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The software renderer: a whole-number scale of a small picture is cheap to draw,
    // and it spares the threads and the memory of a GL driver (a software one under a
    // virtual X server).
    api_.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = api_.CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = api_.CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        api_.DestroyWindow(window_);
        window_ = nullptr;
        api_.QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    api_.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    api_.RenderSetIntegerScale(renderer_, SDL_TRUE);

    refresh_ns_ = displayRefreshPeriod().count();
    pending_ = std::make_unique<pc::VideoAdapter>(machine_.video.kind());
    working_ = std::make_unique<pc::VideoAdapter>(machine_.video.kind());

    // Wake the idle sleep when the X server sends something, so keys need not wait for
    // the next tick. (Other video drivers are pumped once a tick.)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (api_.GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display) {
        xDisplay_ = info.info.x11.display;
        watchId_ = machine_.clock.watch(ConnectionNumber(info.info.x11.display), POLLIN,
                                        [this](short) { pumpIfFree(); });
    }
    // The presenter thread's word that SDL is free again and events wait.
    signalFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (signalFd_ >= 0)
        signalWatch_ = machine_.clock.watch(signalFd_, POLLIN, [this](short) {
            uint64_t count = 0;
            while (::read(signalFd_, &count, sizeof count) > 0) {
            }
            if (watchId_) machine_.clock.setWatchEvents(watchId_, POLLIN);
            pumpIfFree();
        });
    start_ms_ = api_.GetTicks64();
    idleId_ = machine_.clock.addIdleCallback([this] { idle(); });
    // Every way out stops the presenter thread first (the hooks run before an exit).
    exitHook_ = machine_.addExitHook([this] {
        exitHook_ = 0;
        stopThread();
    });
    frame();
    if (signalFd_ >= 0) thread_ = std::thread([this] { presenterLoop(); });
    return true;
}

SdlPresenter::~SdlPresenter() {
    stopThread();
    if (exitHook_) machine_.removeExitHook(exitHook_);
    if (idleId_) machine_.clock.removeIdleCallback(idleId_);
    if (watchId_) machine_.clock.unwatch(watchId_);
    if (signalWatch_) machine_.clock.unwatch(signalWatch_);
    if (signalFd_ >= 0) ::close(signalFd_);
    if (audio_) api_.CloseAudioDevice(audio_);
    if (audioInit_) api_.QuitSubSystem(SDL_INIT_AUDIO);
    if (texture_) api_.DestroyTexture(texture_);
    if (renderer_) api_.DestroyRenderer(renderer_);
    if (window_) api_.DestroyWindow(window_);
    api_.QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPresenter::audioCallback(void* self, Uint8* stream, int len) {
    static_cast<SquareWave*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                         len / static_cast<int>(sizeof(int16_t)));
}

void SdlPresenter::openAudio() {
    // Sound is a bonus: without an audio device the terminal is silent. Tried once, when
    // the first sound plays.
    audioTried_ = true;
    std::lock_guard<std::mutex> sdl(sdl_);
    if (api_.InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioInit_ = true;
    wave_ = std::make_unique<SquareWave>(kSampleRate_hz);
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlPresenter::audioCallback;
    want.userdata = wave_.get();
    audio_ = api_.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_) api_.PauseAudioDevice(audio_, 0);
}

void SdlPresenter::syncSound() {
    const bool on = machine_.speaker.sounding();
    if (on && !audioTried_) openAudio();
    if (wave_) wave_->set(on, machine_.speaker.frequency_hz());
}

void SdlPresenter::pumpEvents() {
    std::lock_guard<std::mutex> sdl(sdl_);
    pumpWanted_ = false;
    pumpLocked();
}

void SdlPresenter::pumpIfFree() {
    // The presenter thread holds SDL while it presents: it signals once it is done (and
    // the X connection is left alone meanwhile, or its readiness would spin the loop).
    pumpWanted_ = true;
    std::unique_lock<std::mutex> sdl(sdl_, std::try_to_lock);
    if (!sdl.owns_lock()) {
        if (watchId_) machine_.clock.setWatchEvents(watchId_, 0);
        return;
    }
    pumpWanted_ = false;
    pumpLocked();
}

void SdlPresenter::pumpLocked() {
    SDL_Event e;
    while (api_.PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The terminal's own way out, so that it shuts down in order.
                machine_.keyboard.push(0x00, 0x2D);
                break;
            case SDL_KEYDOWN: {
                const int digit = keypadDigit(e.key.keysym.scancode);
                if (digit >= 0 && (e.key.keysym.mod & KMOD_ALT) &&
                    !(e.key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT))) {
                    // Alt-keypad entry: the code builds up, modulo 256, until Alt is let go.
                    if (!e.key.repeat)
                        altCode_ = ((altCode_ < 0 ? 0 : altCode_) * 10 + digit) & 0xFF;
                    break;
                }
                if (auto k = strokeForSdlKey(e.key.keysym.scancode, e.key.keysym.mod)) {
                    altCode_ = -1;  // any other key ends an Alt-keypad code unfinished
                    deliver(machine_.keyboard, *k);
                }
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_LALT ||
                    e.key.keysym.scancode == SDL_SCANCODE_RALT) {
                    // As the BIOS: a code of 0 (or a multiple of 256) types nothing.
                    if (altCode_ > 0) machine_.keyboard.push(static_cast<uint8_t>(altCode_), 0);
                    altCode_ = -1;
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    dirty_ = true;
                break;
            default:
                break;
        }
    }
    // The BIOS shift flags follow the real keys.
    const SDL_Keymod m = api_.GetModState();
    uint8_t flags = 0;
    if (m & KMOD_RSHIFT) flags |= 0x01;
    if (m & KMOD_LSHIFT) flags |= 0x02;
    if (m & KMOD_CTRL) flags |= 0x04;
    if (m & KMOD_ALT) flags |= 0x08;
    if (m & KMOD_NUM) flags |= 0x20;
    if (m & KMOD_CAPS) flags |= 0x40;
    machine_.keyboard.shiftFlags =
        static_cast<uint8_t>((machine_.keyboard.shiftFlags & 0x90) | flags);
}

void SdlPresenter::idle() {
    pumpIfFree();
    syncSound();
    // Pictures are handed over at most once a refresh of the display, which could show no
    // more, and take at most an eighth of the main thread's time (the next one waits seven
    // times as long as handing this one over took). The picture at rest is always shown:
    // a picture put off is handed over when it falls due.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextFrame_) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(nextFrame_ - now);
        machine_.clock.wakeBy(machine_.clock.elapsed_ns() + static_cast<uint64_t>(left.count()));
    } else if (submit(false)) {
        const auto end = std::chrono::steady_clock::now();
        nextFrame_ =
            std::max(end + 7 * (end - now), now + std::chrono::nanoseconds(refresh_ns_.load()));
    }
    // The card's blink counters change the picture (the cursor, blinking text) at their
    // own pace: awake for the next change while the picture shows either.
    bool blinks = phaseMatters_;
    if (blinks) {
        std::lock_guard<std::mutex> lock(handover_);
        blinks = !(quietKnown_ && quietGeneration_ == lastChanges_);
    }
    if (blinks) {
        const uint64_t now_ms = api_.GetTicks64() - start_ms_;
        const uint64_t frames = now_ms * 60 / 1000;
        const uint64_t next_ms = ((frames / 8 + 1) * 8 * 1000 + 59) / 60;
        machine_.clock.wakeBy(machine_.clock.elapsed_ns() + (next_ms - now_ms) * 1000000ull);
    }
}

void SdlPresenter::frame() {
    submit(true);
}

bool SdlPresenter::submit(bool here) {
    const pc::RenderPhase phase = pc::renderPhaseAt(api_.GetTicks64() - start_ms_);
    const bool phaseChanged = phase.text_visible != lastPhase_.text_visible ||
                              phase.cursor_visible != lastPhase_.cursor_visible;
    const bool contentChanged = dirty_ || machine_.video.changes() != lastChanges_;
    if (!contentChanged && !phaseChanged) return false;
    const bool exposed = dirty_;
    dirty_ = false;
    lastPhase_ = phase;
    lastChanges_ = machine_.video.changes();
    // Only a text mode shows the card's cursor and blinking characters.
    if (contentChanged) phaseMatters_ = machine_.video.modeInfo().family == pc::ModeFamily::Text;
    const auto now = std::chrono::steady_clock::now();
    const bool quiet = now - lastSubmit_ >= kQuiet;
    lastSubmit_ = now;
    std::unique_lock<std::mutex> lock(handover_);
    pending_->restoreFrom(machine_.video);
    pendingPhase_ = phase;
    pendingExposed_ = pendingExposed_ || exposed;
    pendingContent_ = pendingContent_ || contentChanged;
    pendingGeneration_ = lastChanges_;
    hasPending_ = true;
    ++handed_;
    if (!thread_.joinable()) {
        takeAndPresent(lock, false);
        return true;
    }
    if (here || quiet) {
        // Here and now, once the presenter thread is done with what it has (after a quiet
        // spell it has nothing). It may take this picture itself meanwhile: then it is
        // waited for.
        const bool free = presentedAll_.wait_for(
            lock, kFlushLimit, [this] { return finished_ + 1 >= handed_ || !hasPending_; });
        if (free && hasPending_) {
            takeAndPresent(lock, false);
            return true;
        }
        if (here)
            presentedAll_.wait_for(lock, kFlushLimit, [this] { return finished_ >= handed_; });
    }
    lock.unlock();
    wakeThread_.notify_one();
    return true;
}

void SdlPresenter::takeAndPresent(std::unique_lock<std::mutex>& lock, bool onThread) {
    std::swap(pending_, working_);
    const pc::RenderPhase phase = pendingPhase_;
    const bool exposed = pendingExposed_, content = pendingContent_;
    const uint64_t generation = pendingGeneration_;
    const uint64_t upTo = handed_;
    hasPending_ = pendingExposed_ = pendingContent_ = false;
    lock.unlock();
    present(*working_, phase, exposed, content, generation, onThread);
    lock.lock();
    finished_ = std::max(finished_, upTo);
    presentedAll_.notify_all();
}

void SdlPresenter::presenterLoop() {
    std::unique_lock<std::mutex> lock(handover_);
    for (;;) {
        wakeThread_.wait(lock, [this] { return hasPending_ || quit_; });
        if (quit_) break;
        const uint64_t before = presented_;
        takeAndPresent(lock, true);
        if (presented_ != before) ++byThread_;
    }
}

void SdlPresenter::stopThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(handover_);
        quit_ = true;
    }
    wakeThread_.notify_one();
    thread_.join();
    // What it left untaken is presented here, so that the window keeps the last picture.
    std::unique_lock<std::mutex> lock(handover_);
    if (hasPending_) takeAndPresent(lock, false);
}

void SdlPresenter::flush() {
    std::unique_lock<std::mutex> lock(handover_);
    presentedAll_.wait_for(lock, kFlushLimit, [this] { return finished_ >= handed_; });
}

uint64_t SdlPresenter::framesPresented() {
    flush();
    return presented_;
}

void SdlPresenter::present(const pc::VideoAdapter& video, pc::RenderPhase phase, bool exposed,
                           bool contentChanged, uint64_t generation, bool onThread) {
    pc::renderFrame(video, fonts_, phase, frame_);
    if (frame_.width_px <= 0 || frame_.height_px <= 0) return;
    // A frame is presented only when a pixel changed (or the window needs its picture),
    // and only the rows that changed since the last picture go into the texture.
    const size_t rowBytes = static_cast<size_t>(frame_.width_px) * 3;
    int top = 0, bottom = frame_.height_px;
    const bool comparable = !exposed && frame_.width_px == textureW_ &&
                            frame_.height_px == textureH_ && shown_.size() == frame_.rgb.size();
    if (comparable) {
        const uint8_t* a = frame_.rgb.data();
        const uint8_t* b = shown_.data();
        while (top < bottom && std::memcmp(a + top * rowBytes, b + top * rowBytes, rowBytes) == 0)
            ++top;
        while (bottom > top &&
               std::memcmp(a + (bottom - 1) * rowBytes, b + (bottom - 1) * rowBytes, rowBytes) == 0)
            --bottom;
    }
    const bool same = comparable && top == bottom;
    if (contentChanged || generation != countedGeneration_) {
        countedGeneration_ = generation;
        phaseOnlySame_ = 0;
    } else if (same && ++phaseOnlySame_ >= 2) {
        // Two blink phases in a row changed nothing (the cursor's alone, and the cursor's
        // with the text's): nothing on the screen blinks until the picture changes.
        std::lock_guard<std::mutex> lock(handover_);
        quietKnown_ = true;
        quietGeneration_ = generation;
    } else if (!same) {
        phaseOnlySame_ = 0;
    }
    if (same) return;
    shown_ = frame_.rgb;
    {
        std::lock_guard<std::mutex> sdl(sdl_);
        if (!texture_ || textureW_ != frame_.width_px || textureH_ != frame_.height_px) {
            if (texture_) api_.DestroyTexture(texture_);
            texture_ =
                api_.CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   frame_.width_px, frame_.height_px);
            if (!texture_) {
                textureW_ = textureH_ = 0;
                shown_.clear();
                return;
            }
            if (textureW_ != frame_.width_px || textureH_ != frame_.height_px) {
                // A new mode: the window takes the new picture size at the fitting scale,
                // and stays on its display (a taller mode must not push the bottom lines
                // off it).
                pixelAspect(frame_.width_px, frame_.height_px, aspectX_, aspectY_);
                const int w = frame_.width_px * aspectX_, h = frame_.height_px * aspectY_;
                scale_ = fittingScale(api_, w, h, api_.GetWindowDisplayIndex(window_));
                api_.SetWindowSize(window_, w * scale_, h * scale_);
                keepWindowOnScreen();
                refresh_ns_ = displayRefreshPeriod().count();
            }
            textureW_ = frame_.width_px;
            textureH_ = frame_.height_px;
            api_.RenderSetLogicalSize(renderer_, textureW_ * aspectX_, textureH_ * aspectY_);
        }
        ++presented_;
        const SDL_Rect rows{0, top, frame_.width_px, bottom - top};
        api_.UpdateTexture(texture_, &rows, frame_.rgb.data() + top * rowBytes,
                           frame_.width_px * 3);
        api_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        api_.RenderClear(renderer_);
        api_.RenderCopy(renderer_, texture_, nullptr, nullptr);
        api_.RenderPresent(renderer_);
        // Presenting reads the X server's replies, and the events that came with them
        // wait in the library's queue, where the connection's readiness no longer shows.
        const bool queued = xDisplay_ && QLength(static_cast<Display*>(xDisplay_)) > 0;
        if (queued && !onThread) pumpLocked();  // the main thread: at once
        if (queued && onThread) pumpWanted_ = true;
    }
    if (onThread && pumpWanted_.exchange(false)) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(signalFd_, &one, sizeof one);
    }
}

std::chrono::nanoseconds SdlPresenter::displayRefreshPeriod() {
    SDL_DisplayMode mode{};
    const int display = api_.GetWindowDisplayIndex(window_);
    int hz = 60;
    if (display >= 0 && api_.GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    return std::chrono::nanoseconds(1000000000 / hz);
}

void SdlPresenter::keepWindowOnScreen() {
    SDL_Rect usable{};
    const int display = api_.GetWindowDisplayIndex(window_);
    if (display < 0 || api_.GetDisplayUsableBounds(display, &usable) != 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    api_.GetWindowPosition(window_, &x, &y);
    api_.GetWindowSize(window_, &w, &h);
    // Left and top edges win when the window is larger than the display.
    const int nx = std::max(usable.x, std::min(x, usable.x + usable.w - w));
    const int ny = std::max(usable.y, std::min(y, usable.y + usable.h - h));
    if (nx != x || ny != y) api_.SetWindowPosition(window_, nx, ny);
}

bool SdlPresenter::readBack(pc::Frame& out) {
    flush();
    std::lock_guard<std::mutex> sdl(sdl_);
    if (!renderer_ || !texture_) return false;
    int ow = 0, oh = 0;
    if (api_.GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    // Draw once more (reading after a present reads an undefined buffer) and read.
    api_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    api_.RenderClear(renderer_);
    api_.RenderCopy(renderer_, texture_, nullptr, nullptr);
    std::vector<uint8_t> full(static_cast<size_t>(ow) * oh * 3);
    api_.RenderSetLogicalSize(renderer_, 0, 0);
    const int rc =
        api_.RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, full.data(), ow * 3);
    api_.RenderSetLogicalSize(renderer_, textureW_ * aspectX_, textureH_ * aspectY_);
    api_.RenderPresent(renderer_);
    if (rc != 0) return false;
    // The picture sits centred at a whole-number scale of its aspect-corrected size.
    const int s = std::max(1, std::min(ow / (textureW_ * aspectX_), oh / (textureH_ * aspectY_)));
    const int sx = s * aspectX_, sy = s * aspectY_;
    const int x0 = (ow - textureW_ * sx) / 2, y0 = (oh - textureH_ * sy) / 2;
    out.width_px = textureW_;
    out.height_px = textureH_;
    out.rgb.assign(static_cast<size_t>(textureW_) * textureH_ * 3, 0);
    for (int y = 0; y < textureH_; ++y)
        for (int x = 0; x < textureW_; ++x)
            std::memcpy(&out.rgb[(static_cast<size_t>(y) * textureW_ + x) * 3],
                        &full[(static_cast<size_t>(y0 + y * sy) * ow + x0 + x * sx) * 3], 3);
    return true;
}

}  // namespace front
