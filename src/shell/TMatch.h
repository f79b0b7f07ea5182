#pragma once
#include <memory>
#include <string>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/TMarker.h"
#include "platform/Platform.h"
#include "players/TPlayer.h"

namespace orbitraid {

inline constexpr int START_ROTATION = 30;  // degrees of longitude before the first frame

// Everything that lives for one match: the world, both sides, the selected
// tile with its marker and the status line. A new match builds a new one and
// drops the old, so nothing of an old match is read again.
struct TMatch {
    std::shared_ptr<TGlobe> globe;
    std::shared_ptr<TMarker> selectionMarker;
    std::string statusText;
    int selCol = HUMAN_START_TILE.col;
    int selRow = HUMAN_START_TILE.row;
    std::shared_ptr<TPlayer> humanPlayer;
    std::shared_ptr<TPlayer> computerPlayer;

    // A fresh world read from the map file at mapPath, the selection on the
    // human's start tile and both start territories claimed (the computer's
    // first). AssetError when the map cannot be used.
    static std::unique_ptr<TMatch> SetUp(Platform& platform, const GameTextures& textures, const std::string& mapPath);

    // Puts the selection marker on the centre of a lattice cell.
    void MoveSelectionMarker(float lon, float colat);
};

// Every field, in declaration order (see FieldList.h).
template <RecordOf<TMatch> Match>
auto FieldsOf(Match& match) {
    ORBITRAID_FIELD_LIST(match, globe, selectionMarker, statusText, selCol, selRow, humanPlayer, computerPlayer);
}

// The sides' share of a play frame, in the game's order: the human's tick,
// then the computer's, and, while both sides still have people, the
// computer's plan step. True when a side has no population left after the
// ticks, which ends the match before the plan step.
bool AdvanceSides(TPlayer& humanPlayer, TPlayer& computerPlayer);

}  // namespace orbitraid
