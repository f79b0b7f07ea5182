#include "platform/sdl/FrameWait.h"

#include <emscripten.h>

#include <algorithm>

namespace orbitraid {

// A sleep of the thread would hold the browser up; emscripten_sleep returns
// to the browser's event loop (the program is built with ASYNCIFY) and comes
// back from a timer. A timer fires at whole milliseconds, so the wait is
// rounded up to reach `due`.
void SleepUntil(std::chrono::steady_clock::time_point due) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    emscripten_sleep(static_cast<unsigned>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
}

}  // namespace orbitraid
