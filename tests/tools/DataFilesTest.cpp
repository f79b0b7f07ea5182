// The build's list of data files, which the scripts that copy and ship the
// game go by, names exactly the files the game reads, and the build lays
// every one of them beside the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "globe/GameTextures.h"
#include "globe/MapFile.h"

namespace orbitraid {
namespace {

std::vector<std::string> FilesTheGameReads() {
    std::vector<std::string> names(TERRAIN_TEXTURE_FILES.begin(), TERRAIN_TEXTURE_FILES.end());
    names.insert(names.end(), {ROCKET_TEXTURE_FILE, SELECTION_TEXTURE_FILE, MAP_FILE});
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFileList, NamesTheFilesTheGameReadsAndTheBuildLaysThemOut) {
    const std::filesystem::path build = ORBITRAID_BUILD_DIR;
    std::ifstream list(build / "data-files.txt");
    ASSERT_TRUE(list) << "the build wrote no data-files.txt in " << build;
    std::vector<std::string> listed;
    for (std::string name; std::getline(list, name);) listed.push_back(name);
    for (const std::string& name : listed) EXPECT_TRUE(std::filesystem::is_regular_file(build / name)) << name;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, FilesTheGameReads());
}

}  // namespace
}  // namespace orbitraid
