// Reading the game's data files: regular files, on disk or in memory, are
// read and never past the asked size; everything else (named pipes, sockets,
// devices, folders, links to any of them) is refused at once, naming the file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataFile.h"
#include "platform/core/DescriptorRead.h"

namespace orbitraid {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Long enough for any machine, however busy, to come back from a call that
// does not wait; a call that does wait for ever is reported, not hung on.
constexpr auto DEADLINE = std::chrono::seconds(20);

// The step of 7 is odd, so the pattern runs through all 256 byte values before it repeats. A read
// that starts a few bytes off or leaves some out therefore shows up as a difference.
Bytes Counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// The stream is a temporary that ends with the statement, so the bytes are flushed and the file
// closed before the caller opens it.
void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first block device in /dev, if the machine shows one.
std::optional<fs::path> SomeBlockDevice() {
    std::error_code error;
    // If /dev cannot be listed, the error code form gives an end iterator: the loop does not run
    // and the caller gets nothing instead of an exception.
    for (const auto& entry : fs::directory_iterator("/dev", error)) {
        if (entry.is_block_file(error)) return entry.path();
    }
    return std::nullopt;
}

// A scratch folder with every kind of file a data file's name may stand for.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("orbitraid-data-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (socket_ >= 0) ::close(socket_);
        if (memory_ >= 0) ::close(memory_);
        // Symbolic links are removed as links and not followed, so the devices that some of them
        // point to are left alone.
        fs::remove_all(folder);
    }

    std::string Regular(const std::string& name, const Bytes& bytes) {
        Write(folder / name, bytes);
        return (folder / name).string();
    }

    // The pipe is given no writer, so a plain blocking open for reading would wait here, which is
    // what the refusal tests must notice.
    std::string Fifo(const std::string& name) {
        EXPECT_EQ(::mkfifo((folder / name).c_str(), 0600), 0) << std::strerror(errno);
        return (folder / name).string();
    }

    std::string Socket(const std::string& name) {
        const std::string path = (folder / name).string();
        // Kept in the fixture so that TearDown closes it. There is room for one socket per test; a
        // second call would lose the first descriptor.
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), sizeof address.sun_path) << "the scratch folder's path is too long for a socket";
        // The address was zeroed and at most one byte less than the array is copied, so the name
        // stays terminated even when it is too long.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        return path;
    }

    // A file that lives only in memory, reached by its /proc name.
    std::string InMemory(const Bytes& bytes) {
        // The name returned below works only while this descriptor is open, so it is held until
        // TearDown.
        memory_ = ::memfd_create("orbitraid-data", MFD_CLOEXEC);
        EXPECT_GE(memory_, 0) << std::strerror(errno);
        EXPECT_EQ(::write(memory_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // Opening this name makes a fresh open of the file with its own position at 0. Reading
        // through `memory_` itself would start after the bytes just written.
        return "/proc/self/fd/" + std::to_string(memory_);
    }

    std::string Link(const std::string& name, const std::string& target) {
        // The target need not exist yet, which allows dangling links and links to a folder that is
        // made later.
        fs::create_symlink(target, folder / name);
        return (folder / name).string();
    }

    fs::path folder;

private:
    int socket_ = -1;
    int memory_ = -1;
};

// The reason `path` was refused, read on another thread so that a read that
// waits fails the test instead of hanging it. A named pipe that was opened
// and waited on is given a writer, so the read can end.
std::optional<std::string> RefusalOf(const std::string& path) {
    auto reading = std::async(std::launch::async, [path]() -> std::optional<std::string> {
        try {
            // The limit matters for endless devices: if one were wrongly accepted, the read would
            // end after 4096 bytes and give no reason, so the test fails without running on.
            ReadDataFileStart(path, 4096);
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), path);
            return error.reason();
        }
        return std::nullopt;
    });
    if (reading.wait_for(DEADLINE) == std::future_status::timeout) {
        ADD_FAILURE() << path << ": still waiting after " << DEADLINE.count() << " s";
        // A reader that waits to open the pipe is let through by this open, and closing it again
        // gives the reader the end of the file. O_NONBLOCK makes the open fail at once, rather
        // than wait as well, if no reader is there.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    // This waits without a limit, which is why a stuck reader has to be released first. An
    // exception other than AssetError comes out here and fails the test.
    return reading.get();
}

TEST_F(DataFileTest, RefusesEverythingButARegularFileAtOnceAndSaysWhatItIs) {
    struct Case {
        std::string name;
        std::string path;
        std::string kind;
    };
    // The entries are evaluated in order, so a pipe or socket exists before the link to it is
    // made.
    std::vector<Case> cases{
        {"named pipe", Fifo("t1.png"), "a named pipe"},
        {"link to a named pipe", Link("map", folder / "t1.png"), "a named pipe"},
        {"socket", Socket("s1.png"), "a socket"},
        {"link to a socket", Link("s3.png", folder / "s1.png"), "a socket"},
        {"folder", (folder / "t2.png").string(), "a folder"},
        {"link to a folder", Link("t3.png", folder / "t2.png"), "a folder"},
        {"endless zeros", Link("t4.png", "/dev/zero"), "a character device"},
        {"endless noise", Link("t5.png", "/dev/urandom"), "a character device"},
        {"empty device", "/dev/null", "a character device"},
    };
    // Its path and the link to it are already in the table; it only has to exist before the loop
    // below starts reading.
    fs::create_directory(folder / "t2.png");
    // Left out on a machine that shows no block device, such as many containers, so the other
    // kinds are still tested there.
    if (const auto device = SomeBlockDevice()) {
        cases.push_back({"link to a block device", Link("t6.png", device->string()), "a block device"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reason = RefusalOf(c.path);
        ASSERT_TRUE(reason.has_value()) << "read as a data file";
        EXPECT_THAT(*reason, HasSubstr("not a regular file"));
        EXPECT_THAT(*reason, HasSubstr(c.kind));
    }
}

TEST_F(DataFileTest, AMissingFileCannotBeOpened) {
    // For the dangling link the error must name the link that was asked for, not the target that
    // is missing.
    for (const std::string& path : {(folder / "missing").string(), Link("dangling", folder / "gone")}) {
        SCOPED_TRACE(path);
        try {
            DataFile file(path);
            ADD_FAILURE() << "opened";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), path);
            EXPECT_THAT(error.reason(), HasSubstr("cannot be opened"));
            EXPECT_THAT(error.reason(), HasSubstr(std::strerror(ENOENT)));
        }
    }
}

// Asking for 0 bytes gives none and asking for 3100 gives the 3000 there are, without an error.
// The file is opened anew for each size, so each result starts at the first byte.
TEST_F(DataFileTest, ReadsRegularFilesOnDiskAndInMemoryUpToTheAskedSize) {
    const Bytes content = Counting(3000);
    const struct {
        const char* name;
        std::string path;
    } files[] = {
        {"on disk", Regular("map", content)},
        {"link to it", Link("map-link", folder / "map")},
        {"in memory", InMemory(content)},
    };
    for (const auto& file : files) {
        for (const std::size_t asked : {std::size_t{0}, std::size_t{1}, std::size_t{2048}, content.size(),
                                        content.size() + 100}) {
            SCOPED_TRACE(std::string(file.name) + ", " + std::to_string(asked) + " bytes asked");
            const std::size_t expected = std::min(asked, content.size());
            EXPECT_EQ(ReadDataFileStart(file.path, asked), Bytes(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(expected)));
        }
    }
    EXPECT_TRUE(ReadDataFileStart(Regular("empty", {}), 2048).empty());
}

// A read longer than the rest is cut short: 30 bytes, then 70 of the 200 asked, then 0. The object
// keeps its position between the calls.
TEST_F(DataFileTest, ReportsTheSizeAndReadsOnFromWhereItStopped) {
    const Bytes content = Counting(100);
    DataFile file(Regular("t1.png", content));
    EXPECT_EQ(file.Size(), 100u);
    Bytes first(30), rest(200);
    EXPECT_EQ(file.Read(first.data(), first.size()), 30u);
    EXPECT_EQ(file.Read(rest.data(), rest.size()), 70u);
    EXPECT_EQ(file.Read(rest.data(), rest.size()), 0u) << "nothing past the end";
    EXPECT_EQ(first, Bytes(content.begin(), content.begin() + 30));
    EXPECT_EQ(Bytes(rest.begin(), rest.begin() + 70), Bytes(content.begin() + 30, content.end()));
}

TEST_F(DataFileTest, AHugeSparseFileIsOnlyReadAsFarAsAsked) {
    const std::string path = Regular("map", {1, 2, 3});
    // Growing the file fills it with zeros that take up hardly any disk space. Size reports the
    // full 1 GiB, while the read returns 2048 bytes: the three written ones and then zeros.
    fs::resize_file(path, std::uintmax_t{1} << 30);
    EXPECT_EQ(DataFile(path).Size(), std::uint64_t{1} << 30);
    const Bytes start = ReadDataFileStart(path, 2048);
    ASSERT_EQ(start.size(), 2048u);
    EXPECT_EQ(start[0], 1);
    EXPECT_EQ(start[2], 3);
    EXPECT_EQ(start[2047], 0);
}

// ---- the read loop on a pipe: pieces and signals ---------------------

std::atomic<int> signalsCaught{0};
// A signal handler may do very little, so it only raises an atomic counter, which the test watches
// from its own thread.
extern "C" void CountSignal(int) { ++signalsCaught; }

// The thread's state letter in /proc: 'S' while it sleeps in a call.
char ThreadState(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The thread's name stands in brackets before the state and may itself hold spaces or
    // brackets, so the search is for the last ')'. In "12 (a b) S 1" the state is two places after
    // it. A thread that has gone leaves no line and gives '?'.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// Looks again every millisecond and gives up after DEADLINE, so a condition that does not come
// true fails the test instead of hanging it.
template <typename Condition>
bool WaitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// True once the thread sleeps: for the reader below, in its read.
bool WaitUntilAsleep(pid_t thread) {
    return WaitFor([thread] { return ThreadState(thread) == 'S'; });
}

TEST(DescriptorRead, GathersPiecesAndMakesAnInterruptedReadAgain) {
    // A handler installed without SA_RESTART, as SDL installs its own for
    // SIGINT and SIGTERM: a read it interrupts fails with EINTR.
    struct sigaction action {}, previous {};
    // The braces above zeroed the flags, so SA_RESTART is off and the interrupted read really
    // returns EINTR.
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);

    std::atomic<pid_t> readerId{0};
    pthread_t readerThread{};
    auto reading = std::async(std::launch::async, [&] {
        // Must be set before readerId: the main thread reads it only after it has seen a number
        // there, and that atomic store makes this plain write visible to it. The two names serve
        // different calls, pthread_kill here and the /proc lookup for the other.
        readerThread = pthread_self();
        readerId = static_cast<pid_t>(::gettid());
        Bytes bytes(7);
        const DescriptorReadResult result = ReadFromDescriptor(ends[0], bytes.data(), bytes.size());
        // Cut to what was really read, so that a short result cannot pass with leftover zeros.
        bytes.resize(result.bytes);
        return std::make_pair(bytes, result.error);
    });
    ASSERT_TRUE(WaitFor([&] { return readerId != 0; }));

    const std::uint8_t first[] = {1, 2, 3};
    const std::uint8_t second[] = {4, 5, 6, 7, 8};
    ASSERT_TRUE(WaitUntilAsleep(readerId)) << "the reader never waited for the first piece";
    ASSERT_EQ(::write(ends[1], first, sizeof first), 3);
    ASSERT_TRUE(WaitUntilAsleep(readerId)) << "the reader never waited for the rest";
    const int before = signalsCaught;
    // Sent to the reader itself; a signal to the whole process could be taken by another thread
    // and leave the read undisturbed.
    pthread_kill(readerThread, SIGUSR1);
    // The second piece is written only after the handler has run, or the read could finish before
    // it was interrupted.
    ASSERT_TRUE(WaitFor([before] { return signalsCaught != before; })) << "the signal never came";
    ASSERT_EQ(::write(ends[1], second, sizeof second), 5);  // one byte more than asked

    const auto [bytes, error] = reading.get();
    EXPECT_EQ(error, 0) << std::strerror(error);
    // The pieces of 3 and 5 bytes hold 8 in all; the read stops at the 7 asked for and keeps the 3
    // it had before the signal.
    EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4, 5, 6, 7}));
    ::close(ends[0]);
    ::close(ends[1]);
    // Handlers belong to the whole process, so the old one is put back for the tests that follow.
    sigaction(SIGUSR1, &previous, nullptr);
}

// With the writing end closed, the read finds the end after 2 of the 10 bytes instead of waiting.
// The end counts as error 0, which keeps it apart from a read that failed; the second call uses
// the closed descriptor and must report EBADF with no bytes.
TEST(DescriptorRead, StopsAtTheEndAndReportsARefusedRead) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::uint8_t some[] = {9, 8};
    ASSERT_EQ(::write(ends[1], some, sizeof some), 2);
    ::close(ends[1]);
    Bytes bytes(10);
    const DescriptorReadResult ended = ReadFromDescriptor(ends[0], bytes.data(), bytes.size());
    EXPECT_EQ(ended.bytes, 2u);
    EXPECT_EQ(ended.error, 0);
    ::close(ends[0]);

    const DescriptorReadResult refused = ReadFromDescriptor(ends[0], bytes.data(), bytes.size());  // closed
    EXPECT_EQ(refused.bytes, 0u);
    EXPECT_EQ(refused.error, EBADF);
}

}  // namespace
}  // namespace orbitraid
