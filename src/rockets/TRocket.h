#pragma once
#include <memory>

#include "globe/TMarker.h"

namespace orbitraid {

// Frames during which the other side is warned of a launch: LaunchRocket sets
// the launcher's launchTimer to this, and each Tick counts one off.
inline constexpr int LAUNCH_ALERT_FRAMES = 240;
// A rocket clears the 5 x 5 block around the cell where it arrives.
inline constexpr int STRIKE_REACH = 2;

// A rocket's own fields, beside those it has as a marker (see TMarkerFields).
struct TRocketFields {
    float targetLon = 0;
    float targetColat = 0;
};

// Every field, in declaration order (see FieldList.h).
template <RecordOf<TRocketFields> Fields>
constexpr auto FieldsOf(Fields& rocket) {
    ORBITRAID_FIELD_LIST(rocket, targetLon, targetColat);
}

// A rocket in flight: a marker that moves a quarter of a degree towards its
// target every time it is drawn and clears a 5 x 5 block where it arrives.
class TRocket : public TMarker, public TRocketFields {
public:
    void Draw() override;
    // As a marker's Attach, and shows the rocket texture.
    std::shared_ptr<TMarker> Attach(const std::shared_ptr<TGlobe>& target) override;

private:
    // One quarter-degree step along the straight line to the target.
    void Fly();
    // Within one degree of the target on both axes, after the step.
    bool HasArrived() const;
    // Clears the 5 x 5 block around the rocket and leaves the globe's markers.
    void Strike();
};

}  // namespace orbitraid
