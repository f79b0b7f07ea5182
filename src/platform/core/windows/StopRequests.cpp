#include "platform/core/StopRequests.h"

#include <csignal>
#include <initializer_list>
#include <cstdlib>

namespace orbitraid {

namespace {

// A signal handler receives no context of its own.
volatile std::sig_atomic_t stopStatus = 0;

extern "C" void EndOnStop(int) { std::_Exit(stopStatus); }

}  // namespace

// Windows shows a message box inside the process, so ending the process
// takes the box with it.
void EndProcessOnStopRequest(int status) {
    stopStatus = status;
    for (const int stop : {SIGINT, SIGTERM}) {
        // A signal the program was started with ignored stays ignored.
        if (std::signal(stop, EndOnStop) == SIG_IGN) std::signal(stop, SIG_IGN);
    }
}

}  // namespace orbitraid
