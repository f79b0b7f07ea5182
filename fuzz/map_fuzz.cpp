// Any bytes as the map file, through the game itself: its match set-up reads
// the input from a file, and a map the game accepts must play a few frames
// (drawing, input, both ticks, the planner, the text lines). A map it refuses
// must be refused with a message naming the file, never a crash.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "globe/MapFile.h"
#include "platform/headless/ScriptedPlatform.h"
#include "shell/TGame.h"

namespace {

using namespace orbitraid;

constexpr int FRAMES = 3;

// A data folder of its own in the temporary folder, whose map file holds
// each input in turn.
class MapFile {
public:
    MapFile() {
        std::string folder = (std::filesystem::temp_directory_path() / "orbitraid-fuzz-map-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        folder_ = folder;
        path_ = (folder_ / MAP_FILE).string();
        fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0) std::abort();
    }
    ~MapFile() {
        close(fd_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    MapFile(const MapFile&) = delete;
    MapFile& operator=(const MapFile&) = delete;

    void Hold(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0) std::abort();
        if (size > 0 && pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
    int fd_ = -1;
};

// The game started up once, as the program does; every input is a new match.
struct Game {
    Game() : game(platform, map.Folder()) { game.StartUp(); }

    MapFile map;
    ScriptedPlatform platform{1};
    TGame game;
};

void CheckCodes(const TGlobe& globe) {
    for (const auto& column : globe.tiles) {
        for (const auto& tile : column) {
            if (tile[LAYER_CODE] < TILE_FREE || tile[LAYER_CODE] > TILE_SILO) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game run;
    run.map.Hold(data, size);
    try {
        run.game.SetUpMatch();
    } catch (const AssetError& refused) {
        if (refused.file() != run.map.Path() || refused.reason().empty()) std::abort();
        return 0;
    }
    CheckCodes(*run.game.Match().globe);
    run.platform.MovePointer(150, 110);
    for (int frame = 0; frame < FRAMES && !run.game.PlayFrame(); ++frame) {
    }
    run.platform.ClearRecords();
    return 0;
}
