#pragma once
// Sound as SDL's disk audio driver writes it to its file: the game's samples
// one after the other, in the machine's byte order. A file still being
// written is read as far as it goes.

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/SoundFormat.h"

namespace orbitraid::testing {

inline std::vector<Sample> ReadSoundFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<Sample> samples(static_cast<std::size_t>(in.tellg()) / sizeof(Sample));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(Sample)));
    samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(Sample));
    return samples;
}

}  // namespace orbitraid::testing
