#include "platform/core/DescriptorRead.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orbitraid {

namespace {

// Windows' read takes and returns an int: ask for no more than this at once.
constexpr std::size_t LARGEST_PIECE = std::size_t{1} << 20;

long ReadPiece(int descriptor, std::uint8_t* out, std::size_t count) {
#ifdef _WIN32
    return ::_read(descriptor, out, static_cast<unsigned>(count));
#else
    return static_cast<long>(::read(descriptor, out, count));
#endif
}

}  // namespace

DescriptorReadResult ReadFromDescriptor(int descriptor, std::uint8_t* out, std::size_t count) {
    DescriptorReadResult result;
    while (result.bytes < count) {
        const std::size_t wanted = std::min(count - result.bytes, LARGEST_PIECE);
        const long got = ReadPiece(descriptor, out + result.bytes, wanted);
        if (got > 0) {
            result.bytes += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;  // the end of the file
        } else if (errno != EINTR) {
            result.error = errno;
            break;
        }
    }
    return result;
}

}  // namespace orbitraid
