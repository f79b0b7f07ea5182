#pragma once
#include <cstdint>
#include <random>

namespace orbitraid {

// The game's random numbers: a minimal-standard (Park-Miller) generator whose
// state is the seed with its top bit cleared. The two seeds that would leave
// the generator stuck (0 and 2^31 - 1) are replaced by 4660.
class Random {
public:
    explicit Random(int seed = 0) { Seed(seed); }

    void Seed(int seed);

    // lo + u * (hi - lo + 1) truncated toward zero, u uniform in [0, 1), where
    // lo and hi are the smaller and larger of a and b. With a negative lo the
    // truncation makes the spread uneven: Int(-2, 1) gives -1, 0, 1 with
    // chances 1/4, 1/2, 1/4, and -2 only when u is exactly 0.
    int Int(int a, int b);

    // The next u in [0, 1), exposed for tests of the distribution.
    double Uniform();

    // The generator's state, part of what makes a match reproducible.
    std::uint32_t State() const { return state_; }

private:
    std::minstd_rand engine_;
    std::uint32_t state_ = 0;
};

}  // namespace orbitraid
