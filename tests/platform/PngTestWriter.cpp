/*
 * Turns a description of a picture into the bytes of a PNG file through libpng's writer, and can
 * put such bytes on disk. EncodePng packs the samples into rows first, then has WriteAll send
 * header, palette, transparency and pixels to libpng, whose output a callback collects in a
 * vector. A libpng error jumps back into WriteAll, which reports false; EncodePng then frees the
 * libpng structs and throws. The number of samples is not checked, so a picture must bring width *
 * height * channels of them.
 */
#include "PngTestWriter.h"

#include <png.h>

#include <csetjmp>
#include <fstream>
#include <stdexcept>

namespace orbitraid::testing {

namespace {

// libpng calls this once for each piece of output, so it appends. The pointer it gets back is the
// vector that EncodePng registered.
void AppendToVector(png_structp png, png_bytep data, std::size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Nothing is buffered here, but a function is still needed: given null, libpng falls back to a
// flush that treats the io pointer as a FILE.
void FlushNothing(png_structp) {}

// Packs one row of samples the way PNG stores them: sub-byte samples from the
// high bits down, 16-bit samples big-endian.
std::vector<std::uint8_t> PackRow(const PngPicture& picture, int y) {
    const int perRow = picture.width * ChannelCount(picture.colorType);
    const std::size_t bits = static_cast<std::size_t>(perRow) * static_cast<std::size_t>(picture.bitDepth);
    // Rounds up to whole bytes: 7 samples of 4 bits are 28 bits, so 4 bytes. They start as zero,
    // which the OR below and the padding bits depend on.
    std::vector<std::uint8_t> row((bits + 7) / 8);
    for (int i = 0; i < perRow; ++i) {
        const unsigned sample = picture.samples[static_cast<std::size_t>(y * perRow + i)];
        const std::size_t bit = static_cast<std::size_t>(i) * static_cast<std::size_t>(picture.bitDepth);
        if (picture.bitDepth == 16) {
            row[bit / 8] = static_cast<std::uint8_t>(sample >> 8);
            row[bit / 8 + 1] = static_cast<std::uint8_t>(sample);
        } else {
            // At depth 2 the second sample starts at bit 2 and is shifted by 8 - 2 - 2 = 4. At
            // depth 8 the shift is 0. A sample wider than its depth would spill into its
            // neighbours.
            const int shift = 8 - picture.bitDepth - static_cast<int>(bit % 8);
            row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | sample << shift);
        }
    }
    return row;
}

void SetTransparency(png_structp png, png_infop info, const PngPicture& picture) {
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()), nullptr);
    }
    if (picture.keyColour) {
        png_color_16 key{};
        // Grey and red both take the first value, since libpng reads gray for grey pictures and
        // the other three for RGB.
        key.gray = (*picture.keyColour)[0];
        key.red = (*picture.keyColour)[0];
        key.green = (*picture.keyColour)[1];
        key.blue = (*picture.keyColour)[2];
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
}

// The order matters: libpng checks the palette against the colour type and depth set by the
// header. The palette vector belongs to the caller because a longjmp out of these calls would skip
// its destructor if it lived here.
void SetHeader(png_structp png, png_infop info, const PngPicture& picture, std::vector<png_color>& palette) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    for (const auto& entry : picture.palette) palette.push_back(png_color{entry[0], entry[1], entry[2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    SetTransparency(png, info, picture);
}

// Only raw pointers live here: a libpng error longjmps back to this frame.
bool WriteAll(png_structp png, png_infop info, const PngPicture* picture, std::vector<png_color>* palette,
              png_bytepp rows) {
    // Returns 0 when first called and non-zero when libpng jumps back after an error, so it has to
    // come before the other libpng calls here.
    if (setjmp(png_jmpbuf(png))) return false;
    SetHeader(png, info, *picture, *palette);
    png_write_info(png, info);
    // Handles all seven Adam7 passes itself, so interlaced pictures also supply plain full rows.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

int ChannelCount(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;  // grey, palette
    }
}

std::vector<std::uint8_t> EncodePng(const PngPicture& picture) {
    std::vector<std::vector<std::uint8_t>> packed;
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) packed.push_back(PackRow(picture, y));
    // These pointers do not own anything; packed has to stay alive and unchanged until WriteAll is
    // done.
    for (auto& row : packed) rows.push_back(row.data());
    std::vector<std::uint8_t> out;
    std::vector<png_color> palette;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    const bool written = WriteAll(png, info, &picture, &palette, rows.data());
    // Runs on success and on failure alike, ahead of the throw, so a refused picture leaks
    // nothing.
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error("libpng refused the test picture");
    return out;
}

std::vector<std::uint8_t> SolidRgbaPng(int width, int height, std::array<std::uint8_t, 4> colour) {
    // The depth stays at its default of 8, so each colour byte is one sample.
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < width * height; ++i) picture.samples.insert(picture.samples.end(), colour.begin(), colour.end());
    return EncodePng(picture);
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, because the stream stays failed. An empty
    // vector is fine and leaves an empty file.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace orbitraid::testing
