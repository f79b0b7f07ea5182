#pragma once
#include <cstdint>

namespace orbitraid {

// The schedule behind PresentFrame: frame n is due at n * 1000 / rate ms
// after the window opened. A frame that is early sleeps until its time; a
// frame that is late (or due exactly now, or absurdly far ahead) restarts the
// schedule from the present moment, so lost time is never made up with a
// burst of frames.
class FramePacer {
public:
    // std::invalid_argument unless rate is at least one frame a second.
    explicit FramePacer(int rate);

    // The clock reading at which the window opened; the schedule starts here.
    void Start(int nowMs);

    // Advances the schedule by one frame and returns how many milliseconds to
    // sleep before showing it (0: show it at once).
    int NextWait(int nowMs);

private:
    int rate_;
    int startMs_ = 0;
    std::int64_t schedule_ = 0;  // frames due so far, times 1000
};

}  // namespace orbitraid
