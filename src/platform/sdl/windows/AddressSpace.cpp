#include "platform/sdl/AddressSpace.h"

namespace orbitraid {

// Windows limits a process's memory through job objects, which commit
// memory rather than reserve address space; nothing to look at here.
std::optional<std::uint64_t> AddressSpaceLimit() { return std::nullopt; }

}  // namespace orbitraid
