#include "globe/MapFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace orbitraid {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string SystemReason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

}  // namespace

MapCodes ParseMap(std::span<const std::uint8_t> bytes, const std::string& source) {
    MapCodes codes{};
    const std::size_t used = bytes.size() < MAP_FILE_SIZE ? bytes.size() : MAP_FILE_SIZE;
    for (std::size_t offset = 0; offset < used; ++offset) {
        const std::uint8_t code = bytes[offset];
        if (code > TILE_SILO) {
            throw AssetError(source, "byte at offset " + std::to_string(offset) + " is " +
                                         std::to_string(code) + ", but tile codes run from 0 to " +
                                         std::to_string(TILE_SILO));
        }
        codes[offset] = code;
    }
    return codes;
}

MapCodes ReadMapFile(const std::string& path) {
    errno = 0;
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) throw AssetError(path, SystemReason("cannot be opened", errno));
    // Only the first 2048 bytes matter; whatever follows is not read at all.
    std::vector<std::uint8_t> bytes(MAP_FILE_SIZE);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) throw AssetError(path, SystemReason("cannot be read", errno));
    bytes.resize(got);
    return ParseMap(bytes, path);
}

}  // namespace orbitraid
