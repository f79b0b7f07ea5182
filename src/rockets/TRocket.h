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
};

}  // namespace orbitraid
