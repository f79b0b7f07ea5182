#pragma once
// A deep copy of a match: a new globe with the same tiles, view, pick and
// markers (rockets stay rockets), new players with copies of their
// buildings and plans, the same selection and status line. Nothing is
// shared with the original, so either can play on alone; the benchmark
// returns to the same mid-match state this way again and again.

#include "shell/TMatch.h"

namespace orbitraid::sim {

TMatch CopyMatch(const TMatch& original);

}  // namespace orbitraid::sim
