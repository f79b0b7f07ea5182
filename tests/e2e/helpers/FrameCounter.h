#pragma once
// Counts the frames the game shows, from construction on, on a thread of its
// own with its own connection to the display. Game time is counted in
// frames, so this is the game's clock as seen from outside, however fast or
// slow the machine runs it.

#include <atomic>
#include <thread>

#include "GameWindow.h"

namespace orbitraid::e2e {

class FrameCounter {
public:
    explicit FrameCounter(unsigned long window);
    // Stops counting and waits for the thread.
    ~FrameCounter();
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;

    long Shown() const { return shown_.load(); }

private:
    GameWindow window_;
    std::atomic<long> shown_{0};
    std::jthread thread_;
};

}  // namespace orbitraid::e2e
