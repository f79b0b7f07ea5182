// Decoding PNG files of every colour type and depth to 8-bit RGBA, and
// refusing every kind of broken file with an AssetError that names it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PngTestWriter.h"
#include "platform/image/PngDecoder.h"

namespace orbitraid {
namespace {

using testing::PngPicture;
using ::testing::HasSubstr;

// A 7 x 5 picture: odd sides leave Adam7's passes partly empty.
constexpr int WIDTH = 7;
// Odd on purpose, like the width: at 1, 2 or 4 bits a row of 7 samples ends inside a byte or needs
// an odd number of half bytes, so the padding at the end of each row is exercised too.
constexpr int HEIGHT = 5;

// One row of the format matrix. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits only.
struct DecodeCase {
    std::string name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparency;  // a tRNS chunk (palette alpha or key colour)
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Raw sample of channel c at (x, y), spread over the depth's whole range; a
// 16-bit sample is an 8-bit value times 257 so it scales back exactly.
unsigned RawSample(int x, int y, int c, int depth) {
    // Pixel (1, 0), channel 0 gives 37 + 11 = 48. That is stored as 48 * 257 = 12336 at depth 16,
    // as 48 at depth 8, as 3 at depth 4 and as 0 at depth 1.
    const unsigned byte = static_cast<unsigned>(x * 37 + y * 61 + c * 89 + 11) & 0xffu;
    // Lower depths keep the top bits, so a sample always fits its depth. Depth 16 needs its own
    // branch because 8 - depth would be a negative shift.
    return depth == 16 ? byte * 257 : byte >> (8 - depth);
}

// Both divisions are exact for samples from RawSample: 255 is a multiple of 1, 3, 15 and 255, and
// 16-bit samples are multiples of 257. A 4-bit 3 becomes 3 * 255 / 15 = 51. Other 16-bit values
// would be cut down rather than rounded, so the rounding test states its expected values directly.
std::uint8_t ToEightBits(unsigned sample, int depth) {
    return static_cast<std::uint8_t>(depth == 16 ? sample / 257 : sample * 255 / ((1u << depth) - 1));
}

std::array<std::uint8_t, 3> PaletteEntry(unsigned index) {
    // The casts keep the low byte, so large indices wrap: index 10 gives 400 - 256 = 144 for red.
    // The third value still differs for every index below 256, because 7 is odd, so a wrong index
    // always shows up as a wrong colour.
    return {static_cast<std::uint8_t>(index * 40), static_cast<std::uint8_t>(255 - index * 30),
            static_cast<std::uint8_t>(index * 7 + 3)};
}

// Entries 0, 1 and 2 are see-through to different degrees; the rest opaque.
const std::vector<std::uint8_t> PALETTE_ALPHA{0, 128, 200};

// Samples go in row by row, then pixel, then channel. ExpectedPixel computes its index from the
// same order, so the two must change together.
PngPicture MakePicture(const DecodeCase& c) {
    PngPicture picture{WIDTH, HEIGHT, c.bitDepth, c.colorType, c.interlaced, {}, {}, {}, {}};
    const int channels = testing::ChannelCount(c.colorType);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            for (int ch = 0; ch < channels; ++ch)
                picture.samples.push_back(static_cast<std::uint16_t>(RawSample(x, y, ch, c.bitDepth)));
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        // The palette is filled to 2^depth entries, so every sample that fits the depth is a valid
        // index. At depth 1 that means two entries, and only the first two alpha values are used.
        for (unsigned i = 0; i < (1u << c.bitDepth); ++i) picture.palette.push_back(PaletteEntry(i));
        // tRNS may not list more entries than the palette has.
        if (c.transparency) picture.paletteAlpha.assign(PALETTE_ALPHA.begin(), PALETTE_ALPHA.begin() + std::min<std::ptrdiff_t>(3, 1 << c.bitDepth));
    } else if (c.transparency) {
        // The colour of pixel (1, 0) is the transparent one.
        picture.keyColour = {{static_cast<std::uint16_t>(RawSample(1, 0, 0, c.bitDepth)),
                              static_cast<std::uint16_t>(RawSample(1, 0, 1, c.bitDepth)),
                              static_cast<std::uint16_t>(RawSample(1, 0, 2, c.bitDepth))}};
    }
    return picture;
}

// Works out the right answer from the raw samples alone, without the decoder, following the PNG
// rules for each colour type.
Rgba ExpectedPixel(const DecodeCase& c, const PngPicture& picture, int x, int y) {
    const int channels = testing::ChannelCount(c.colorType);
    // For RGB, the last channel of the last pixel is (4 * 7 + 6) * 3 + 2 = 104, the final one of
    // 105 samples.
    const auto raw = [&](int ch) { return picture.samples[static_cast<std::size_t>((y * WIDTH + x) * channels + ch)]; };
    const auto eight = [&](int ch) { return ToEightBits(raw(ch), c.bitDepth); };
    switch (c.colorType) {
        case PNG_COLOR_TYPE_PALETTE: {
            const auto entry = PaletteEntry(raw(0));
            // Entries past the end of the alpha list are opaque. With three alphas listed, index 2
            // gives 200 and index 3 gives 255; with an empty list every index gives 255.
            const std::uint8_t alpha = raw(0) < picture.paletteAlpha.size() ? picture.paletteAlpha[raw(0)] : 255;
            return {entry[0], entry[1], entry[2], alpha};
        }
        case PNG_COLOR_TYPE_GRAY: {
            // The key is compared with the raw sample, before scaling. At low depths many pixels
            // share it: at depth 1 the key is 48 >> 7 = 0, so every pixel whose sample is 0
            // becomes see-through.
            const bool keyed = c.transparency && raw(0) == (*picture.keyColour)[0];
            return {eight(0), eight(0), eight(0), static_cast<std::uint8_t>(keyed ? 0 : 255)};
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA: return {eight(0), eight(0), eight(0), eight(1)};
        case PNG_COLOR_TYPE_RGB: {
            const auto& key = *picture.keyColour;
            // All three channels have to match. At depth 8 the key is (48, 137, 226), and a pixel
            // that shares only one or two of those values stays opaque.
            const bool keyed = c.transparency && raw(0) == key[0] && raw(1) == key[1] && raw(2) == key[2];
            return {eight(0), eight(1), eight(2), static_cast<std::uint8_t>(keyed ? 0 : 255)};
        }
        default: return {eight(0), eight(1), eight(2), eight(3)};
    }
}

// Crosses colour type, depth, interlacing and transparency into 52 cases: 20 grey, 4 grey with
// alpha, 8 RGB, 4 RGBA and 16 palette.
std::vector<DecodeCase> AllDecodeCases() {
    struct Kind {
        const char* name;
        int colorType;
        std::vector<int> depths;
        bool canHaveTransparency;
    };
    // The depths listed are the ones PNG allows for each colour type; libpng's writer would refuse
    // any other pairing.
    const std::vector<Kind> kinds{
        {"Gray", PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},
        {"GrayAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
        {"Rgb", PNG_COLOR_TYPE_RGB, {8, 16}, true},
        {"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
        {"Palette", PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
    };
    std::vector<DecodeCase> cases;
    for (const Kind& kind : kinds)
        for (int depth : kind.depths)
            for (bool interlaced : {false, true})
                for (bool transparency : {false, true}) {
                    // PNG forbids a tRNS chunk in pictures that already have an alpha channel.
                    if (transparency && !kind.canHaveTransparency) continue;
                    // Builds names such as Gray1Adam7Trns. Every varying property adds its own
                    // part, which keeps the names unique.
                    const std::string name = std::string(kind.name) + std::to_string(depth) +
                                             (interlaced ? "Adam7" : "") + (transparency ? "Trns" : "");
                    cases.push_back({name, kind.colorType, depth, interlaced, transparency});
                }
    return cases;
}

class PngDecodeEveryFormat : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecodeEveryFormat, GivesTheSamePixelsAsEightBitRgba) {
    const DecodeCase& c = GetParam();
    const PngPicture picture = MakePicture(c);
    const std::vector<std::uint8_t> file = testing::EncodePng(picture);
    // The bytes come from memory; the name passed here is just a label for error messages.
    const RgbaImage image = DecodePng(file.data(), file.size(), "case.png");
    // These checks are fatal because the loop below indexes pixels with WIDTH and HEIGHT, and a
    // smaller image would be read out of bounds.
    ASSERT_EQ(image.width, WIDTH);
    ASSERT_EQ(image.height, HEIGHT);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(WIDTH * HEIGHT));
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) EXPECT_EQ(image.At(x, y), ExpectedPixel(c, picture, x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Formats, PngDecodeEveryFormat, ::testing::ValuesIn(AllDecodeCases()),
                         [](const ::testing::TestParamInfo<DecodeCase>& param) { return param.param.name; });

TEST(PngDecode, SixteenBitSamplesAreRoundedToTheNearestEightBitValue) {
    // 0x8100 lies just below the half-way point between 128 * 257 and 129 * 257,
    // 0x8101 just above: keeping only the high byte would give 129 for both.
    PngPicture picture{3, 1, 16, PNG_COLOR_TYPE_GRAY, false, {0x8100, 0x8101, 0xffff}, {}, {}, {}};
    // In decimal the half-way point is 33024.5, between 32896 and 33153. The samples 33024 and
    // 33025 fall on either side of it, and 65535 is exactly 255 * 257.
    const auto file = testing::EncodePng(picture);
    const RgbaImage image = DecodePng(file.data(), file.size(), "deep.png");
    EXPECT_EQ(image.At(0, 0).r, 128);
    EXPECT_EQ(image.At(1, 0).r, 129);
    EXPECT_EQ(image.At(2, 0).r, 255);
}

TEST(PngDecode, AcceptsTheLargestSideAndRefusesOneMore) {
    // One bit per pixel keeps the longest allowed row small. The accepted picture tests the width
    // and the refused one the height, so both sides are covered.
    PngPicture wide{MAX_IMAGE_SIDE, 1, 1, PNG_COLOR_TYPE_GRAY, false, {}, {}, {}, {}};
    wide.samples.assign(MAX_IMAGE_SIDE, 1);
    const auto accepted = testing::EncodePng(wide);
    EXPECT_EQ(DecodePng(accepted.data(), accepted.size(), "wide.png").width, MAX_IMAGE_SIDE);

    PngPicture tall{1, MAX_IMAGE_SIDE + 1, 1, PNG_COLOR_TYPE_GRAY, false, {}, {}, {}, {}};
    tall.samples.assign(MAX_IMAGE_SIDE + 1, 0);
    const auto refused = testing::EncodePng(tall);
    // A try block rather than EXPECT_THROW, because the file name and the reason inside the error
    // are checked as well.
    try {
        DecodePng(refused.data(), refused.size(), "tall.png");
        FAIL() << "a picture taller than the limit was decoded";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), "tall.png");
        // The reason has to quote the offending side, not just say that some limit was passed.
        EXPECT_THAT(error.reason(), HasSubstr(std::to_string(MAX_IMAGE_SIDE + 1)));
        EXPECT_THAT(error.reason(), HasSubstr("limit"));
    }
}

// ---- broken files -------------------------------------------------------

// Offsets in a PNG written by libpng: signature, then IHDR (length, type,
// 13 bytes of data, CRC), then the other chunks.
constexpr std::size_t IHDR_WIDTH = 16;
// 8 bytes of signature, 4 of length and 4 of type come first. The width is the first field of the
// data, hence the same offset as above.
constexpr std::size_t IHDR_DATA = 16;
// The 13 data bytes start at 16, so the checksum starts at 16 + 13 = 29.
constexpr std::size_t IHDR_CRC = 29;

// Walks the chunks from the first one after the signature and returns where the chunk begins, at
// its length field. The type is 4 bytes further on and the data 8 bytes.
std::size_t ChunkOffset(const std::vector<std::uint8_t>& file, const char* type) {
    // The condition guarantees that the length and type fields can be read in full before they are
    // looked at.
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const std::size_t length = std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 |
                                   std::size_t{file[at + 2]} << 8 | file[at + 3];
        if (std::equal(type, type + 4, file.begin() + static_cast<std::ptrdiff_t>(at) + 4)) return at;
        // Length, type and CRC take 12 bytes around the data. IHDR at 8 with 13 bytes of data
        // leads to the next chunk at 8 + 25 = 33.
        at += 12 + length;
    }
    // Throwing stops a case from editing the wrong bytes when the chunk it wants to damage is
    // absent.
    throw std::runtime_error(std::string("no chunk ") + type);
}

void PutBigEndian(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    // The highest byte goes first, as PNG stores its numbers: 100000 is written as 00 01 86 A0.
    for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Rewrites the IHDR's width and height and mends its CRC, so only the size check can object.
void DeclareSize(std::vector<std::uint8_t>& file, std::uint32_t width, std::uint32_t height) {
    PutBigEndian(file, IHDR_WIDTH, width);
    PutBigEndian(file, IHDR_WIDTH + 4, height);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // It must be computed after both sides are written, or the decoder would complain about the
    // checksum instead of the size.
    const auto crc = crc32(0, file.data() + 12, 17);
    PutBigEndian(file, IHDR_CRC, static_cast<std::uint32_t>(crc));
}

// The cases below rely on this 4 x 3 size: they change one side and keep the other, and (3, 2) is
// the last pixel.
std::vector<std::uint8_t> ValidFile() { return testing::SolidRgbaPng(4, 3, {10, 20, 30, 255}); }

// The bytes come from a function so that each file is built when its test runs, not while the
// tests are being registered.
struct BrokenCase {
    std::string name;
    std::function<std::vector<std::uint8_t>()> bytes;
    std::string reasonPart;  // "" when any reason will do
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// DamagedIhdr flips a bit in the colour type, the tenth data byte, and leaves the CRC stale.
// DamagedImageData hits the third byte of compressed data, just past the two-byte zlib header.
// HugeHeight uses 2^31 - 1, the largest side PNG can legally declare, so the size limit is what
// has to refuse it.
std::vector<BrokenCase> BrokenCases() {
    return {
        {"ZeroBytes", [] { return std::vector<std::uint8_t>{}; }, "empty"},
        {"Text", [] { return std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}; }, "not a PNG"},
        {"JustPartOfTheSignature", [] { auto f = ValidFile(); f.resize(5); return f; }, "truncated"},
        {"JustTheSignature", [] { auto f = ValidFile(); f.resize(8); return f; }, "truncated"},
        {"DamagedIhdr", [] { auto f = ValidFile(); f[IHDR_DATA + 9] ^= 0x01; return f; }, "CRC"},
        {"DamagedImageData", [] { auto f = ValidFile(); f[ChunkOffset(f, "IDAT") + 10] ^= 0x40; return f; }, ""},
        {"MissingImageData", [] { auto f = ValidFile(); const auto at = ChunkOffset(f, "IDAT");
                                   const auto end = ChunkOffset(f, "IEND");
                                   // Drops everything from IDAT up to IEND. The chunks that remain
                                   // keep correct checksums, so the missing pixels are the only
                                   // thing wrong.
                                   f.erase(f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(end));
                                   return f; }, ""},
        {"ZeroWidth", [] { auto f = ValidFile(); DeclareSize(f, 0, 3); return f; }, ""},
        {"HugeWidth", [] { auto f = ValidFile(); DeclareSize(f, 100000, 3); return f; }, "limit"},
        {"HugeHeight", [] { auto f = ValidFile(); DeclareSize(f, 4, 0x7fffffff); return f; }, "limit"},
        // Within the limit, but a few dozen bytes cannot inflate to 256 MiB of rows.
        {"LargeSizeTinyData", [] { auto f = ValidFile(); DeclareSize(f, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE); return f; }, "truncated"},
    };
}

class PngDecodeBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(PngDecodeBroken, ThrowsAssetErrorNamingTheFile) {
    const auto bytes = GetParam().bytes();
    try {
        // For the case with no bytes, data() may be null, so the decoder has to look at the size
        // before it reads anything.
        DecodePng(bytes.data(), bytes.size(), "broken.png");
        FAIL() << "decoded a broken file";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.file(), "broken.png");
        // The full message must carry the file name too, for callers that only log what().
        EXPECT_THAT(error.what(), HasSubstr("broken.png"));
        EXPECT_THAT(error.reason(), HasSubstr(GetParam().reasonPart));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PngDecodeBroken, ::testing::ValuesIn(BrokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST(PngDecode, EveryTruncationOfAValidFileIsRefused) {
    // A 4-bit interlaced palette picture with transparency has PLTE and tRNS chunks as well, so
    // the cuts land inside more kinds of chunk than in a plain picture.
    PngPicture picture = MakePicture({"", PNG_COLOR_TYPE_PALETTE, 4, true, true});
    const auto file = testing::EncodePng(picture);
    // Shows that the complete file decodes, so each failure in the loop is caused by the cut
    // alone.
    ASSERT_NO_THROW(DecodePng(file.data(), file.size(), "whole.png"));
    // Runs from no bytes at all to one byte short of the whole file, which cuts into the CRC of
    // IEND.
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_THROW(DecodePng(file.data(), length, "cut.png"), AssetError) << "cut after " << length << " bytes";
    }
}

TEST(PngDecode, ADamagedOptionalChunkIsSkipped) {
    // A text chunk with a bad checksum carries nothing the picture needs.
    auto file = ValidFile();
    // A length of 4, the type tEXt, then the keyword "a", its zero terminator and the text "bc".
    // The last four bytes stand where the CRC belongs and do not match. The lower-case first
    // letter of the type marks the chunk as optional.
    const std::vector<std::uint8_t> text{0, 0, 0, 4, 't', 'E', 'X', 't', 'a', 0, 'b', 'c', 0xde, 0xad, 0xbe, 0xef};
    // Placed before IDAT so that the decoder meets the bad chunk before it has any pixels.
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(ChunkOffset(file, "IDAT")), text.begin(), text.end());
    const RgbaImage image = DecodePng(file.data(), file.size(), "text.png");
    EXPECT_EQ(image.At(3, 2), (Rgba{10, 20, 30, 255}));
}

// ---- files on disk ------------------------------------------------------

class PngDecodeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel from sharing a folder
        // and deleting each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("png-decode-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Decodes a file that is expected to fail, checks that the error names exactly the path given,
    // and returns the reason for the caller to match. Exceptions of any other type pass through
    // and fail the test.
    std::string ReasonFor(const std::string& path) {
        try {
            DecodePngFile(path);
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), path);
            return error.reason();
        }
        // ADD_FAILURE is used because FAIL returns without a value, which does not compile in a
        // function that returns a string.
        ADD_FAILURE() << path << " was decoded";
        return "";
    }

    std::filesystem::path folder_;
};

TEST_F(PngDecodeFile, ReadsAValidFile) {
    testing::WriteFile(PathOf("ok.png"), testing::SolidRgbaPng(5, 2, {1, 2, 3, 4}));
    const RgbaImage image = DecodePngFile(PathOf("ok.png"));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 2);
    // The last pixel, with an alpha of only 4: colours multiplied by alpha would come back
    // different.
    EXPECT_EQ(image.At(4, 1), (Rgba{1, 2, 3, 4}));
}

TEST_F(PngDecodeFile, NamesTheFileAndTheReasonWhenItCannotBeUsed) {
    testing::WriteFile(PathOf("empty.png"), {});
    testing::WriteFile(PathOf("notes.png"), {'n', 'o', 't', 'e', 's', '\n'});
    auto cut = ValidFile();
    // IEND takes the last 12 bytes, so removing 20 also takes the CRC of the image data and its
    // last 4 bytes.
    cut.resize(cut.size() - 20);
    testing::WriteFile(PathOf("cut.png"), cut);
    // A folder exists and has a fitting name, so only a check of the file type can give the
    // expected reason.
    std::filesystem::create_directory(PathOf("folder.png"));

    EXPECT_THAT(ReasonFor(PathOf("missing.png")), HasSubstr("No such file"));
    EXPECT_THAT(ReasonFor(PathOf("empty.png")), HasSubstr("empty"));
    EXPECT_THAT(ReasonFor(PathOf("notes.png")), HasSubstr("not a PNG"));
    EXPECT_THAT(ReasonFor(PathOf("cut.png")), HasSubstr("truncated"));
    EXPECT_THAT(ReasonFor(PathOf("folder.png")), HasSubstr("not a regular file"));
}

// The signature is looked at before the size, and the size before the rest
// is read: a huge file is refused without reading it, with the reason that
// matters (a sparse file costs no disk).
TEST_F(PngDecodeFile, ChecksTheSignatureThenCapsTheFileSize) {
    // Writes the given start and then grows the file to the wanted size; the added bytes read as
    // zeros.
    const auto resized = [this](const std::string& name, const std::vector<std::uint8_t>& start, std::uint64_t size) {
        testing::WriteFile(PathOf(name), start);
        std::filesystem::resize_file(PathOf(name), size);
        return PathOf(name);
    };
    const std::uint64_t gigabyte = std::uint64_t{1} << 30;
    // This file is both too large and without a signature. Getting the signature reason shows
    // which check comes first.
    EXPECT_THAT(ReasonFor(resized("zeros.png", {}, gigabyte)), HasSubstr("not a PNG file"));
    const std::string reason = ReasonFor(resized("huge.png", ValidFile(), gigabyte));
    EXPECT_THAT(reason, HasSubstr(std::to_string(gigabyte) + " bytes"));
    // Shifting right by 20 turns bytes into MiB, the unit the message uses.
    EXPECT_THAT(reason, HasSubstr("more than the limit of " + std::to_string(MAX_PNG_FILE_BYTES >> 20) + " MiB"));

    // Bytes after the picture's end are never looked at: at the limit the
    // file is still a texture, one byte over it is not.
    const RgbaImage atLimit = DecodePngFile(resized("padded.png", ValidFile(), MAX_PNG_FILE_BYTES));
    EXPECT_EQ(atLimit.At(3, 2), (Rgba{10, 20, 30, 255}));
    // The limit itself is allowed; the first size refused is one byte more.
    EXPECT_THAT(ReasonFor(resized("over.png", ValidFile(), MAX_PNG_FILE_BYTES + 1)), HasSubstr("limit"));
}

}  // namespace
}  // namespace orbitraid
