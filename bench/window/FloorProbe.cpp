// The floors the game's real-window cost is measured against. Each probe
// starts exactly as the game does (window, GL state, textures, a fresh match)
// and then runs the game's two screens at the game's pace: the title with its
// spinning globe and its line until Return is hit, then the play screen with
// the globe standing still, the selection marker and the four text lines. What
// differs is only how the globe's cells reach the screen:
//
//   orbitraid-floor-probe calls    cell by cell, as the game drew before it
//                                  grouped its cells: a bind and a
//                                  glBegin/glEnd per cell, in the lattice order
//   orbitraid-floor-probe sorted   the same cells grouped by texture and drawn
//                                  from client arrays, the cheapest way (the
//                                  game now draws much like this, with two
//                                  triangles a cell and its pick besides)
//   orbitraid-floor-probe empty    nothing drawn at all: clear and present
//
// In play both sides' ticks and the computer's plan run as in the game, so
// that the computer's land grows on the globe as it does there and the cells
// drawn change alike; they cost a few microseconds a frame. Nothing else of
// the game runs: no picking (the pointer line shows the game's "no tile"), no
// input handling. The probe runs until its window is closed.

#include <GL/gl.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CellDrawing.h"
#include "GlobeCells.h"
#include "globe/TMarker.h"
#include "platform/KeyCodes.h"
#include "platform/sdl/ExecutableFolder.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/PlayControls.h"
#include "shell/TGame.h"

namespace orbitraid::probe {

namespace {

constexpr int NO_TILE = -1;

enum class Drawing { Calls, Sorted, Empty };

std::optional<Drawing> DrawingNamed(const std::string& name) {
    if (name == "calls") return Drawing::Calls;
    if (name == "sorted") return Drawing::Sorted;
    if (name == "empty") return Drawing::Empty;
    return std::nullopt;
}

void ClearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

class FloorProbe {
public:
    FloorProbe(Platform& platform, Drawing drawing) : platform_(platform), game_(platform, ExecutableFolder()), drawing_(drawing) {}

    void Run() {
        game_.StartUp();
        game_.SetUpMatch();
        while (!TitleFrame()) {
        }
        for (;;) PlayFrame();
    }

private:
    bool TitleFrame() {
        ClearFrame();
        TGlobe& globe = *game_.Match().globe;
        if (drawing_ != Drawing::Empty) {
            DrawGlobe(globe);
            platform_.DrawHudText(TITLE_TEXT, TITLE_X, TITLE_Y);
        }
        globe.RotateLon(TITLE_SPIN);
        platform_.PresentFrame(PRESENT_PACED);
        return platform_.KeyHitCount(VK_RETURN) > 0;
    }

    // Escape is read, as the game reads it, and changes nothing here; nor
    // does the end of a side.
    void PlayFrame() {
        TMatch& match = game_.Match();
        ClearFrame();
        ApplyAlertTint(*match.computerPlayer);
        if (drawing_ != Drawing::Empty) DrawGlobe(*match.globe);
        AdvanceSides(*match.humanPlayer, *match.computerPlayer);
        if (drawing_ != Drawing::Empty) DrawStatusLines(platform_, match);
        platform_.PresentFrame(PRESENT_PACED);
        platform_.KeyHitCount(VK_ESCAPE);
    }

    void DrawGlobe(TGlobe& globe) {
        globe.pickCol = NO_TILE;
        globe.pickRow = NO_TILE;
        CollectDrawnCells(globe, cells_);
        if (drawing_ == Drawing::Calls) {
            DrawCellsOneByOne(cells_, game_.Textures());
        } else {
            sorted_.Draw(cells_, game_.Textures());
        }
        for (const auto& marker : globe.markers) marker->Draw();
    }

    Platform& platform_;
    TGame game_;
    Drawing drawing_;
    std::vector<CellQuad> cells_;
    SortedCellBatches sorted_;
};

}  // namespace

int Main(const std::vector<std::string>& args) {
    const std::optional<Drawing> drawing = args.size() == 1 ? DrawingNamed(args[0]) : std::nullopt;
    if (!drawing) {
        std::cerr << "usage: orbitraid-floor-probe calls | sorted | empty" << std::endl;
        return EXIT_FAILURE;
    }
    try {
        SdlPlatform platform;
        FloorProbe(platform, *drawing).Run();
    } catch (const WindowClosed&) {
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "orbitraid-floor-probe: " << failure.what() << std::endl;
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace orbitraid::probe

int main(int argc, char** argv) { return orbitraid::probe::Main({argv + 1, argv + argc}); }
