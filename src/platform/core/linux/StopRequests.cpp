#include "platform/core/StopRequests.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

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
    for (const int stop : {SIGINT, SIGTERM}) {
        // A signal the program was started with ignored (SIGINT for a job
        // started in the background by a script) stays ignored, as it is
        // while the game runs.
        struct sigaction current {};
        if (sigaction(stop, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = EndOnStop;
        sigemptyset(&action.sa_mask);
        sigaction(stop, &action, nullptr);
    }
}

}  // namespace orbitraid
