#pragma once
// A checksum of everything a match is made of, taken after every frame, so
// two runs of the same match can be compared frame by frame and the first
// frame where they part can be named together with the part of the state
// that differs.

#include <array>
#include <cstdint>

#include "shell/TMatch.h"

namespace orbitraid::sim {

// The parts of the state, each hashed on its own.
enum class StatePart : std::size_t {
    Grid,      // every layer of every tile
    Human,     // the human's player record, buildings and plan
    Computer,  // the computer's
    View,      // rotation, radius and the pick result
    Markers,   // the selection marker and every rocket, in list order
    Shell,     // status line, selection, wheelBase
    Random,    // the generator's state
};
inline constexpr std::size_t STATE_PART_COUNT = 7;

const char* StatePartName(StatePart part);

struct StateChecksum {
    std::uint32_t total = 0;
    std::array<std::uint32_t, STATE_PART_COUNT> parts{};

    friend bool operator==(const StateChecksum&, const StateChecksum&) = default;
};

// What is outside the match but still decides what the next frame does.
struct ProcessState {
    int wheelBase = 0;
    std::uint32_t generatorState = 0;
};

StateChecksum ChecksumOf(const TMatch& match, const ProcessState& process);

}  // namespace orbitraid::sim
