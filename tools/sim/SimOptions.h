#pragma once
// The runner's command line.

#include <optional>
#include <string>
#include <vector>

namespace orbitraid::sim {

struct SimOptions {
    int matches = 1;
    int seed = 1;
    std::optional<int> matchSeed;  // plays this one match's own seed
    int maxPlayFrames = 0;  // set from DEFAULT_MAX_PLAY_FRAMES unless given
    std::optional<std::string> dataFolder;  // holds the map file to play on
    std::optional<std::string> chartFile;
    std::optional<std::string> goldenDir;
    bool checkMemory = false;
    bool perMatch = false;
    bool help = false;
};

// std::invalid_argument with a one-line reason for anything it cannot use.
SimOptions ParseSimOptions(const std::vector<std::string>& args);

std::string SimUsage();

}  // namespace orbitraid::sim
