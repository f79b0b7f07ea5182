#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "GlobeFixture.h"
#include "GlobeReference.h"

namespace orbitraid::testing {
namespace {

class MarkerTest : public ::testing::Test {
protected:
    std::vector<GlQuad> MarkerQuads() { return QuadsWithTexture(world.DrawFrame(), SELECTION_TEXTURE); }
    GlobeWorld world;
};

struct MarkerCase {
    float lon, colat, heading;
    reference::View view;
};

// Corner k stands 2.5 degrees from the centre at heading - 45 + 90k, rotated
// with the globe and stored as floats before it is projected; the corners are
// drawn in that order, not sorted.
TEST_F(MarkerTest, CornersFollowTheHeadingInOrder) {
    const MarkerCase cases[] = {
        {5.625f * 15.5f, 5.625f * 15.5f, 90, {0, 0, 120}},
        {5.625f * 15.5f, 5.625f * 15.5f, 0, {0, 0, 120}},
        {5.625f * 8.5f, 5.625f * 10.5f, 90, {30, 0, 120}},  // the selection on the title screen
        {100.3f, 37.9f, 203.31771f, {30, 45, 250}},
        {250.1f, 200.7f, 135, {183, 270, 120}},
        {5.625f * 61.5f, 5.625f * 2.5f, 315.90938f, {90, 90, 250}},
        {178, 90, 360, {0, 0, 120}},
    };
    const auto marker = world.AttachMarker(0, 0);
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "marker at " << c.lon << ", " << c.colat << " heading " << c.heading
                                          << ", view " << c.view.rotLon << ", " << c.view.rotColat);
        marker->lon = c.lon;
        marker->colat = c.colat;
        marker->heading = c.heading;
        world.View(c.view.rotLon, c.view.rotColat, c.view.radius);
        const std::vector<GlQuad> quads = MarkerQuads();
        const auto expected = reference::MarkerCorners(c.lon, c.colat, c.heading, c.view);
        ASSERT_TRUE(expected.has_value()) << "chosen to be drawn";
        ASSERT_EQ(quads.size(), 1u);
        ASSERT_EQ(quads[0].vertices.size(), 4u);
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            const GlVertex& v = quads[0].vertices[k];
            EXPECT_TRUE(reference::StoredFrom(v.x, (*expected)[k].exactX)) << "corner " << k << " x";
            EXPECT_TRUE(reference::StoredFrom(v.y, (*expected)[k].exactY)) << "corner " << k << " y";
            EXPECT_EQ(std::tuple(v.z, v.u, v.v), std::tuple(0.f, uv[k][0], uv[k][1])) << "corner " << k;
        }
    }
}

// The same square with its heading turned a quarter: worked out by hand, as a
// check on the reference above.
TEST_F(MarkerTest, HeadingZeroTurnsTheSquareAQuarter) {
    const struct {
        float heading;
        float corners[4][2];
    } cases[] = {
        {90, {{157.82f, 110.42f}, {150.45f, 110.42f}, {150.42f, 117.81f}, {157.81f, 117.81f}}},
        {0, {{157.81f, 117.81f}, {157.82f, 110.42f}, {150.45f, 110.42f}, {150.42f, 117.81f}}},
    };
    const auto marker = world.AttachMarker(5.625f * 15.5f, 5.625f * 15.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        marker->heading = c.heading;
        const std::vector<GlQuad> quads = MarkerQuads();
        ASSERT_EQ(quads.size(), 1u);
        ASSERT_EQ(quads[0].vertices.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(quads[0].vertices[k].x, c.corners[k][0], 0.01) << "corner " << k;
            EXPECT_NEAR(quads[0].vertices[k].y, c.corners[k][1], 0.01) << "corner " << k;
        }
    }
}

TEST_F(MarkerTest, DrawnWholeOrNotAtAllAtTheRim) {
    const struct {
        float lon;
        int rotLon;
        bool drawn;
        float centreX;
    } cases[] = {
        {178, 0, true, 280},   // right rim
        {179, 0, false, 0},    // one corner at about 180.77
        {178, 2, false, 0},
        {178, 182, false, 0},  // two corners wrap to about 1.77, two stay near 358.23
        {178, 184, true, 40},  // all four between 0 and 4: the left rim
    };
    const auto marker = world.AttachMarker(0, 90);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lon " << c.lon << " at rotLon " << c.rotLon);
        marker->lon = c.lon;
        world.View(c.rotLon, 0, 120);
        const std::vector<GlQuad> quads = MarkerQuads();
        ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        float meanX = 0;
        for (const GlVertex& v : quads[0].vertices) meanX += v.x / 4;
        EXPECT_NEAR(meanX, c.centreX, 1.0);
    }
}

TEST_F(MarkerTest, BindsTheTextureOfItsSlot) {
    const struct {
        int slot;
        TextureName texture;
    } cases[] = {{1, ROCKET_TEXTURE}, {3, SELECTION_TEXTURE}, {0, 0}, {7, 0}, {-1, 0}};
    const auto marker = world.AttachMarker(90, 90);
    for (const auto& c : cases) {
        marker->textureSlot = c.slot;
        world.DrawFrame();
        const auto binds = GlRecording::CallsNamed("glBindTexture");
        ASSERT_FALSE(binds.empty());
        EXPECT_EQ(binds.back().args, (std::vector<double>{GL_TEXTURE_2D, static_cast<double>(c.texture)})) << c.slot;
        EXPECT_EQ(GlRecording::Quads().back().texture, c.texture) << c.slot;
    }
}

TEST_F(MarkerTest, AttachAppendsAndReturnsTheMarker) {
    const auto first = world.AttachMarker(30, 90);
    const auto second = std::make_shared<TMarker>();
    EXPECT_EQ(second->Attach(world.globe), second);
    EXPECT_EQ(second->globe.lock(), world.globe);
    EXPECT_EQ(std::vector(world.globe->markers.begin(), world.globe->markers.end()),
              (std::vector<std::shared_ptr<TMarker>>{first, second}));

    // Markers are drawn after every cell, in the order they were attached.
    second->lon = 60;
    second->colat = 90;
    second->textureSlot = 1;
    const std::vector<GlQuad> quads = world.DrawFrame();
    ASSERT_EQ(quads.size(), 1024u + 2u);
    EXPECT_EQ(quads[1024].texture, SELECTION_TEXTURE);
    EXPECT_EQ(quads[1025].texture, ROCKET_TEXTURE);

    // Attaching to another globe moves the reference but leaves the old list alone.
    GlobeWorld other;
    second->Attach(other.globe);
    EXPECT_EQ(second->globe.lock(), other.globe);
    EXPECT_EQ(world.globe->markers.size(), 2u);
    EXPECT_EQ(other.globe->markers.size(), 1u);
}

TEST_F(MarkerTest, MarkersDoNotKeepTheirGlobeAlive) {
    const std::weak_ptr<TGlobe> watched = world.globe;
    const auto marker = world.AttachMarker(30, 90);
    world.globe.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(marker->globe.expired());
    GlRecording::Reset();
    marker->Draw();  // a marker whose globe is gone draws nothing
    EXPECT_TRUE(GlRecording::Calls().empty());
}

// A marker that logs its drawing and, when told to, takes itself off the
// globe's list first, as a striking rocket does.
class LeavingMarker : public TMarker {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool leave = false;

    void Draw() override {
        if (leave) {
            auto& markers = globe.lock()->markers;
            markers.erase(std::find(markers.begin(), markers.end(), shared_from_this()));
        }
        log->push_back(name);  // still alive: the walk holds it
        TMarker::Draw();
    }
};

TEST_F(MarkerTest, MarkerLeavingDuringTheWalkDoesNotStopTheOthers) {
    for (int leaving = 0; leaving < 3; ++leaving) {
        SCOPED_TRACE(leaving);
        GlobeWorld fresh;
        std::vector<std::string> log;
        for (int m = 0; m < 3; ++m) {
            // Only the list holds the markers, so the one that leaves loses its last owner.
            auto marker = fresh.AttachMarker<LeavingMarker>(static_cast<float>(30 + 40 * m), 90);
            marker->log = &log;
            marker->name = std::string(1, static_cast<char>('a' + m));
            marker->leave = m == leaving;
        }
        const std::vector<GlQuad> quads = QuadsWithTexture(fresh.DrawFrame(), SELECTION_TEXTURE);
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(quads.size(), 3u);
        EXPECT_EQ(fresh.globe->markers.size(), 2u);
    }
}

}  // namespace
}  // namespace orbitraid::testing
