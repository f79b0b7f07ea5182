#pragma once
// The game reads its map by the bare name "map" at every match set-up, from
// the current directory. The runner moves into a folder where that name is
// the map it should play on, and back out when it is done.

#include <filesystem>
#include <optional>
#include <string>

namespace orbitraid::sim {

class MapFolder {
public:
    // Without a map file: the folder of the runner's executable, where the
    // build lays the game's map. With one: a scratch folder holding a copy
    // of it, after checking that the game can use it (AssetError naming the
    // file if not).
    MapFolder(const std::optional<std::string>& mapFile, const char* argv0);
    ~MapFolder();
    MapFolder(const MapFolder&) = delete;
    MapFolder& operator=(const MapFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::optional<std::filesystem::path> scratch_;
};

}  // namespace orbitraid::sim
