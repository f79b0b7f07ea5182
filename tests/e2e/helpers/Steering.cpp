#include "Steering.h"

#include <algorithm>
#include <cstdlib>

#include "globe/Tiles.h"

namespace orbitraid::e2e {

namespace {

constexpr int START_GAIN = 8;          // pixels per tile to go, near the middle at radius 120
constexpr int LARGEST_STEP = 40;
constexpr int NUDGE = 3;               // off the globe or on an edge: this far towards the middle
constexpr int RIM_START = 25;          // a track starts this close to the rim
constexpr int LARGEST_FRAME_STEP = 40; // a rocket moves less than this between two pictures
constexpr int ROW_SLACK = 20;          // and keeps within this of its row
constexpr int LEAST_BLOB = 2;          // pixels
constexpr std::size_t LEAST_SIGHTINGS = 3;

// The column difference the shorter way round, -32..31.
int ColumnsToGo(int from, int to) { return ((to - from) % GRID_COLUMNS + GRID_COLUMNS * 3 / 2) % GRID_COLUMNS - GRID_COLUMNS / 2; }

int Clamp(int value, int limit) { return std::clamp(value, -limit, limit); }

}  // namespace

const char* KeyName(Arrow arrow) {
    switch (arrow) {
        case Arrow::Left: return "Left";
        case Arrow::Right: return "Right";
        case Arrow::Up: return "Up";
        case Arrow::Down: return "Down";
        case Arrow::None: break;
    }
    return "";
}

ArrowTurn TurnTowards(TGridPos centre, TGridPos target, int slack) {
    ArrowTurn turn;
    const int dc = ColumnsToGo(centre.col, target.col);
    const int dr = target.row - centre.row;
    // Left brings the columns to the right of the middle into it.
    if (dc > slack) turn.across = Arrow::Left;
    if (dc < -slack) turn.across = Arrow::Right;
    if (dr > slack) turn.upDown = Arrow::Up;
    if (dr < -slack) turn.upDown = Arrow::Down;
    return turn;
}

PointerSteer::PointerSteer(TGridPos target, Pixel start)
    : target_(target), current_(start), gainX_(START_GAIN), gainY_(START_GAIN) {}

bool PointerSteer::Arrived(const PickReading& reading) const { return reading.tile && *reading.tile == target_; }

Pixel PointerSteer::Next(const PickReading& reading) {
    if (!reading.tile) {
        current_.x += current_.x < MIDDLE_X ? NUDGE : -NUDGE;
        current_.y += current_.y < MIDDLE_Y ? NUDGE : -NUDGE;
        return current_;
    }
    const int dc = ColumnsToGo(reading.tile->col, target_.col);
    const int dr = target_.row - reading.tile->row;
    if (dc * lastDc_ < 0 && gainX_ > 1) gainX_ /= 2;
    if (dr * lastDr_ < 0 && gainY_ > 1) gainY_ /= 2;
    lastDc_ = dc;
    lastDr_ = dr;
    current_.x += Clamp(dc * gainX_, LARGEST_STEP);
    current_.y += Clamp(dr * gainY_, LARGEST_STEP);
    return current_;
}

RocketTracker::RocketTracker(int rimX, int distance) : rimX_(rimX), distance_(distance) {}

bool RocketTracker::Extends(const Trail& trail, const Centroid& blob) const {
    return blob.X() >= trail.x.back() && blob.X() <= trail.x.back() + LARGEST_FRAME_STEP &&
           std::abs(blob.Y() - trail.y) <= ROW_SLACK;
}

bool RocketTracker::Follow(const std::vector<Centroid>& blobs) {
    std::vector<bool> used(blobs.size(), false);
    for (Trail& trail : trails_) {
        for (std::size_t n = 0; n < blobs.size(); ++n) {
            if (used[n] || blobs[n].count < LEAST_BLOB || !Extends(trail, blobs[n])) continue;
            trail.x.push_back(blobs[n].X());
            trail.y = blobs[n].Y();
            used[n] = true;
            break;  // blobs come left to right: the smallest step forward
        }
    }
    for (std::size_t n = 0; n < blobs.size(); ++n) {
        if (!used[n] && blobs[n].count >= LEAST_BLOB && blobs[n].X() <= rimX_ + RIM_START) {
            trails_.push_back({{blobs[n].X()}, blobs[n].Y()});
        }
    }
    return std::any_of(trails_.begin(), trails_.end(), [this](const Trail& trail) {
        return trail.x.size() >= LEAST_SIGHTINGS && trail.x.back() - trail.x.front() >= distance_;
    });
}

std::vector<int> RocketTracker::Track() const {
    const Trail* longest = nullptr;
    for (const Trail& trail : trails_) {
        if (longest == nullptr || trail.x.back() - trail.x.front() > longest->x.back() - longest->x.front()) {
            longest = &trail;
        }
    }
    return longest == nullptr ? std::vector<int>{} : longest->x;
}

}  // namespace orbitraid::e2e
