#include "platform/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

#include "platform/core/DescriptorRead.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orbitraid {

namespace {

#ifdef _WIN32
// No text translation. Windows has no flag to open without waiting, and needs
// none: its named pipes have names of their own, and a device name such as
// NUL or CON opens at once and is refused by the check below.
constexpr int OPEN_FLAGS = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
// Without O_NONBLOCK, opening a named pipe waits for a writer that never
// comes; it also keeps every later read from waiting. O_NOCTTY: a terminal
// under a data file's name must not become the game's controlling terminal.
constexpr int OPEN_FLAGS = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
#endif

std::string SystemReason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// What a file that is not a regular one is, in words; null for a kind
// without a name here.
const char* KindOf(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
#ifdef S_ISBLK
    if (S_ISBLK(mode)) return "a block device";
#endif
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) return "a socket";
#endif
    return nullptr;
}

std::string NotRegularReason(unsigned mode) {
    const char* kind = KindOf(mode);
    return kind != nullptr ? std::string("not a regular file but ") + kind : std::string("not a regular file");
}

#ifdef _WIN32
std::wstring SystemName(const std::string& path) { return PathFromUtf8(path).wstring(); }

int OpenByName(const std::string& path) { return ::_wopen(SystemName(path).c_str(), OPEN_FLAGS); }

// The kind bits of st_mode of what the name leads to; false when there is nothing.
bool ModeByName(const std::string& path, unsigned& mode) {
    struct _stat64 status {};
    if (::_wstat64(SystemName(path).c_str(), &status) != 0) return false;
    mode = status.st_mode;
    return true;
}

void CloseDescriptor(int descriptor) { ::_close(descriptor); }
#else
int OpenByName(const std::string& path) { return ::open(path.c_str(), OPEN_FLAGS); }

bool ModeByName(const std::string& path, unsigned& mode) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    mode = status.st_mode;
    return true;
}

void CloseDescriptor(int descriptor) { ::close(descriptor); }
#endif

// Why `path` could not be opened. A socket cannot be opened at all; the
// name is looked at again only to say so in plain words.
std::string OpenFailureReason(const std::string& path, int error) {
    unsigned mode = 0;
    if (ModeByName(path, mode) && !S_ISREG(mode)) return NotRegularReason(mode);
    return SystemReason("cannot be opened", error);
}

}  // namespace

DataFile::DataFile(const std::string& path) : path_(path) {
    do {
        descriptor_ = OpenByName(path);
    } while (descriptor_ < 0 && errno == EINTR);
    if (descriptor_ < 0) throw AssetError(path, OpenFailureReason(path, errno));
    struct stat status {};
    std::string refusal;
    if (::fstat(descriptor_, &status) != 0) {
        refusal = SystemReason("cannot be examined", errno);
    } else if (!S_ISREG(status.st_mode)) {
        refusal = NotRegularReason(status.st_mode);
    }
    if (!refusal.empty()) {
        CloseDescriptor(descriptor_);
        throw AssetError(path, refusal);
    }
    size_ = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

DataFile::~DataFile() { CloseDescriptor(descriptor_); }

std::size_t DataFile::Read(std::uint8_t* out, std::size_t count) {
    const DescriptorReadResult result = ReadFromDescriptor(descriptor_, out, count);
    if (result.error != 0) throw AssetError(path_, SystemReason("cannot be read", result.error));
    return result.bytes;
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromUtf8(const std::string& text) { return std::u8string(text.begin(), text.end()); }

std::vector<std::uint8_t> ReadDataFileStart(const std::string& path, std::size_t maxBytes) {
    DataFile file(path);
    std::vector<std::uint8_t> bytes(maxBytes);
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

}  // namespace orbitraid
