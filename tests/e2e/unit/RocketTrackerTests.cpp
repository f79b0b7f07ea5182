// Following a rocket that comes in over the globe's left rim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Steering.h"

namespace orbitraid::e2e {
namespace {

Centroid Blob(int x, int y, long count = 6) { return Centroid{count, x * count, y * count}; }

using Pictures = std::vector<std::vector<Centroid>>;

struct TrackCase {
    const char* name;
    Pictures pictures;  // the groups of marker pixels of each picture, in order
    bool followed;      // after the last picture
};

class RocketTrackerTest : public ::testing::TestWithParam<TrackCase> {};

// The rim at x 45, followed once it has come 30 pixels in.
TEST_P(RocketTrackerTest, FollowsOnlyWhatComesInOverTheRimAndMovesOn) {
    const TrackCase& c = GetParam();
    RocketTracker tracker(45, 30);
    bool followed = false;
    for (const auto& blobs : c.pictures) followed = tracker.Follow(blobs);
    EXPECT_EQ(followed, c.followed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RocketTrackerTest,
    ::testing::Values(
        TrackCase{"comes_in_and_moves_on", {{Blob(50, 120)}, {Blob(64, 121)}, {Blob(81, 120)}}, true},
        TrackCase{"not_far_enough_yet", {{Blob(50, 120)}, {Blob(64, 121)}, {Blob(79, 120)}}, false},
        TrackCase{"pictures_without_it_in_between", {{Blob(50, 120)}, {}, {Blob(60, 120)}, {Blob(85, 119)}}, true},
        // The computer's rocket leaves over the same rim.
        TrackCase{"going_the_other_way", {{Blob(70, 120)}, {Blob(60, 120)}, {Blob(50, 120)}, {Blob(40, 120)}},
                  false},
        TrackCase{"standing_still_at_the_rim", {{Blob(50, 120)}, {Blob(50, 120)}, {Blob(50, 120)}}, false},
        TrackCase{"appearing_inside_the_globe", {{Blob(150, 120)}, {Blob(165, 120)}, {Blob(190, 120)}}, false},
        TrackCase{"jumping_too_far_between_pictures", {{Blob(50, 120)}, {Blob(95, 120)}}, false},
        TrackCase{"off_its_row", {{Blob(50, 120)}, {Blob(60, 150)}, {Blob(85, 150)}}, false},
        TrackCase{"single_pixels_are_noise", {{Blob(50, 120, 1)}, {Blob(64, 120, 1)}, {Blob(81, 120, 1)}}, false},
        // Both rockets in sight: the computer's leaving over the rim as the
        // player's comes in.
        TrackCase{"beside_the_other_rocket",
                  {{Blob(60, 118), Blob(46, 121)},
                   {Blob(52, 118), Blob(58, 121)},
                   {Blob(44, 118), Blob(70, 121)},
                   {Blob(80, 121)},
                   {Blob(92, 121)}},
                  true},
        // Two sightings are not a track: the second could be anything.
        TrackCase{"seen_twice", {{Blob(50, 120)}, {Blob(85, 120)}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RocketTracker, TrackIsTheLongestFollowed) {
    RocketTracker tracker(45, 30);
    tracker.Follow({Blob(50, 120)});
    tracker.Follow({Blob(40, 100), Blob(62, 121)});
    EXPECT_EQ(tracker.Track(), (std::vector<int>{50, 62}));
}

}  // namespace
}  // namespace orbitraid::e2e
