/*
 * Turns raw map bytes into a full grid of tile codes, throwing at the first bad one, so a caller
 * gets a whole map or none.
 */
#include "globe/MapFile.h"

#include "platform/DataFile.h"
#include "platform/Platform.h"

namespace orbitraid {

MapCodes ParseMap(std::span<const std::uint8_t> bytes, const std::string& source) {
    MapCodes codes{};
    // Capping at the array's size keeps the writes in bounds for a longer span; 100 bytes leave
    // codes 100 to 2047 at 0.
    const std::size_t used = bytes.size() < MAP_FILE_SIZE ? bytes.size() : MAP_FILE_SIZE;
    for (std::size_t offset = 0; offset < used; ++offset) {
        const std::uint8_t code = bytes[offset];
        // The code is unsigned, so one upper bound suffices; TGlobe::DrawCell indexes its textures
        // by it unchecked.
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
    // Only the first 2048 bytes matter; whatever follows is not read at all.
    return ParseMap(ReadDataFileStart(path, MAP_FILE_SIZE), path);
}

}  // namespace orbitraid
