// The session main loop and shutdown.
#pragma once

namespace tavik {

struct Tavik;

constexpr int kReceiveChunk = 512;     // bytes taken from the line in one pass
constexpr long kScreenSaver_ticks = 64800;  // one hour

// One pass of the loop (the tick-timer order). Returns the number of bytes received.
int mainLoopPass(Tavik& t);

// Runs passes until exitRequested; idles (through the clock) when nothing happened.
void runMainLoop(Tavik& t);

// Releases everything in reverse order and prints the diagnostic report. Returns 0.
int shutdown(Tavik& t);

}  // namespace tavik
