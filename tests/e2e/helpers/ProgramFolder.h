#pragma once
// The folder this program lies in. The build lays the helpers, the tests and
// the game side by side, with the game's data beside them, so that is where
// they find the game, its textures and its map.

#include <filesystem>

namespace orbitraid::e2e {

inline std::filesystem::path FolderOfThisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace orbitraid::e2e
