// The globe as the game draws it, its cells grouped by tile code, against the
// same globe drawn cell by cell in the lattice order with a bind and a
// glBegin/glEnd per cell, in a real window through Mesa: every pixel of the
// frame must be the same. Both drawings take their corners from the game's
// own lattice view, so what is compared is only how the cells reach GL. The
// scene is the game's: its textures, GL state and text, a selection marker
// and a rocket in flight drawn after the cells, the title line over them.
//
// ORBITRAID_GLOBE_SHOTS=FOLDER also saves the grouped frames there, for a
// person to look at. A frame that differs is saved both ways in the working
// folder.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GlWindow.h"
#include "globe/LatticeView.h"
#include "globe/TMarker.h"
#include "platform/image/PngEncoder.h"
#include "platform/sdl/SdlPlatform.h"
#include "rockets/TRocket.h"
#include "shell/Screen.h"
#include "shell/TGame.h"

namespace orbitraid::testing {
namespace {

// Tile codes in blocks of 3 columns by 2 rows, drawn from a seeded
// generator: every view shows all six codes, in patches large enough that
// groups of one code meet groups of every other along shared edges.
constexpr int SCENE_SEED = 7;
constexpr int BLOCK_COLUMNS = 3;
constexpr int BLOCK_ROWS = 2;

struct View {
    const char* name;
    int rotLon;
    int rotColat;
    int radius;
};

// A lattice angle a little way from the one that lands on the middle of the
// screen (90 degrees once the rotation is added), kept within 0..360.
float NearCentre(int rotation, double offset) {
    return static_cast<float>(std::fmod(90.0 - rotation + 2.0 * FULL_TURN + offset, FULL_TURN));
}

void DrawCellsOneByOne(const TGlobe& globe) {
    const LatticeView view(globe.rotLon, globe.rotColat, globe.radius);
    constexpr float UV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const int i : view.DrawnColumns()) {
        for (const int j : view.DrawnRows()) {
            const CornerBuffer corners = view.ScreenOrderedCorners(i, j);
            const TGridPos tile = LatticeToTile(i, j);
            glBindTexture(GL_TEXTURE_2D, globe.textures().terrainTextures[globe.Tile(tile.col, tile.row, LAYER_CODE)]);
            glBegin(GL_QUADS);
            for (int k = 0; k < 4; ++k) {
                glTexCoord2f(UV[k][0], UV[k][1]);
                glVertex3f(corners[k].x, corners[k].y, 0.0f);
            }
            glEnd();
        }
    }
}

std::set<int> CodesInView(const TGlobe& globe) {
    const LatticeView view(globe.rotLon, globe.rotColat, globe.radius);
    std::set<int> codes;
    for (const int i : view.DrawnColumns()) {
        for (const int j : view.DrawnRows()) {
            const TGridPos tile = LatticeToTile(i, j);
            codes.insert(globe.Tile(tile.col, tile.row, LAYER_CODE));
        }
    }
    return codes;
}

int DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
    int differing = 0;
    for (std::size_t p = 0; p < a.pixels.size(); ++p) differing += a.pixels[p] == b.pixels[p] ? 0 : 1;
    return differing;
}

std::string FirstDifference(const RgbaImage& a, const RgbaImage& b) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            const auto channels = [](const Rgba& c) {
                return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
            };
            return "(" + std::to_string(x) + ", " + std::to_string(y) + "): grouped " + channels(a.At(x, y)) +
                   ", cell by cell " + channels(b.At(x, y));
        }
    }
    return "none";
}

// One window and the game's start-up (GL state, textures) for the tests of
// a suite.
class GlobeWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform_ = std::make_unique<SdlPlatform>();
        game_ = std::make_unique<TGame>(*platform_, ORBITRAID_DATA_DIR, SCENE_SEED);
        game_->StartUp();
    }
    static void TearDownTestSuite() {
        game_.reset();
        platform_.reset();
    }

    // A fresh scene each time, so that the rocket starts its step from the
    // same place in both drawings.
    static std::shared_ptr<TGlobe> Scene(const View& view) {
        auto globe = std::make_shared<TGlobe>(*platform_, game_->Textures());
        std::minstd_rand codes(static_cast<unsigned>(SCENE_SEED));
        for (int col = 0; col < GRID_COLUMNS; col += BLOCK_COLUMNS) {
            for (int row = 0; row < GRID_ROWS; row += BLOCK_ROWS) {
                const int code = static_cast<int>(codes() % TILE_CODE_COUNT);
                for (int c = col; c < std::min(col + BLOCK_COLUMNS, GRID_COLUMNS); ++c) {
                    for (int r = row; r < std::min(row + BLOCK_ROWS, GRID_ROWS); ++r) globe->tiles[c][r][LAYER_CODE] = code;
                }
            }
        }
        globe->rotLon = view.rotLon;
        globe->rotColat = view.rotColat;
        globe->radius = view.radius;
        auto selection = std::make_shared<TMarker>();
        selection->textureSlot = SELECTION_TEXTURE_SLOT;
        selection->lon = NearCentre(view.rotLon, 8);
        selection->colat = NearCentre(view.rotColat, -6);
        selection->Attach(globe);
        // On its way to a target far off, so that it cannot strike in a frame.
        auto rocket = std::make_shared<TRocket>();
        rocket->Attach(globe);
        rocket->lon = NearCentre(view.rotLon, -25);
        rocket->colat = NearCentre(view.rotColat, 20);
        rocket->targetLon = NearCentre(view.rotLon, 40);
        rocket->targetColat = NearCentre(view.rotColat, -30);
        return globe;
    }

    static RgbaImage Grouped(TGlobe& globe) {
        glClear(GL_COLOR_BUFFER_BIT);
        globe.Draw();
        platform_->DrawHudText(TITLE_TEXT, TITLE_X, TITLE_Y);
        return GlWindow::ReadFrame();
    }

    static RgbaImage CellByCell(TGlobe& globe) {
        glClear(GL_COLOR_BUFFER_BIT);
        DrawCellsOneByOne(globe);
        const auto markers = globe.markers;
        for (const auto& marker : markers) marker->Draw();
        platform_->DrawHudText(TITLE_TEXT, TITLE_X, TITLE_Y);
        return GlWindow::ReadFrame();
    }

    static void SaveFor(const std::string& name, const RgbaImage& grouped, const RgbaImage& cellByCell) {
        EncodePngFile(grouped, name + "-grouped.png");
        EncodePngFile(cellByCell, name + "-cell-by-cell.png");
    }

    static std::unique_ptr<SdlPlatform> platform_;
    static std::unique_ptr<TGame> game_;
};

std::unique_ptr<SdlPlatform> GlobeWindow::platform_;
std::unique_ptr<TGame> GlobeWindow::game_;

class GroupedGlobe : public GlobeWindow, public ::testing::WithParamInterface<View> {};

TEST_P(GroupedGlobe, DrawsEveryPixelAsCellByCell) {
    const View& view = GetParam();
    const std::shared_ptr<TGlobe> forGroups = Scene(view);
    const std::shared_ptr<TGlobe> forCells = Scene(view);
    const RgbaImage grouped = Grouped(*forGroups);
    const RgbaImage cellByCell = CellByCell(*forCells);
    if (const char* folder = std::getenv("ORBITRAID_GLOBE_SHOTS")) {
        EncodePngFile(grouped, (std::filesystem::path(folder) / (std::string(view.name) + ".png")).string());
    }

    const int differing = DifferingPixels(grouped, cellByCell);
    if (differing != 0) SaveFor(view.name, grouped, cellByCell);
    EXPECT_EQ(differing, 0) << "first at " << FirstDifference(grouped, cellByCell);
    EXPECT_EQ(forGroups->rotLon, forCells->rotLon);
    EXPECT_EQ(forGroups->markers.size(), 2u) << "the rocket is still in flight";
    EXPECT_EQ(forGroups->markers.back()->lon, forCells->markers.back()->lon) << "the rocket took the same step";
    if (view.radius >= 10) {
        EXPECT_EQ(CodesInView(*forGroups).size(), static_cast<std::size_t>(TILE_CODE_COUNT)) << "every code in view";
    }
}

// The wheel sets no largest radius: 0 is the smallest, 10 the smallest that
// covers pixels, and past a few hundred the globe fills the window, its limb
// far outside it.
INSTANTIATE_TEST_SUITE_P(Views, GroupedGlobe,
                         ::testing::Values(View{"Start", 0, 0, 120}, View{"Title", 30, 0, 120},
                                           View{"Tilted", 75, 33, 120}, View{"FarSideTilted", 200, 150, 120},
                                           View{"PoleAcrossTheMiddle", 10, 90, 120},
                                           View{"LinesOnTheLimb", 45, 45, 120}, View{"UpsideDown", 0, 270, 160},
                                           View{"OneNotchIn", 30, 0, 130},
                                           View{"ZoomedInTilted", 250, 320, 250},
                                           View{"RadiusZero", 30, 20, 0}, View{"RadiusTen", 30, 20, 10},
                                           View{"FillsTheWindow", 100, 60, 400}, View{"Huge", 123, 77, 5000},
                                           View{"VeryHuge", 300, 300, 100000}),
                         [](const ::testing::TestParamInfo<View>& view) { return std::string(view.param.name); });

// The comparison itself sees a single cell: the same view with one tile in
// the middle of the disc given another code differs, and only around it.
TEST_F(GlobeWindow, ComparisonSeesOneCellChanged) {
    const View view{"OneCellChanged", 30, 0, 120};
    const std::shared_ptr<TGlobe> changed = Scene(view);
    // The cell whose top-left corner is the middle of the screen: lattice
    // longitude 90 - 30 = 60 degrees, cell 10 and a bit; polar cell 16.
    const TGridPos tile = LatticeToTile(11, 16);
    int& code = changed->tiles[tile.col][tile.row][LAYER_CODE];
    code = (code + 1) % TILE_CODE_COUNT;
    const RgbaImage grouped = Grouped(*Scene(view));
    const RgbaImage cellByCell = CellByCell(*changed);
    const int differing = DifferingPixels(grouped, cellByCell);
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, 400) << "a cell at radius 120 covers about 12 x 12 pixels";
}

}  // namespace
}  // namespace orbitraid::testing
