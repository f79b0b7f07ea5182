#include "StateChecksum.h"

#include <bit>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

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

// Hashes the fields of the records a match is made of, as their field lists
// give them. Lists count their length first; buildings and markers are
// hashed field by field; a reference to the globe counts as whether it is
// this match's globe, never as an address, which differs from run to run.
class FieldHasher {
public:
    FieldHasher(Hasher& hash, const TMatch& match) : hash_(hash), match_(match) {}

    template <class Fields>
    void AddFields(const Fields& fields) {
        std::apply([this](const auto&... field) { (Add(field), ...); }, fields);
    }

    void Add(std::int32_t value) { hash_.Add(value); }
    void Add(float value) { hash_.Add(value); }
    void Add(const std::string& text) { hash_.Add(std::string_view(text)); }
    template <class T, std::size_t N>
    void Add(const std::array<T, N>& values) {
        for (const T& value : values) Add(value);
    }
    template <class T>
    void Add(const std::list<T>& values) {
        hash_.Add(static_cast<std::uint32_t>(values.size()));
        for (const T& value : values) Add(value);
    }
    void Add(const std::shared_ptr<TBuilding>& building) { AddFields(FieldsOf(std::as_const(*building))); }
    void Add(const std::shared_ptr<TGlobe>& globe) { hash_.Add(globe == match_.globe); }
    void Add(const std::weak_ptr<TGlobe>& globe) { hash_.Add(globe.lock() == match_.globe); }
    // Which marker is the selection, the marker's own fields, and a rocket's.
    void Add(const std::shared_ptr<TMarker>& marker) {
        hash_.Add(marker == match_.selectionMarker);
        AddFields(FieldsOf<const TMarkerFields>(*marker));
        const auto* rocket = dynamic_cast<const TRocket*>(marker.get());
        hash_.Add(rocket != nullptr);
        if (rocket != nullptr) AddFields(FieldsOf<const TRocketFields>(*rocket));
    }
    // The machine a record reaches through, not state of the match.
    void Add(const Platform&) {}
    void Add(const GameTextures&) {}

private:
    Hasher& hash_;
    const TMatch& match_;
};

// Sends each field of the match to the part of the checksum it belongs to:
// the globe's grid, view and markers, each side, and the shell's own fields.
class PartRouter {
public:
    PartRouter(std::array<Hasher, STATE_PART_COUNT>& parts, const TMatch& match) : parts_(parts), match_(match) {}

    template <class Fields>
    void Route(const Fields& fields) {
        std::apply([this](const auto&... field) { (RouteField(field), ...); }, fields);
    }

private:
    FieldHasher Part(StatePart part) { return FieldHasher(parts_[static_cast<std::size_t>(part)], match_); }

    // The match's own globe: its grid, its markers and the rest, the view.
    void RouteField(const std::shared_ptr<TGlobe>& globe) {
        std::apply([this](const auto&... field) { (RouteGlobeField(field), ...); }, FieldsOf(std::as_const(*globe)));
    }
    void RouteGlobeField(const TileGrid& tiles) { Part(StatePart::Grid).Add(tiles); }
    void RouteGlobeField(const std::list<std::shared_ptr<TMarker>>& markers) { Part(StatePart::Markers).Add(markers); }
    template <class Field>
    void RouteGlobeField(const Field& field) {
        Part(StatePart::View).Add(field);
    }
    // Counted with the markers, as the flag of the marker it is.
    void RouteField(const std::shared_ptr<TMarker>&) {}
    void RouteField(const std::shared_ptr<TPlayer>& player) {
        const StatePart part = &player == &match_.humanPlayer ? StatePart::Human : StatePart::Computer;
        Part(part).AddFields(FieldsOf(std::as_const(*player)));
    }
    template <class Field>
    void RouteField(const Field& field) {
        Part(StatePart::Shell).Add(field);
    }

    std::array<Hasher, STATE_PART_COUNT>& parts_;
    const TMatch& match_;
};

constexpr std::array<const char*, STATE_PART_COUNT> PART_NAMES = {
    "grid", "human", "computer", "view", "markers", "shell", "random"};

}  // namespace

const char* StatePartName(StatePart part) { return PART_NAMES[static_cast<std::size_t>(part)]; }

StateChecksum ChecksumOf(const TMatch& match, const ProcessState& process) {
    std::array<Hasher, STATE_PART_COUNT> parts{};
    PartRouter(parts, match).Route(FieldsOf(match));
    parts[static_cast<std::size_t>(StatePart::Shell)].Add(static_cast<std::int32_t>(process.wheelBase));
    StateChecksum sum;
    for (std::size_t part = 0; part < STATE_PART_COUNT; ++part) sum.parts[part] = parts[part].Value();
    sum.parts[static_cast<std::size_t>(StatePart::Random)] = process.generatorState;
    Hasher total;
    for (const std::uint32_t part : sum.parts) total.Add(part);
    sum.total = total.Value();
    return sum;
}

}  // namespace orbitraid::sim
