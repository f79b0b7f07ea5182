#include "platform/sdl/ScreenSaver.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace orbitraid {

namespace {

// SDL links the X screen saver extension's library; it is looked up rather
// than linked here, so the game needs nothing more than SDL does.
void ResumeX11ScreenSaver(Display* display) {
    void* library = dlopen("libXss.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return;
    using SuspendFunction = void (*)(Display*, Bool);
    if (auto suspend = reinterpret_cast<SuspendFunction>(dlsym(library, "XScreenSaverSuspend"))) {
        suspend(display, False);  // ignored by the server unless this client had suspended it
    }
    dlclose(library);
}

}  // namespace

void HoldOffScreenSaver() { SDL_DisableScreenSaver(); }

void AllowScreenSaver(SDL_Window* window) {
    SDL_EnableScreenSaver();
    if (window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        ResumeX11ScreenSaver(info.info.x11.display);
    }
}

}  // namespace orbitraid
