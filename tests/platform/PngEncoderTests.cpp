// Writing PNG files: what the game's decoder reads back is exactly what was
// written, see-through pixels' colours included, and a file that cannot be
// written is named in the error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/image/PngDecoder.h"
#include "platform/image/PngEncoder.h"

namespace orbitraid {
namespace {

using ::testing::HasSubstr;

class PngEncode : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder_); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("orbitraid-png-encode-" + std::to_string(::getpid()));
};

// Every channel carries its own value, so channels, rows or columns mixed up
// show; the alpha column runs from fully see-through to opaque, so colour
// dropped or premultiplied under low alpha shows too.
RgbaImage Pattern(int width, int height) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = {static_cast<std::uint8_t>(37 * x + 11), static_cast<std::uint8_t>(53 * y + 7),
                              static_cast<std::uint8_t>(29 * x + 71 * y), static_cast<std::uint8_t>(x * 255 / (width - 1))};
    return image;
}

TEST_F(PngEncode, WhatIsWrittenDecodesToTheSamePixels) {
    for (const auto& [width, height] : {std::pair{6, 5}, std::pair{2, 1}, std::pair{3, 64}}) {
        const RgbaImage written = Pattern(width, height);
        const std::string path = PathOf("pattern.png");
        EncodePngFile(written, path);
        const RgbaImage read = DecodePngFile(path);
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_EQ(read.pixels, written.pixels) << width << " x " << height;
    }
}

TEST_F(PngEncode, AFileThatCannotBeWrittenIsNamed) {
    const std::string path = PathOf("no-such-folder/chart.png");
    try {
        EncodePngFile(Pattern(4, 4), path);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(path));
    }
}

}  // namespace
}  // namespace orbitraid
