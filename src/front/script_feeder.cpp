/*
 * Moves script text from a descriptor to the virtual keyboard in stages: readReady reads a chunk,
 * addText cuts it into lines, and pump parses one line at a time and delivers its strokes. pump
 * runs after each read and from the clock's idle callback. Where it must hold it returns, and the
 * queues and the wait tick keep its place for the next call.
 */
#include "front/script_feeder.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "pc/machine.h"

namespace front {

ScriptFeeder::ScriptFeeder(pc::Machine& machine, int fd) : machine_(machine), fd_(fd) {
    if (fd_ >= 0) watchId_ = machine_.clock.watch(fd_, POLLIN, [this](short) { readReady(); });
    idleId_ = machine_.clock.addIdleCallback([this] { pump(); });
}

ScriptFeeder::~ScriptFeeder() {
    if (watchId_) machine_.clock.unwatch(watchId_);
    if (idleId_) machine_.clock.removeIdleCallback(idleId_);
}

void ScriptFeeder::readReady() {
    char buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
        addText(std::string_view(buf, static_cast<size_t>(n)));
        pump();
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // End of input or an error: nothing more comes.
    machine_.clock.unwatch(watchId_);
    // Tells the destructor that the watch is already gone.
    watchId_ = 0;
    endOfInput();
    pump();
}

void ScriptFeeder::addText(std::string_view text) {
    partial_.append(text);
    size_t start = 0;
    // A chunk may end anywhere: "a\nEn" queues "a" and leaves "En" in partial_ for the next read.
    for (size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
        lines_.emplace_back(partial_, start, nl - start);
    partial_.erase(0, start);
}

void ScriptFeeder::endOfInput() {
    if (!partial_.empty()) {
        lines_.push_back(partial_);
        partial_.clear();
    }
    ended_ = true;
}

void ScriptFeeder::pump() {
    const uint64_t now = machine_.clock.ticks();
    for (;;) {
        // Keys of the current line first, while the queue has room; they are handled
        // before the program sleeps again.
        if (deliverWhileRoom(machine_.keyboard, keys_) > 0) machine_.clock.wake();
        // Strokes left over mean the keyboard is full; the next line, even a wait, must not
        // overtake them.
        if (!keys_.empty()) return;
        if (now < waitUntil_tick_) {
            machine_.clock.wakeBy(pc::Clock::tickStart_ns(waitUntil_tick_));
            return;
        }
        if (lines_.empty()) return;
        const std::string line = std::move(lines_.front());
        lines_.pop_front();
        ++lineNumber_;
        ScriptLine parsed = parseScriptLine(line);
        switch (parsed.kind) {
            case ScriptLine::Nothing:
                break;
            case ScriptLine::Keys:
                for (const KeyStroke& k : parsed.keys) keys_.push_back(k);
                break;
            case ScriptLine::Wait:
                // "wait 5" read at tick 100 holds the following line until tick 105; "wait 0" goes
                // straight on.
                waitUntil_tick_ = now + parsed.wait_ticks;
                break;
            case ScriptLine::Error:
                ++errors_;
                std::fprintf(stderr, "tavik: key script line %d: %s\n", lineNumber_,
                             parsed.error.c_str());
                break;
        }
    }
}

}  // namespace front
