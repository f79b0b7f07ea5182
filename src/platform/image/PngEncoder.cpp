#include "platform/image/PngEncoder.h"

#include <png.h>

#include <stdexcept>

namespace orbitraid {

// libpng's simplified interface does the whole job: it opens and closes the
// file and turns its own errors into a message. Eight-bit samples that are
// not marked linear are written as they are, alpha never premultiplied.
void EncodePngFile(const RgbaImage& image, const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(path + ": cannot be written (" + png.message + ")");
    }
}

}  // namespace orbitraid
