// The window (SDL2): the adapter's picture exactly as the renderer makes it (the card's
// character ROM, text blink and the cursor shape by the card's own blink counters),
// scaled by whole numbers (200-line modes line-doubled, 320-pixel modes pixel-doubled, so
// each fills a 4:3 monitor); the speaker as a square wave at the programmed frequency while
// it sounds; key presses as the BIOS pairs of an IBM enhanced keyboard (sdl_keys.h), Ctrl
// with Pause as Ctrl-Break, and the BIOS's Alt-keypad entry (hold Alt, type a decimal code
// on the keypad, release Alt: that character). Closing the window types Alt-X, the
// terminal's own exit key.
//
// Events are pumped and frames drawn from the clock's idle hook on the main thread; a
// frame is presented only when a pixel changed, and the program wakes for the card's blink
// only while something blinks. The audio device opens when the first sound plays; the
// only other thread is then SDL's audio callback, which reads two atomics and nothing of
// the machine.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "front/presenter.h"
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
    // Null when SDL cannot open a window here.
    static std::unique_ptr<SdlPresenter> create(pc::Machine& machine);
    ~SdlPresenter() override;

    DisplayKind kind() const override { return DisplayKind::Sdl; }
    void frame() override;
    // Handles the waiting window events (keys, close, exposure).
    void pumpEvents();
    // Reads back what the window shows, unscaled (one pixel a pixel of the adapter);
    // false when the renderer cannot. For the tests.
    bool readBack(pc::Frame& out);
    int scale() const { return scale_; }
    // Frames presented so far (each one showed a change), and whether the audio device is
    // open (it opens when the first sound plays).
    uint64_t framesPresented() const { return presented_; }
    bool audioOpen() const { return audio_ != 0; }
    // Window pixels per adapter pixel across and down before the scale: 2 down for the
    // 200-line modes, 2 across for the 320-pixel ones, else 1.
    int aspectX() const { return aspectX_; }
    int aspectY() const { return aspectY_; }
    SDL_Window* window() const { return window_; }

  private:
    explicit SdlPresenter(pc::Machine& machine);
    bool start();
    void idle();
    void keepWindowOnScreen();
    std::chrono::nanoseconds refreshPeriod();  // of the window's display
    void syncSound();
    void openAudio();
    static void audioCallback(void* self, Uint8* stream, int len);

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
    pc::Frame frame_;
    uint64_t lastChanges_ = ~0ull;
    pc::RenderPhase lastPhase_{};
    bool dirty_ = true;
    std::vector<uint8_t> shown_;  // the pixels last presented
    bool phaseMatters_ = true;    // the picture may change with the blink counters
    int phaseOnlySame_ = 0;       // blink-phase renders in a row that changed nothing
    uint64_t presented_ = 0;
    std::chrono::steady_clock::time_point nextFrame_{};  // frames of the idle hook not before
    int idleId_ = 0, watchId_ = 0;
    uint64_t start_ms_ = 0;
    int altCode_ = -1;  // the Alt-keypad code being typed, -1 when none
};

}  // namespace front
