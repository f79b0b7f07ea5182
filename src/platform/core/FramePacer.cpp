/*
 * Turns a running frame count into sleep times, measured from the clock reading given to Start.
 */
#include "platform/core/FramePacer.h"

#include <stdexcept>

namespace orbitraid {

namespace {
constexpr std::int64_t MS_PER_SECOND = 1000;
}

FramePacer::FramePacer(int rate) : rate_(rate) {
    if (rate <= 0) throw std::invalid_argument("the frame rate must be at least one frame a second");
}

void FramePacer::Start(int nowMs) {
    startMs_ = nowMs;
    schedule_ = 0;
}

int FramePacer::NextWait(int nowMs) {
    schedule_ += MS_PER_SECOND;
    const std::int64_t elapsed = static_cast<std::int64_t>(nowMs) - startMs_;
    // Dividing only here keeps rounding from piling up: at rate 60, frames fall due at 16, 33 and
    // 50 ms.
    const std::int64_t wait = schedule_ / rate_ - elapsed;
    if (wait > 0 && wait < MS_PER_SECOND) return static_cast<int>(wait);
    schedule_ = elapsed * rate_;
    return 0;
}

}  // namespace orbitraid
