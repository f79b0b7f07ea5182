#include "platform/sdl/DisplayErrors.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

// The X11 headers come last: their macros (None, Status, ...) would clash
// with names in the headers above.
#include <SDL_syswm.h>

namespace orbitraid {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);
using Sync = int (*)(Display*, Bool);

// Xlib's handler receives no context of its own: what it needs is kept here.
volatile std::sig_atomic_t errorStatus = 0;
volatile std::sig_atomic_t keepingErrors = 0;
GetErrorText getErrorText = nullptr;
char firstKeptError[200] = {};

// SDL loads Xlib itself when its X11 video driver starts; its functions are
// looked up in the library already loaded, so the game links nothing more
// than SDL does.
void* LoadedXlib() { return dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD); }

void Describe(Display* display, const XErrorEvent& error, char* out, std::size_t size) {
    char name[120] = "unknown error";
    if (getErrorText != nullptr) getErrorText(display, error.error_code, name, sizeof name);
    std::snprintf(out, size, "the display refused request %d.%d: %s", error.request_code, error.minor_code, name);
}

// Xlib ends the process itself if a handler does not return, so one that is
// not keeping errors ends it here, without destructors that would talk to
// the display again.
extern "C" int OnDisplayError(Display* display, XErrorEvent* error) {
    if (keepingErrors != 0) {
        if (firstKeptError[0] == '\0') Describe(display, *error, firstKeptError, sizeof firstKeptError);
        return 0;
    }
    char text[200];
    Describe(display, *error, text, sizeof text);
    std::fprintf(stderr, "orbitraid: %s; the game cannot go on\n", text);
    std::fflush(stderr);
    _exit(errorStatus);
}

}  // namespace

void EndProcessOnDisplayError(int status) {
    errorStatus = status;
    void* xlib = LoadedXlib();
    if (xlib == nullptr) return;
    getErrorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
    if (auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) {
        setHandler(OnDisplayError);
    }
    dlclose(xlib);  // SDL keeps it loaded
}

DisplayRefusals::DisplayRefusals() {
    firstKeptError[0] = '\0';
    keepingErrors = 1;
}

DisplayRefusals::~DisplayRefusals() { keepingErrors = 0; }

std::string DisplayRefusals::First(SDL_Window* window) const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        if (void* xlib = LoadedXlib()) {
            if (auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"))) sync(info.info.x11.display, False);
            dlclose(xlib);
        }
    }
    return firstKeptError;
}

}  // namespace orbitraid
