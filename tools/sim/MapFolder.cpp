/*
 * Moves the whole process into a folder where the map lies under its bare name, then restores the
 * previous working directory on destruction, so relative paths resolve elsewhere while an object
 * lives.
 */
#include "MapFolder.h"

#include <cstdlib>
#include <stdexcept>

#include "globe/MapFile.h"

namespace orbitraid::sim {

namespace {

constexpr const char* MAP_NAME = "map";

// The /proc link names the running binary however it was started. The fallback resolves argv0
// against the current directory, so it must run before that directory changes.
std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return executable.parent_path();
    return std::filesystem::absolute(argv0).parent_path();
}

std::filesystem::path MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbitraid-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder for the map");
    return pattern;
}

}  // namespace

MapFolder::MapFolder(const std::optional<std::string>& mapFile, const char* argv0)
    : previous_(std::filesystem::current_path()) {
    if (!mapFile) {
        std::filesystem::current_path(ExecutableFolder(argv0));
        return;
    }
    const std::filesystem::path source = std::filesystem::absolute(*mapFile);
    ReadMapFile(source.string());  // a clear message now rather than at the first set-up
    scratch_ = MakeScratchFolder();
    std::filesystem::copy_file(source, *scratch_ / MAP_NAME);
    std::filesystem::current_path(*scratch_);
}

MapFolder::~MapFolder() {
    std::error_code ignored;
    // Leaves the scratch folder before deleting it; the error_code overloads report failures
    // without throwing out of the destructor.
    std::filesystem::current_path(previous_, ignored);
    if (scratch_) std::filesystem::remove_all(*scratch_, ignored);
}

}  // namespace orbitraid::sim
