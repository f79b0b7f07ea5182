#pragma once
#include <memory>
#include <string>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/TMarker.h"
#include "platform/Platform.h"
#include "players/TPlayer.h"

namespace orbitraid {

inline constexpr const char* MAP_PATH = "map";
inline constexpr int START_ROTATION = 30;  // degrees of longitude before the first frame

// Everything that lives for one match: the world, both sides, the selected
// tile with its marker and the status line. A new match builds a new one and
// drops the old, so nothing of an old match is read again.
struct TMatch {
    std::shared_ptr<TGlobe> globe;
    std::shared_ptr<TMarker> selectionMarker;
    int selCol = HUMAN_START_TILE.col;
    int selRow = HUMAN_START_TILE.row;
    std::shared_ptr<TPlayer> humanPlayer;
    std::shared_ptr<TPlayer> computerPlayer;
    std::string statusText;

    // A fresh world read from the map file, the selection on the human's start
    // tile and both start territories claimed (the computer's first).
    static std::unique_ptr<TMatch> SetUp(Platform& platform, const GameTextures& textures);

    // Puts the selection marker on the centre of a lattice cell.
    void MoveSelectionMarker(float lon, float colat);

    // A match is over as soon as either side has no population left.
    bool OneSideCollapsed() const;
};

}  // namespace orbitraid
