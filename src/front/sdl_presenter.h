// The window (SDL2, loaded only when the window is chosen: sdl_library.h): the adapter's
// picture exactly as the renderer makes it (the card's character ROM, text blink and the
// cursor shape by the card's own blink counters), scaled by whole numbers (200-line modes
// line-doubled, 320-pixel modes pixel-doubled, so each fills a 4:3 monitor); the speaker
// as a square wave at the programmed frequency while it sounds; key presses as the BIOS
// pairs of an IBM enhanced keyboard (sdl_keys.h), Ctrl with Pause as Ctrl-Break, and the
// BIOS's Alt-keypad entry (hold Alt, type a decimal code on the keypad, release Alt: that
// character). Closing the window types Alt-X, the terminal's own exit key.
//
// Events are pumped from the clock's idle hook on the main thread; a frame is presented
// only when a pixel changed, and the program wakes for the card's blink only while
// something blinks. While the picture keeps changing (a flood of output) the frames are
// drawn and presented by a presenter thread: the main thread hands it a copy of the card
// (a few hundred kilobytes copied, where drawing, scaling and presenting take
// milliseconds), and the thread takes the newest copy it finds, so that a picture the next
// one covers before the window could show it may be left out; the picture at rest is
// always shown. A frame after a quiet spell (an echo, a blink, the clock) is presented at
// once on the main thread, so that an idle program wakes one thread only. Every call
// into SDL's video side is made under one lock; the main thread never waits for it while
// the presenter thread presents (the events are pumped as soon as it is done). The audio
// device opens when the first sound plays; SDL's audio callback then reads two atomics and
// nothing of the machine.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "front/presenter.h"
#include "front/sdl_library.h"
#include "pc/render.h"

namespace front {

// Square wave synthesis of the speaker, filled by the audio thread from the tone the main
// thread sets.
class SquareWave {
  public:
    explicit SquareWave(int sampleRate_hz) : rate_hz_(sampleRate_hz) {}
    void set(bool on, uint32_t frequency_hz) {
        frequency_hz_.store(frequency_hz, std::memory_order_relaxed);
        on_.store(on, std::memory_order_relaxed);
    }
    // Fills n signed 16-bit samples (silence while off or above what the rate can carry).
    void fill(int16_t* out, int n);

  private:
    int rate_hz_;
    std::atomic<bool> on_{false};
    std::atomic<uint32_t> frequency_hz_{0};
    double phase_ = 0.0;  // audio thread only
};

class SdlPresenter : public Presenter {
  public:
    // Null when SDL cannot open a window here, or cannot be loaded (then said on standard
    // error, once).
    static std::unique_ptr<SdlPresenter> create(pc::Machine& machine);
    ~SdlPresenter() override;

    DisplayKind kind() const override { return DisplayKind::Sdl; }
    // Shows the adapter now: presents the picture if it changed, and returns once the
    // window shows it.
    void frame() override;
    // Handles the waiting window events (keys, close, exposure).
    void pumpEvents();
    // Waits (at most a few seconds) until every picture handed to the presenter thread
    // has been presented or left out for a newer one.
    void flush();
    // Reads back what the window shows, unscaled (one pixel a pixel of the adapter);
    // false when the renderer cannot. For the tests.
    bool readBack(pc::Frame& out);
    int scale() const { return scale_; }
    // Frames presented so far (each one showed a change), once the presenter thread is
    // done with what it was given; and whether the audio device is open (it opens when
    // the first sound plays).
    uint64_t framesPresented();
    bool audioOpen() const { return audio_ != 0; }
    // Frames the presenter thread presented (the rest were presented on the main thread).
    uint64_t framesPresentedByThread() const { return byThread_.load(); }
    // Window pixels per adapter pixel across and down before the scale: 2 down for the
    // 200-line modes, 2 across for the 320-pixel ones, else 1.
    int aspectX() const { return aspectX_; }
    int aspectY() const { return aspectY_; }
    SDL_Window* window() const { return window_; }

  private:
    SdlPresenter(pc::Machine& machine, const SdlLibrary& api);
    bool start();
    void idle();
    // Hands the picture to be presented when it changed (on the presenter thread, or here
    // when `here` or after a quiet spell); true when one was handed.
    bool submit(bool here);
    // Takes the newest picture handed over and presents it (on either thread; `lock` holds
    // handover_ and is held again on return).
    void takeAndPresent(std::unique_lock<std::mutex>& lock, bool onThread);
    void present(const pc::VideoAdapter& video, pc::RenderPhase phase, bool exposed,
                 bool contentChanged, uint64_t generation, bool onThread);
    void presenterLoop();
    void stopThread();
    // Pumps the events unless the presenter thread holds SDL now; then it signals when done.
    void pumpIfFree();
    void pumpLocked();
    void keepWindowOnScreen();
    std::chrono::nanoseconds displayRefreshPeriod();  // of the window's display, SDL locked
    void syncSound();
    void openAudio();
    static void audioCallback(void* self, Uint8* stream, int len);

    const SdlLibrary& api_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    int scale_ = 1;
    int aspectX_ = 1, aspectY_ = 1;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false, audioInit_ = false;
    std::unique_ptr<SquareWave> wave_;
    pc::RomFonts fonts_;
    std::mutex sdl_;  // every call into SDL's video side

    // Main thread: what was last handed over, and the blink.
    uint64_t lastChanges_ = ~0ull;
    pc::RenderPhase lastPhase_{};
    bool dirty_ = true;
    bool phaseMatters_ = true;  // the picture may change with the blink counters
    std::chrono::steady_clock::time_point nextFrame_{};   // frames of the idle hook not before
    std::chrono::steady_clock::time_point lastSubmit_{};  // the last picture handed over

    // The hand-over, under handover_: the newest copy of the card, and how it differs.
    std::mutex handover_;
    std::condition_variable wakeThread_, presentedAll_;
    std::unique_ptr<pc::VideoAdapter> pending_, working_;
    pc::RenderPhase pendingPhase_{};
    bool hasPending_ = false, pendingExposed_ = false, pendingContent_ = false;
    uint64_t pendingGeneration_ = 0;
    uint64_t handed_ = 0, finished_ = 0;  // pictures handed over, and taken care of
    bool quit_ = false;
    bool quietKnown_ = false;  // nothing blinks in the picture of generation quietGeneration_
    uint64_t quietGeneration_ = 0;
    std::thread thread_;

    // The presenter's own (one thread at a time, ordered by handover_).
    pc::Frame frame_;
    std::vector<uint8_t> shown_;  // the pixels last presented
    int phaseOnlySame_ = 0;       // blink-phase renders in a row that changed nothing
    uint64_t countedGeneration_ = ~0ull;
    std::atomic<uint64_t> presented_{0}, byThread_{0};
    std::atomic<int64_t> refresh_ns_{1000000000 / 60};

    // Events: the X connection, and the presenter thread's signal that SDL is free again.
    void* xDisplay_ = nullptr;
    int signalFd_ = -1;
    std::atomic<bool> pumpWanted_{false};
    int idleId_ = 0, watchId_ = 0, signalWatch_ = 0, exitHook_ = 0;
    uint64_t start_ms_ = 0;
    int altCode_ = -1;  // the Alt-keypad code being typed, -1 when none
};

}  // namespace front
