#pragma once
// What the game's executable does from start to exit, kept apart from main so
// that a test build of the program can run exactly the same thing.

namespace orbitraid {

// Runs the game until the player closes its window; returns the exit status.
int RunProgram();

}  // namespace orbitraid
