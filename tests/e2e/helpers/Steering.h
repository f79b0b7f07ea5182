#pragma once
// How a person steers the game from what it shows: which arrows turn a tile
// into the middle of the picture, where to move the pointer next to land on a
// tile, and whether a rocket is coming in over the globe's rim. Pure
// decisions on readings and pictures; the driver carries them out.

#include <optional>
#include <vector>

#include "Measures.h"
#include "PlayScreen.h"
#include "globe/TGridPos.h"

namespace orbitraid::e2e {

// --- Facing a tile ---------------------------------------------------------

enum class Arrow { None, Left, Right, Up, Down };
const char* KeyName(Arrow arrow);  // the X key name, "" for None

// The arrows that move `target` towards the middle of the picture when `centre`
// is the tile there now: a larger column or row lies to the right of or below
// the middle, and an arrow moves the surface the way it points. None on an
// axis already within `slack` tiles. Columns wrap, so the shorter way round
// is taken; rows are those of the near half of the sphere, where every row
// shows while the globe is turned up or down by less than a quarter turn.
struct ArrowTurn {
    Arrow across = Arrow::None;
    Arrow upDown = Arrow::None;
    friend bool operator==(const ArrowTurn&, const ArrowTurn&) = default;
};
ArrowTurn TurnTowards(TGridPos centre, TGridPos target, int slack);

// --- Putting the pointer on a tile ----------------------------------------

struct Pixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Steers the pointer by the pick line, as a person reading it would: steps
// in proportion to the tiles still to go, halved on each axis once it has
// overshot there (tiles narrow towards the rim), at most 40 pixels at a time;
// off the globe or on a cell's edge, a few pixels towards the middle.
class PointerSteer {
public:
    PointerSteer(TGridPos target, Pixel start);
    Pixel Current() const { return current_; }
    bool Arrived(const PickReading& reading) const;
    // Where to look next after `reading` at the current place.
    Pixel Next(const PickReading& reading);

private:
    TGridPos target_;
    Pixel current_;
    int gainX_;
    int gainY_;
    int lastDc_ = 0;
    int lastDr_ = 0;
};

// --- Following a rocket -----------------------------------------------------

// Follows a rocket flying in from the left rim of the globe towards the
// middle, from the marker pixels that appeared since the launch. A track
// starts at a group near the rim and grows by a group a little further right
// in each later picture; rockets going the other way (the computer's) and
// groups that stand still (the selection frame) never make a track grow. A
// track counts once it has three sightings and has moved far enough.
class RocketTracker {
public:
    // rimX: where the rocket's row meets the globe's left rim. It counts as
    // arrived in view once a track has moved `distance` pixels right.
    RocketTracker(int rimX, int distance);
    // The groups of one picture; true once a rocket is followed far enough.
    bool Follow(const std::vector<Centroid>& blobs);
    // The x positions of the longest track so far.
    std::vector<int> Track() const;

private:
    struct Trail {
        std::vector<int> x;
        int y = 0;
    };
    bool Extends(const Trail& trail, const Centroid& blob) const;

    int rimX_;
    int distance_;
    std::vector<Trail> trails_;
};

}  // namespace orbitraid::e2e
