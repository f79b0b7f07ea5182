#pragma once
// Where the running program's executable lies, on any system SDL runs on.

#include <filesystem>

namespace orbitraid {

// The folder that holds the executable, as an absolute path; throws
// std::runtime_error with the system's reason when it cannot be told.
std::filesystem::path ExecutableFolder();

}  // namespace orbitraid
