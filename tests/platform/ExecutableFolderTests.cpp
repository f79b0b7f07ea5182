#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/ExecutableFolder.h"

namespace orbitraid {
namespace {

// The game finds its data through this wherever it was started from; Linux
// names the running executable itself in /proc.
TEST(ExecutableFolderTest, IsTheFolderThatHoldsTheRunningProgram) {
    const std::filesystem::path folder = ExecutableFolder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_FALSE(folder.filename().empty()) << "ends in a separator: " << folder;
    EXPECT_TRUE(std::filesystem::equivalent(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path()))
        << folder;
}

}  // namespace
}  // namespace orbitraid
