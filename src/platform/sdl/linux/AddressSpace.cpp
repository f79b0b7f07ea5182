/*
 * Reads the process's soft address-space limit in bytes; a failed query and no limit both give
 * nullopt.
 */
#include "platform/sdl/AddressSpace.h"

#include <sys/resource.h>

namespace orbitraid {

std::optional<std::uint64_t> AddressSpaceLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace orbitraid
