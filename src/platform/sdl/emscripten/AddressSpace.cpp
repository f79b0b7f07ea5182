#include "platform/sdl/AddressSpace.h"

namespace orbitraid {

// A page's memory is the program's own WebAssembly memory, which grows as it
// needs up to the browser's limit; there is no process limit to look at.
std::optional<std::uint64_t> AddressSpaceLimit() { return std::nullopt; }

}  // namespace orbitraid
