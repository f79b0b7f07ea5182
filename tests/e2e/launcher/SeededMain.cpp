// orbitraid-seeded SEED: the game exactly as it ships (same platform, same
// OpenGL, the data beside it), except that the random generator starts from
// SEED instead of the clock. An end-to-end test then knows the oil under every
// tile and the computer's plan before it plays, and can expect exact results.
// Only the first match after start-up is foreseeable this way: later matches
// draw on from wherever play left the generator.

#include <iostream>
#include <optional>

#include "Program.h"
#include "WholeNumber.h"

namespace {

constexpr int EXIT_USAGE = 64;

int Usage() {
    std::cerr << "usage: orbitraid-seeded SEED   (a whole number; the game then plays as shipped)\n";
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Usage();
    const std::optional<int> seed = orbitraid::e2e::WholeNumber(argv[1]);
    if (!seed) return Usage();
    return orbitraid::RunProgram({.seed = *seed});
}
