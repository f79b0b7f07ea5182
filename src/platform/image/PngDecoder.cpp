#include "platform/image/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/DataFile.h"

namespace orbitraid {

namespace {

constexpr std::size_t SIGNATURE_SIZE = 8;
// Signature, IHDR length and type, then width and height.
constexpr std::size_t IHDR_SIZE_END = 24;
// Deflate never expands more than 1032 : 1, so a file smaller than its pixel
// rows divided by that cannot hold them.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

// What libpng's callbacks reach. It must stay trivially destructible: a libpng
// error longjmps out of the callbacks and libpng's own frames, and nothing
// with a destructor may live in a frame that is jumped over.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    char message[160];
    bool outOfMemory;  // an allocation of libpng's or zlib's failed
};

void ReadFromSource(png_structp png, png_bytep out, std::size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "the file is truncated");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}  // the game keeps no log

// libpng's and zlib's memory, through the C library, with a failure noted:
// libpng reports it as an error in the file, which it is not.
png_voidp AllocateForPng(png_structp png, png_alloc_size_t size) {
    png_voidp memory = std::malloc(size);
    if (memory == nullptr) static_cast<PngSource*>(png_get_mem_ptr(png))->outOfMemory = true;
    return memory;
}

void FreeForPng(png_structp, png_voidp memory) { std::free(memory); }

// libpng's read and info structures, released whatever happens.
class PngReader {
public:
    explicit PngReader(PngSource& source) {
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, OnPngError, IgnorePngWarning, &source,
                                        AllocateForPng, FreeForPng);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
    }
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool Ready() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The three steps that run libpng. Each holds the setjmp that a libpng error
// returns to, and each frame holds only trivially destructible objects.
bool ReadHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    // Of the ancillary chunks the game needs only tRNS, which libpng always
    // reads. Every other one is skipped unread: libpng would otherwise
    // inflate and keep each compressed text or profile chunk, up to some
    // 8 MB apiece and 999 of them, gigabytes asked for by a file of a few.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    return true;
}

bool RequestRgba8(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int colorType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

void CheckSignature(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (size == 0) throw AssetError(name, "the file is empty");
    const std::size_t compared = std::min(size, SIGNATURE_SIZE);
    if (png_sig_cmp(data, 0, compared) != 0) throw AssetError(name, "not a PNG file");
    if (size < SIGNATURE_SIZE) throw AssetError(name, "the file is truncated");
}

// Refuses a declared size over the limit with a plain message before libpng
// reads anything else (libpng's own limit stays on as a second guard).
void CheckDeclaredSize(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (size < IHDR_SIZE_END || std::memcmp(data + 12, "IHDR", 4) != 0) return;  // libpng reports it
    const std::uint32_t width = BigEndian32(data + 16);
    const std::uint32_t height = BigEndian32(data + 20);
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        throw AssetError(name, "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels, more than the limit of " + std::to_string(MAX_IMAGE_SIDE) +
                                   " on a side");
    }
}

void CheckDataCanHoldRows(const PngReader& reader, std::size_t size, const std::string& name) {
    const std::uint64_t rowBytes = png_get_rowbytes(reader.png(), reader.info());
    const std::uint64_t height = png_get_image_height(reader.png(), reader.info());
    if (height * (rowBytes + 1) > size * MAX_DEFLATE_RATIO) {
        throw AssetError(name, "the file is truncated: too little data for its declared size");
    }
}

// What a failure of libpng's says: a fault of the file, or of the memory.
[[noreturn]] void ThrowFailure(const PngSource& source, const std::string& name) {
    if (source.outOfMemory) throw std::bad_alloc();
    throw AssetError(name, source.message[0] != '\0' ? std::string(source.message) : std::string("not a valid PNG file"));
}

RgbaImage ReadPicture(PngReader& reader, PngSource& source, const std::string& name) {
    const int width = static_cast<int>(png_get_image_width(reader.png(), reader.info()));
    const int height = static_cast<int>(png_get_image_height(reader.png(), reader.info()));
    if (png_get_rowbytes(reader.png(), reader.info()) != static_cast<std::size_t>(width) * 4) {
        throw AssetError(name, "unsupported pixel layout");
    }
    RgbaImage image(width, height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(&image.At(0, y));
    if (!ReadRows(reader.png(), rows.data())) ThrowFailure(source, name);
    return image;
}

}  // namespace

RgbaImage DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    CheckSignature(data, size, name);
    CheckDeclaredSize(data, size, name);
    PngSource source{data, size, 0, {}, false};
    PngReader reader(source);
    if (!reader.Ready()) throw std::bad_alloc();
    png_set_read_fn(reader.png(), &source, ReadFromSource);
    if (!ReadHeader(reader.png(), reader.info())) ThrowFailure(source, name);
    // Checked on the file's own row size, before any conversion widens it.
    CheckDataCanHoldRows(reader, size, name);
    if (!RequestRgba8(reader.png(), reader.info())) ThrowFailure(source, name);
    return ReadPicture(reader, source, name);
}

namespace {

// Pieces in which a file that holds more than its reported size is read on.
constexpr std::size_t READ_PIECE = std::size_t{64} << 10;

std::string FileLimitText() { return std::to_string(MAX_PNG_FILE_BYTES >> 20) + " MiB for a texture"; }

void CheckFileSize(const DataFile& file) {
    if (file.Size() > MAX_PNG_FILE_BYTES) {
        throw AssetError(file.path(), "the file is " + std::to_string(file.Size()) + " bytes, more than the limit of " +
                                          FileLimitText());
    }
}

// Reads on to the end of the file after the bytes already in `bytes`. Room
// is made for the size the file reported, so an ordinary file is read in one
// go into one buffer; a file that holds more than it said (some system files
// report 0) is read on in pieces, one byte past the limit at most.
void ReadRest(DataFile& file, std::vector<std::uint8_t>& bytes) {
    const std::size_t limit = static_cast<std::size_t>(MAX_PNG_FILE_BYTES);
    const std::size_t reported = static_cast<std::size_t>(std::min(file.Size(), MAX_PNG_FILE_BYTES)) + 1;
    for (;;) {
        const std::size_t start = bytes.size();
        const std::size_t end = std::min(std::max(reported, start + READ_PIECE), limit + 1);
        if (end <= start) break;
        bytes.resize(end);
        const std::size_t got = file.Read(bytes.data() + start, end - start);
        bytes.resize(start + got);
        if (got < end - start) break;
    }
    if (bytes.size() > limit) throw AssetError(file.path(), "the file holds more than the limit of " + FileLimitText());
}

std::vector<std::uint8_t> ReadPngFile(const std::string& path) {
    DataFile file(path);
    std::vector<std::uint8_t> bytes(SIGNATURE_SIZE);
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    CheckSignature(bytes.data(), bytes.size(), path);
    CheckFileSize(file);
    ReadRest(file, bytes);
    return bytes;
}

}  // namespace

RgbaImage DecodePngFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadPngFile(path);
    return DecodePng(bytes.data(), bytes.size(), path);
}

}  // namespace orbitraid
