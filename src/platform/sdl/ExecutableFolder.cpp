#include "platform/sdl/ExecutableFolder.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace orbitraid {

namespace {
struct SdlFree {
    void operator()(char* text) const { SDL_free(text); }
};
}  // namespace

std::filesystem::path ExecutableFolder() {
    // SDL needs no initialisation for this; it answers in UTF-8 with a
    // separator at the end.
    const std::unique_ptr<char, SdlFree> base(SDL_GetBasePath());
    if (!base) throw std::runtime_error(SDL_GetError());
    const std::string utf8(base.get());
    // Read as UTF-8 on every system: on Windows a plain string would be taken
    // in the local code page and mangle any other letter in the path.
    const std::filesystem::path folder(std::u8string(utf8.begin(), utf8.end()));
    return folder.parent_path();
}

}  // namespace orbitraid
