// Any bytes as the map file, through the game's own match set-up: the file
// is read by its bare name "map" like the game does, from a folder where that
// name leads to an in-memory file holding the input. A map the game accepts
// must play: a few frames of drawing, both ticks and the planner. A map it
// refuses must be refused with a message naming the file, never a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "globe/GameTextures.h"
#include "platform/headless/ScriptedPlatform.h"
#include "shell/TMatch.h"

namespace {

using namespace orbitraid;

constexpr int FRAMES = 3;

// A memory file, and a scratch folder whose "map" points at it.
class MapInMemory {
public:
    MapInMemory() : fd_(memfd_create("map", 0)) {
        if (fd_ < 0) std::abort();
        std::string pattern = (std::filesystem::temp_directory_path() / "orbitraid-fuzz-map-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(fd_), folder_ / MAP_PATH);
    }
    ~MapInMemory() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    void Hold(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0) std::abort();
        if (size > 0 && pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    int fd_;
    std::filesystem::path folder_;
};

// The set-up reads "map" from the current directory; the fuzzer itself
// keeps working with paths relative to its own.
std::unique_ptr<TMatch> SetUpIn(const std::filesystem::path& folder, Platform& platform, const GameTextures& textures) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    struct GoBack {
        const std::filesystem::path& to;
        ~GoBack() { std::filesystem::current_path(to); }
    } goBack{previous};
    return TMatch::SetUp(platform, textures);
}

void PlaySomeFrames(TMatch& match, ScriptedPlatform& platform) {
    platform.MovePointer(150, 110);
    for (int frame = 0; frame < FRAMES; ++frame) {
        match.globe->Draw();
        match.humanPlayer->Tick();
        match.computerPlayer->Tick();
        if (match.OneSideCollapsed()) return;
        match.computerPlayer->PlanStep(*match.humanPlayer);
    }
}

void CheckCodes(const TGlobe& globe) {
    for (const auto& column : globe.tiles) {
        for (const auto& tile : column) {
            if (tile[LAYER_CODE] < TILE_FREE || tile[LAYER_CODE] > TILE_SILO) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MapInMemory map;
    static ScriptedPlatform platform(1);
    static const GameTextures textures{{1, 2, 3, 4, 5, 6}, {0, 7, 0, 8}};
    map.Hold(data, size);
    std::unique_ptr<TMatch> match;
    try {
        match = SetUpIn(map.Folder(), platform, textures);
    } catch (const AssetError& refused) {
        if (refused.file() != MAP_PATH || refused.reason().empty()) std::abort();
        return 0;
    }
    CheckCodes(*match->globe);
    PlaySomeFrames(*match, platform);
    return 0;
}
