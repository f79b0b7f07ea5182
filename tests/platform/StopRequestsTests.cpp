// Ending the process on a stop request while an error box is up: each case
// runs in a child process of its own, since what it tests ends the process.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/core/StopRequests.h"

namespace orbitraid {
namespace {

constexpr int STOP_STATUS = 7;
constexpr int NOT_STOPPED = 3;
constexpr int DEADLINE_MS = 20000;  // for a process that should end at once

// Runs `body` in a child process and returns how it ended: its exit status,
// or -1 if it did not end within the deadline (it is then killed) or was
// ended by a signal.
int ExitStatusOf(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(NOT_STOPPED);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DEADLINE_MS);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StopRequests, SigintAndSigtermEndTheProcessWithTheGivenStatus) {
    for (const int stop : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(stop));
        EXPECT_EQ(ExitStatusOf([stop] {
                      signal(stop, SIG_DFL);  // whatever the test runner was started with
                      EndProcessOnStopRequest(STOP_STATUS);
                      raise(stop);
                  }),
                  STOP_STATUS);
    }
}

TEST(StopRequests, ASignalIgnoredBeforeStaysIgnored) {
    EXPECT_EQ(ExitStatusOf([] {
                  signal(SIGINT, SIG_IGN);
                  EndProcessOnStopRequest(STOP_STATUS);
                  raise(SIGINT);
              }),
              NOT_STOPPED);
}

// A process started afterwards (as SDL starts one to show its box) ends with
// the one that was stopped. It holds the write end of a pipe, so the pipe
// reports its end once it is gone.
TEST(StopRequests, AChildStartedAfterwardsEndsWithTheProcess) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int status = ExitStatusOf([&ends] {
        signal(SIGTERM, SIG_DFL);
        EndProcessOnStopRequest(STOP_STATUS);
        const pid_t box = fork();
        if (box == 0) {
            close(ends[0]);
            for (;;) pause();
        }
        if (write(ends[1], &box, sizeof box) != sizeof box) _exit(NOT_STOPPED + 1);
        raise(SIGTERM);
    });
    close(ends[1]);
    EXPECT_EQ(status, STOP_STATUS);

    pid_t box = 0;
    ASSERT_EQ(read(ends[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
    pollfd gone{ends[0], POLLIN, 0};
    const bool ended = poll(&gone, 1, DEADLINE_MS) == 1 && read(ends[0], &box, sizeof box) == 0;
    EXPECT_TRUE(ended) << "the child process outlived the stopped one";
    if (!ended) kill(box, SIGKILL);
    close(ends[0]);
}

}  // namespace
}  // namespace orbitraid
