#pragma once
// Reading the game's data files (textures, map). Only a regular file is ever
// read: a named pipe, a socket, a device or a folder under a data file's name,
// or a link to one, is refused before a single byte is read, because reading
// it could wait for ever or never come to an end. The file is opened without
// waiting and then the opened file itself is checked, so nothing can be put
// in its place between the check and the read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace orbitraid {

// One open data file. Every failure is an AssetError naming the path.
class DataFile {
public:
    // Opens `path` for reading: AssetError when it cannot be opened or is
    // not a regular file.
    explicit DataFile(const std::string& path);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    const std::string& path() const { return path_; }

    // The file's size in bytes when it was opened. Some files report 0 and
    // still hold bytes (the kernel's own files): a size to check against a
    // limit, not a count to read.
    std::uint64_t Size() const { return size_; }

    // Reads the next bytes into `out`, up to `count`; fewer only at the end
    // of the file. AssetError when the system refuses the read.
    std::size_t Read(std::uint8_t* out, std::size_t count);

private:
    std::string path_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

// A data file is named by its path in UTF-8 on every system: the game joins
// its data folder and a file's name into one, the platform opens it (on
// Windows, whose own calls take UTF-16, through a conversion), and messages
// show it as it is. These two turn a path into that text and back.
std::string Utf8Path(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);

// At most the first `maxBytes` bytes of the data file at `path`: fewer when
// it is shorter, and never a byte more however long it is.
std::vector<std::uint8_t> ReadDataFileStart(const std::string& path, std::size_t maxBytes);

}  // namespace orbitraid
