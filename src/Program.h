#pragma once
// What the game's executable does from start to exit, kept apart from main so
// that a test build of the program can run exactly the same thing.

#include <optional>

namespace orbitraid {

struct ProgramOptions {
    // The random generator's seed in place of the clock's reading, so that a
    // test build plays a match it can foresee. The game itself never sets it.
    std::optional<int> seed;
};

// Runs the game until the player closes its window; returns the exit status.
int RunProgram(const ProgramOptions& options = {});

}  // namespace orbitraid
