// CPU time of one globe frame against the do-nothing GL: 4096 cell tests and
// about a thousand quads with their texture binds and pick tests, plus the
// selection marker. Run with --benchmark_repetitions and read the median.
#include <benchmark/benchmark.h>

#include <memory>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/TMarker.h"
#include "globe/Tiles.h"
#include "platform/headless/ScriptedPlatform.h"

namespace orbitraid {
namespace {

GameTextures BenchTextures() {
    GameTextures textures;
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        textures.terrainTextures[static_cast<std::size_t>(code)] = static_cast<TextureName>(code + 1);
    }
    textures.markerTextures[ROCKET_TEXTURE_SLOT] = 7;
    textures.markerTextures[SELECTION_TEXTURE_SLOT] = 8;
    return textures;
}

// A match's globe: a mixed map, the selection marker on the human's start
// tile and the pointer over the disc, turned to (rotLon, rotColat).
void BM_GlobeDraw(benchmark::State& state) {
    ScriptedPlatform platform(1);
    const GameTextures textures = BenchTextures();
    const auto globe = std::make_shared<TGlobe>(platform, textures);
    MapCodes codes{};
    for (std::size_t offset = 0; offset < codes.size(); ++offset) codes[offset] = offset % 7 == 0 ? 1 : 0;
    globe->LoadMapCodes(codes);
    const auto selection = std::make_shared<TMarker>();
    selection->Attach(globe);
    selection->textureSlot = SELECTION_TEXTURE_SLOT;
    selection->lon = static_cast<float>(CellCentreAngle(HUMAN_START_TILE.col));
    selection->colat = static_cast<float>(CellCentreAngle(HUMAN_START_TILE.row));
    globe->RotateLon(static_cast<int>(state.range(0)));
    globe->RotateColat(static_cast<int>(state.range(1)));
    platform.MovePointer(150, 110);

    for (auto _ : state) {
        globe->Draw();
        benchmark::DoNotOptimize(globe->pickCol);
    }
}

// (30, 0) is the first title frame; (0, 180) shows the far half of the lattice.
BENCHMARK(BM_GlobeDraw)->ArgNames({"rotLon", "rotColat"})->Args({30, 0})->Args({0, 180})->Args({77, 123});

}  // namespace
}  // namespace orbitraid
