#include "StateChecksum.h"

#include <bit>
#include <memory>
#include <string_view>

#include "rockets/TRocket.h"

namespace orbitraid::sim {

namespace {

// FNV-1a over 32-bit words, folded to 32 bits at the end. Not for security:
// it only has to change when any field changes, and be quick enough to run
// after every frame.
class Hasher {
public:
    void Add(std::uint32_t word) {
        state_ ^= word;
        state_ *= PRIME;
    }
    void Add(std::int32_t value) { Add(static_cast<std::uint32_t>(value)); }
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(bool value) { Add(static_cast<std::uint32_t>(value)); }
    void Add(std::string_view text) {
        Add(static_cast<std::uint32_t>(text.size()));
        for (const char c : text) Add(static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
    }
    std::uint32_t Value() const { return static_cast<std::uint32_t>(state_ ^ (state_ >> 32)); }

private:
    static constexpr std::uint64_t OFFSET = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t PRIME = 0x100000001b3ull;
    std::uint64_t state_ = OFFSET;
};

std::uint32_t HashGrid(const TGlobe& globe) {
    Hasher hash;
    for (const auto& column : globe.tiles) {
        for (const auto& tile : column) {
            for (const std::int32_t layer : tile) hash.Add(layer);
        }
    }
    return hash.Value();
}

std::uint32_t HashPlayer(const TPlayer& player, const TGlobe* matchGlobe) {
    Hasher hash;
    hash.Add(player.launchTimer);
    hash.Add(player.capital);
    hash.Add(static_cast<std::uint32_t>(player.buildings.size()));
    for (const auto& building : player.buildings) {
        hash.Add(building->kind);
        hash.Add(building->charge);
        hash.Add(building->col);
        hash.Add(building->row);
    }
    // Whether the side plays on this match's globe, not the address itself,
    // which differs from run to run.
    hash.Add(player.globe.get() == matchGlobe);
    hash.Add(player.side);
    hash.Add(player.population);
    hash.Add(player.peakPopulation);
    hash.Add(static_cast<std::uint32_t>(player.plan.size()));
    for (const std::string& token : player.plan) hash.Add(std::string_view(token));
    hash.Add(player.planCounter);
    return hash.Value();
}

std::uint32_t HashView(const TGlobe& globe) {
    Hasher hash;
    hash.Add(globe.rotLon);
    hash.Add(globe.rotColat);
    hash.Add(globe.radius);
    hash.Add(globe.pickCol);
    hash.Add(globe.pickRow);
    hash.Add(globe.pickLon);
    hash.Add(globe.pickColat);
    return hash.Value();
}

std::uint32_t HashMarkers(const TMatch& match) {
    const TGlobe& globe = *match.globe;
    Hasher hash;
    hash.Add(static_cast<std::uint32_t>(globe.markers.size()));
    for (const auto& marker : globe.markers) {
        hash.Add(marker == match.selectionMarker);
        hash.Add(marker->lon);
        hash.Add(marker->colat);
        hash.Add(marker->textureSlot);
        hash.Add(marker->heading);
        hash.Add(marker->globe.lock().get() == &globe);
        const auto* rocket = dynamic_cast<const TRocket*>(marker.get());
        hash.Add(rocket != nullptr);
        if (rocket != nullptr) {
            hash.Add(rocket->targetLon);
            hash.Add(rocket->targetColat);
        }
    }
    return hash.Value();
}

std::uint32_t HashShell(const TMatch& match, int wheelBase) {
    Hasher hash;
    hash.Add(std::string_view(match.statusText));
    hash.Add(match.selCol);
    hash.Add(match.selRow);
    hash.Add(wheelBase);
    return hash.Value();
}

constexpr std::array<const char*, STATE_PART_COUNT> PART_NAMES = {
    "grid", "human", "computer", "view", "markers", "shell", "random"};

}  // namespace

const char* StatePartName(StatePart part) { return PART_NAMES[static_cast<std::size_t>(part)]; }

StateChecksum ChecksumOf(const TMatch& match, const ProcessState& process) {
    const TGlobe& globe = *match.globe;
    StateChecksum sum;
    auto set = [&sum](StatePart part, std::uint32_t value) { sum.parts[static_cast<std::size_t>(part)] = value; };
    set(StatePart::Grid, HashGrid(globe));
    set(StatePart::Human, HashPlayer(*match.humanPlayer, &globe));
    set(StatePart::Computer, HashPlayer(*match.computerPlayer, &globe));
    set(StatePart::View, HashView(globe));
    set(StatePart::Markers, HashMarkers(match));
    set(StatePart::Shell, HashShell(match, process.wheelBase));
    set(StatePart::Random, process.generatorState);
    Hasher total;
    for (const std::uint32_t part : sum.parts) total.Add(part);
    sum.total = total.Value();
    return sum;
}

}  // namespace orbitraid::sim
