#pragma once
#include <memory>

#include "globe/TMarker.h"

namespace orbitraid {

// A rocket in flight: a marker that moves a quarter of a degree towards its
// target every time it is drawn and clears a 5 x 5 block where it arrives.
class TRocket : public TMarker {
public:
    float targetLon = 0;
    float targetColat = 0;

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
