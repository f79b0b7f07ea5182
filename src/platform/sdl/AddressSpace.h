#pragma once
// The address space the process may use (`ulimit -v`). The window's GL
// driver reserves far more address space than it ever fills: a software
// driver starts a thread per core, each with its stack and, under glibc,
// an allocation arena of its own. Under a tight limit its reservations fail
// where it does not expect them, and it crashes or has the display refuse
// its context.

#include <cstdint>
#include <optional>

namespace orbitraid {

// Below this limit the window is not even tried. Measured with Mesa's
// llvmpipe on 15 cores and one arena: the game reaches some 560 MiB of
// address space with its own textures and 620 MiB with the largest it
// accepts; the driver crashed under 500 MiB, and with glibc's arena per
// thread even under 1 GiB.
constexpr std::uint64_t LEAST_ADDRESS_SPACE_BYTES = std::uint64_t{768} << 20;

// The process's limit on its address space in bytes; none when unlimited or
// where the system sets none.
std::optional<std::uint64_t> AddressSpaceLimit();

}  // namespace orbitraid
