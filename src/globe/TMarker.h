#pragma once
#include <memory>

#include "globe/FieldList.h"

namespace orbitraid {

class TGlobe;

// A marker's fields. They stand in a base of their own, apart from the
// sharing machinery, because only a class whose fields all sit in one place
// can be listed by FieldsOf; TMarker adds no field of its own.
struct TMarkerFields {
    float lon = 0;
    float colat = 0;
    int textureSlot = 0;
    float heading = 90;
    // The globe holds its markers, so a marker must not hold its globe: the
    // pair would keep each other alive after the match is dropped.
    std::weak_ptr<TGlobe> globe;
};

// Every field, in declaration order (see FieldList.h).
template <RecordOf<TMarkerFields> Fields>
constexpr auto FieldsOf(Fields& marker) {
    ORBITRAID_FIELD_LIST(marker, lon, colat, textureSlot, heading, globe);
}

// A small textured square standing on the globe at a lattice longitude and
// polar angle, turned by its heading. The selection marker is one; every
// rocket in flight is another.
class TMarker : public std::enable_shared_from_this<TMarker>, public TMarkerFields {
public:
    TMarker() = default;
    TMarker(const TMarker&) = delete;
    TMarker& operator=(const TMarker&) = delete;
    virtual ~TMarker() = default;

    // Drawn whole when all four corners are on the visible half, else not at all.
    virtual void Draw();
    // Appends the marker to the globe's markers and returns it.
    virtual std::shared_ptr<TMarker> Attach(const std::shared_ptr<TGlobe>& target);
};

}  // namespace orbitraid
