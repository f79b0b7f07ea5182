/*
 * Builds a match in one pass and advances its two sides once per play frame. SetUp makes the world
 * first, because the marker and both players are given that one globe, and claims the start tiles
 * last. AdvanceSides works on the players alone and reports the end through its result.
 */
#include "shell/TMatch.h"

namespace orbitraid {

namespace {

std::shared_ptr<TGlobe> NewWorld(Platform& platform, const GameTextures& textures, const std::string& mapPath) {
    auto globe = std::make_shared<TGlobe>(platform, textures);
    globe->RotateLon(START_ROTATION);
    globe->LoadMap(mapPath);
    return globe;
}

// The selection marker is attached before anything else, so it stays the
// first entry of the globe's markers and is drawn beneath every rocket.
std::shared_ptr<TMarker> NewSelectionMarker(const std::shared_ptr<TGlobe>& globe) {
    auto marker = std::make_shared<TMarker>();
    marker->Attach(globe);
    marker->textureSlot = SELECTION_TEXTURE_SLOT;
    // The same tile SetUp stores in selCol and selRow, so marker and selection agree from the
    // start.
    marker->lon = static_cast<float>(CellCentreAngle(HUMAN_START_TILE.col));
    marker->colat = static_cast<float>(CellCentreAngle(HUMAN_START_TILE.row));
    return marker;
}

}  // namespace

std::unique_ptr<TMatch> TMatch::SetUp(Platform& platform, const GameTextures& textures,
                                      const std::string& mapPath) {
    auto match = std::make_unique<TMatch>();
    match->statusText = "";
    match->globe = NewWorld(platform, textures, mapPath);
    match->selCol = HUMAN_START_TILE.col;
    match->selRow = HUMAN_START_TILE.row;
    match->selectionMarker = NewSelectionMarker(match->globe);

    match->humanPlayer = std::make_shared<TPlayer>(platform);
    match->computerPlayer = std::make_shared<TPlayer>(platform);
    // Build is passed only a tile and a kind, so side and globe are set on the player beforehand.
    match->computerPlayer->side = SIDE_COMPUTER;
    match->computerPlayer->globe = match->globe;
    match->computerPlayer->Build(COMPUTER_START_TILE.col, COMPUTER_START_TILE.row, StartClaimKind(SIDE_COMPUTER));
    match->humanPlayer->globe = match->globe;
    match->humanPlayer->Build(HUMAN_START_TILE.col, HUMAN_START_TILE.row, StartClaimKind(SIDE_HUMAN));
    return match;
}

// Leaves selCol and selRow alone; the caller keeps them in step.
void TMatch::MoveSelectionMarker(float lon, float colat) {
    selectionMarker->lon = lon;
    selectionMarker->colat = colat;
}

bool AdvanceSides(TPlayer& humanPlayer, TPlayer& computerPlayer) {
    humanPlayer.Tick();
    computerPlayer.Tick();
    // Checked only after both ticks, so the computer still ticks in a frame where the human's
    // population is already 0.
    if (humanPlayer.population == 0 || computerPlayer.population == 0) return true;
    computerPlayer.PlanStep(humanPlayer);
    return false;
}

}  // namespace orbitraid
