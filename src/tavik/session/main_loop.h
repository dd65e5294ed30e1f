// The session main loop and shutdown.
#pragma once

#include <functional>

namespace tavik {

struct Tavik;

constexpr int kReceiveChunk = 512;          // bytes taken from the line in one pass
constexpr long kScreenSaver_ticks = 64800;  // one hour

// One pass of the loop (the tick-timer order). Returns the number of bytes received.
int mainLoopPass(Tavik& t);

// Runs passes until exitRequested; idles (through the clock) when nothing happened.
void runMainLoop(Tavik& t);

// What a pass that received nothing does for the display: the refresh from the model, the
// cursor placed or blinked, the blink palette. Local screens end with it.
void displayCatchUp(Tavik& t);

// Releases everything in reverse order and prints the diagnostic report. Returns 0.
// `releaseDisplay` runs when the console is restored, before the report (the program
// entry gives the user's terminal back there, so that the report stays readable).
int shutdown(Tavik& t, const std::function<void()>& releaseDisplay = {});

}  // namespace tavik
