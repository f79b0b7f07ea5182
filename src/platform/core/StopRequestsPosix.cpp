#ifndef _WIN32

#include "platform/core/StopRequests.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace orbitraid {

namespace {

// A signal handler and a fork hook receive no context of their own: what
// they need is kept here.
volatile std::sig_atomic_t stopStatus = 0;
volatile pid_t stoppingParent = 0;

extern "C" void EndOnStop(int) { _exit(stopStatus); }

// Runs in every child forked from now on. SDL shows its X11 message box from
// a child process; without this, ending the program would leave the box on
// the screen with nobody behind it.
extern "C" void EndWithParent() {
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != stoppingParent) _exit(stopStatus);  // the parent is already gone
#endif
}

}  // namespace

void EndProcessOnStopRequest(int status) {
    stopStatus = status;
    if (stoppingParent == 0) {
        stoppingParent = getpid();
        pthread_atfork(nullptr, nullptr, EndWithParent);
    }
    struct sigaction action {};
    action.sa_handler = EndOnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace orbitraid

#endif  // !_WIN32
