/*
 * Blocks the calling thread until a steady-clock time.
 */
#include "platform/sdl/FrameWait.h"

#include <thread>

namespace orbitraid {

// A `due` already past returns at once.
void SleepUntil(std::chrono::steady_clock::time_point due) { std::this_thread::sleep_until(due); }

}  // namespace orbitraid
