#include "platform/core/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace orbitraid {

namespace {

constexpr int LAST_STANDARD_DESCRIPTOR = 2;

bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

// The lowest free descriptor is the one open() returns, so the closed
// standard ones fill up in order; a descriptor above them (none was closed
// below it) is not needed.
void OpenOnNullDevice(int descriptor) {
    const int opened = open("/dev/null", O_RDWR);
    if (opened == -1 || opened == descriptor) return;
    dup2(opened, descriptor);
    close(opened);
}

}  // namespace

void SettleStandardStreams() {
    for (int descriptor = 0; descriptor <= LAST_STANDARD_DESCRIPTOR; ++descriptor) {
        if (!IsOpen(descriptor)) OpenOnNullDevice(descriptor);
    }
    // A write to a pipe without a reader then fails with EPIPE, which the
    // streams take as an error and go on; the game never learns of it.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace orbitraid
