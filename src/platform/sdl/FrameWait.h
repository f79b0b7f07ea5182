#pragma once
// The wait before a frame is shown. A desktop program sleeps on its own
// thread (desktop/FrameWait.cpp); in the browser the game shares the page's
// one thread, and the browser shows what was drawn only once the game gives
// that thread back, so the wait does (emscripten/FrameWait.cpp).

#include <chrono>

namespace orbitraid {

// Returns once the steady clock shows `due`, at once when it already has; in
// the browser after handing the thread back at least once.
void SleepUntil(std::chrono::steady_clock::time_point due);

}  // namespace orbitraid
