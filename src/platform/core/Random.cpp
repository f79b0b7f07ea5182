#include "platform/core/Random.h"

namespace orbitraid {

namespace {
constexpr std::uint32_t STUCK_SEED_REPLACEMENT = 4660;
constexpr std::uint32_t TOP_BIT_CLEARED = 0x7fffffffu;
}  // namespace

void Random::Seed(int seed) {
    std::uint32_t state = static_cast<std::uint32_t>(seed) & TOP_BIT_CLEARED;
    // 0 and 2^31 - 1 are fixed points of the multiplicative generator.
    if (state == 0 || state == TOP_BIT_CLEARED) state = STUCK_SEED_REPLACEMENT;
    state_ = state;
    engine_.seed(state);
}

double Random::Uniform() {
    state_ = static_cast<std::uint32_t>(engine_());
    // The engine yields 1 .. 2^31 - 2; shift and scale that onto [0, 1).
    return static_cast<double>(state_ - std::minstd_rand::min()) /
           static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
}

int Random::Int(int a, int b) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return static_cast<int>(lo + Uniform() * (hi - lo + 1.0));
}

}  // namespace orbitraid
