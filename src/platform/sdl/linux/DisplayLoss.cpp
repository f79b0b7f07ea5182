#include "platform/sdl/DisplayLoss.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace orbitraid {

namespace {

// Xlib's handler receives no context of its own.
volatile std::sig_atomic_t lostDisplayStatus = 0;

// Xlib ends the process itself if this returns, so it never does; nor may
// it run destructors that would talk to the lost display again.
extern "C" int EndOnDisplayLoss(void* /*display*/) {
    std::fputs("orbitraid: lost the connection to the display; the game cannot go on\n", stderr);
    std::fflush(stderr);
    std::_Exit(lostDisplayStatus);
}

}  // namespace

// SDL loads Xlib itself when its X11 video driver starts; the handler is set
// through the library already loaded, so the game links nothing more than
// SDL does. Without a loaded Xlib (another video driver) there is nothing to do.
void EndProcessOnDisplayLoss(int status) {
    lostDisplayStatus = status;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) setHandler(EndOnDisplayLoss);
    dlclose(xlib);
}

}  // namespace orbitraid
