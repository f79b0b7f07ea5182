/*
 * Projects a marker's four corners onto the globe's disc and draws them as one flat textured quad.
 * Attach links marker and globe in both directions, and Draw reads rotation, radius and textures
 * through that link, drawing nothing once the globe is gone.
 */
#include "globe/TMarker.h"

#include <GL/gl.h>

#include <stdexcept>

#include "globe/Projection.h"
#include "globe/TGlobe.h"

namespace orbitraid {

namespace {

// The corners stand 2.5 degrees from the centre, a quarter turn apart,
// starting 45 degrees before the heading.
constexpr double CORNER_DISTANCE = 2.5;
constexpr double FIRST_CORNER_TURN = -45.0;
constexpr double CORNER_STEP = 90.0;

constexpr std::array<std::array<float, 2>, 4> CORNER_TEXTURE_COORDS{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// A slot outside the table gives name 0, so the marker is still drawn, only without its picture.
TextureName MarkerTexture(const GameTextures& textures, int slot) {
    const bool known = slot >= 0 && slot < static_cast<int>(textures.markerTextures.size());
    return known ? textures.markerTextures[static_cast<std::size_t>(slot)] : TextureName{0};
}

}  // namespace

void TMarker::Draw() {
    const std::shared_ptr<TGlobe> on = globe.lock();
    if (!on) return;
    CornerBuffer corners;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        // With heading 90, corner 0 has turn 45: about 1.77 degrees more longitude and 1.77 less
        // polar angle.
        const double turn = heading + FIRST_CORNER_TURN + CORNER_STEP * static_cast<double>(k);
        const auto lonK = static_cast<float>(lon + CORNER_DISTANCE * CosDeg(turn) + on->rotLon);
        const auto colatK = static_cast<float>(colat - CORNER_DISTANCE * SinDeg(turn) + on->rotColat);
        // Drawn whole or not at all: one corner past the rim hides the marker.
        if (!IsVisible(lonK, colatK)) return;
        corners[k] = Project(lonK, colatK, on->radius);
    }
    // Binding is not allowed between glBegin and glEnd, so it comes first.
    glBindTexture(GL_TEXTURE_2D, MarkerTexture(on->textures(), textureSlot));
    glBegin(GL_QUADS);
    for (std::size_t k = 0; k < corners.size(); ++k) {
        glTexCoord2f(CORNER_TEXTURE_COORDS[k][0], CORNER_TEXTURE_COORDS[k][1]);
        glVertex3f(corners[k].x, corners[k].y, 0.0f);
    }
    glEnd();
}

std::shared_ptr<TMarker> TMarker::Attach(const std::shared_ptr<TGlobe>& target) {
    if (!target) throw std::invalid_argument("a marker can only be attached to a globe");
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the marker, before either link is
    // changed.
    std::shared_ptr<TMarker> self = shared_from_this();
    globe = target;
    target->markers.push_back(self);
    return self;
}

}  // namespace orbitraid
