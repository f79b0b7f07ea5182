/*
 * Writes map files, loads them into a globe and compares the tiles with values worked out
 * separately. The file's bytes become tile codes, 64 to a row, and two start tiles are set over
 * them; oil comes from random draws, which a test repeats on a second generator with the same
 * seed. A file that cannot be opened, is not a regular file or holds an unknown code must end in
 * an AssetError. The fixture gives each test its own folder and world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "GlobeFixture.h"
#include "globe/MapFile.h"
#include "platform/core/Random.h"

namespace orbitraid::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Map files written into a folder of their own, removed afterwards.
class LoadMapTest : public ::testing::Test {
protected:
    LoadMapTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep parallel runs from writing to, or deleting, each
        // other's folder.
        folder = fs::temp_directory_path() /
                 ("orbitraid-map-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(folder);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so a link to a device goes
    // without its target.
    ~LoadMapTest() override { fs::remove_all(folder); }

    std::string WriteMap(const Bytes& bytes, const std::string& name = "map") const {
        const fs::path path = folder / name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    int Code(int col, int row) const { return world.globe->Tile(col, row, LAYER_CODE); }

    // Tile codes of the whole grid in file order.
    Bytes CodesInFileOrder() const {
        Bytes codes;
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 64; ++col) codes.push_back(static_cast<std::uint8_t>(Code(col, row)));
        }
        return codes;
    }

    // The file's first 2048 bytes padded with free land, and the two start tiles.
    static Bytes ExpectedCodes(const Bytes& file) {
        Bytes codes(2048, TILE_FREE);
        for (std::size_t offset = 0; offset < file.size() && offset < codes.size(); ++offset) {
            codes[offset] = file[offset];
        }
        // Set after the copy, so the start tiles win over the file's bytes at offsets 648 and 682:
        // row 10, columns 8 and 42.
        codes[10 * 64 + 8] = TILE_SIDE0;
        codes[10 * 64 + 42] = TILE_SIDE1;
        return codes;
    }

    fs::path folder;
    GlobeWorld world;
};

// A map of codes 0..5 in a repeating pattern.
Bytes PatternMap(std::size_t size) {
    Bytes bytes(size);
    // 7 leaves 1 modulo 6, so codes climb by one along a row, and the row number adds a further
    // shift: offset 63 gives 441 % 6 = 3, offset 64 gives 449 % 6 = 5. A load that slips by a row
    // therefore shows.
    for (std::size_t offset = 0; offset < size; ++offset) bytes[offset] = static_cast<std::uint8_t>((offset * 7 + offset / 64) % 6);
    return bytes;
}

TEST_F(LoadMapTest, FileLengthsFillTheGridAndFreeLandPastTheEnd) {
    Bytes longer = PatternMap(2048);
    longer.insert(longer.end(), {5, 9, 200, 255});  // past the 2048th: never read or checked
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"short", PatternMap(700)},
        {"one byte short", PatternMap(2047)},
        {"exact", PatternMap(2048)},
        {"longer", longer},
        {"blocked start tiles", Bytes(2048, TILE_BLOCKED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobeWorld fresh;
        // Each case gets an unused globe, so no tile left by the case before can hide a missing
        // write; Code reads through world, hence the swap.
        world.globe = fresh.globe;
        world.globe->LoadMap(WriteMap(c.file, c.name));
        EXPECT_EQ(CodesInFileOrder(), ExpectedCodes(c.file));
    }
}

TEST_F(LoadMapTest, OffsetsAreRowMajor) {
    Bytes file(2048, TILE_FREE);
    file[63] = TILE_BLOCKED;
    // 650 is 10 * 64 + 10, so it lands on column 10, row 10.
    file[650] = TILE_SILO;
    file[64] = TILE_WELL;
    world.globe->LoadMap(WriteMap(file));
    EXPECT_EQ(Code(63, 0), TILE_BLOCKED);
    EXPECT_EQ(Code(10, 10), TILE_SILO);
    EXPECT_EQ(Code(0, 1), TILE_WELL);
    EXPECT_EQ(Code(0, 0), TILE_FREE);
    // Three tiles come from the file and two are the start tiles, which leaves 2043 free.
    EXPECT_EQ(world.TilesWithCode(TILE_FREE).size(), 2048u - 5u);
}

TEST_F(LoadMapTest, OneDrawPerTileInRowOrderPlacesTheOil) {
    world.globe->LoadMap(WriteMap(PatternMap(2048)));

    // Matches only if the world's generator has the same seed and nothing draws from it before the
    // oil is placed.
    Random replay(GLOBE_TEST_SEED);
    int oilTiles = 0;
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 64; ++col) {
            const bool oil = replay.Int(1, 10) == 1;
            oilTiles += oil;
            ASSERT_EQ(world.globe->Tile(col, row, LAYER_OIL), oil ? OIL_DEPOSIT : 0)
                << "tile (" << col << ", " << row << ")";
            EXPECT_EQ(world.globe->Tile(col, row, LAYER_POP), 0);
        }
    }
    EXPECT_EQ(world.platform.Generator().State(), replay.State()) << "exactly 2048 draws";
    // The mean is 204.8 with a standard deviation of about 14, so both limits lie some four
    // deviations out.
    EXPECT_GT(oilTiles, 150) << "about one tile in ten";
    EXPECT_LT(oilTiles, 260) << "about one tile in ten";
}

TEST_F(LoadMapTest, MissingOrSpecialFileIsAnAssetError) {
    // A map that is endless zeros would fill the grid with free land if it
    // were read: it must be refused like the folder.
    fs::create_symlink("/dev/zero", folder / "endless");
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing", (folder / "no-such-map").string(), "cannot be opened"},
        {"a folder", folder.string(), "not a regular file"},
        {"a link to a device", (folder / "endless").string(), "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            world.globe->LoadMap(c.path);
            ADD_FAILURE() << "no error";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), c.path);
            EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
        }
    }
}

TEST_F(LoadMapTest, CodeWithoutTextureRejectsTheFileBeforeAnyDraw) {
    const struct {
        std::size_t offset;
        std::uint8_t value;
    } cases[] = {{0, 6}, {650, 255}, {2047, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Bytes file = PatternMap(2048);
        file[c.offset] = c.value;
        // In the first two cases offset 2047 is bad as well, and the error must name the earlier
        // one; in the third it is the bad byte itself and keeps its 7.
        if (c.offset + 1 < file.size()) file[2047] = 9;  // a later bad byte is not the one named
        const std::string path = WriteMap(file);
        const std::uint32_t stateBefore = world.platform.Generator().State();
        try {
            world.globe->LoadMap(path);
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), path);
            EXPECT_NE(error.reason().find("offset " + std::to_string(c.offset)), std::string::npos) << error.reason();
            EXPECT_NE(error.reason().find(" is " + std::to_string(c.value)), std::string::npos) << error.reason();
        }
        EXPECT_EQ(world.platform.Generator().State(), stateBefore) << "no random draw";
        // The world is shared by the three cases, so a tile written by one of them would show
        // here; even the start tiles must still be free.
        EXPECT_EQ(world.TilesWithCode(TILE_FREE).size(), 2048u) << "grid untouched";
    }
}

TEST(ParseMap, WorksOnMemoryBuffers) {
    const Bytes bytes = {1, 2, 3};
    const MapCodes codes = ParseMap(bytes, "buffer");
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[2], 3);
    EXPECT_EQ(codes[3], 0);
    EXPECT_EQ(codes[2047], 0);

    Bytes tooLong(2049, TILE_FREE);
    // Offset 2048 is one past the grid, so 77 is ignored there, while 6 at offset 100 lies inside
    // and is refused.
    tooLong[2048] = 77;
    EXPECT_NO_THROW(ParseMap(tooLong, "buffer"));
    tooLong[100] = 6;
    EXPECT_THROW(ParseMap(tooLong, "buffer"), AssetError);
}

}  // namespace
}  // namespace orbitraid::testing
