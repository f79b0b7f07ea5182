#include "shell/PlayControls.h"

#include <GL/gl.h>

#include <algorithm>

#include "globe/Projection.h"
#include "platform/KeyCodes.h"

namespace orbitraid {

namespace {

// Turning back is done by adding 358 so the angles stay within 0..359.
constexpr int TURN_FORWARD = ARROW_TURN;
constexpr int TURN_BACK = FULL_TURN - ARROW_TURN;
constexpr int ZOOM_PER_NOTCH = 10;   // pixels of radius per wheel notch
constexpr int ALERT_TINT_SPEED = 5;  // degrees of the pulse per frame of launchTimer
constexpr int NO_TILE = -1;

struct ArrowBinding {
    int key;
    bool polar;  // turns rotColat rather than rotLon
    int amount;
};

// Up and down turn the polar angle, left and right the longitude; the surface
// moves the way the arrow points.
constexpr ArrowBinding ARROW_BINDINGS[] = {
    {VK_UP, true, TURN_BACK},
    {VK_DOWN, true, TURN_FORWARD},
    {VK_LEFT, false, TURN_BACK},
    {VK_RIGHT, false, TURN_FORWARD},
};

void TurnWithArrows(Platform& platform, TGlobe& globe) {
    for (const ArrowBinding& arrow : ARROW_BINDINGS) {
        if (!platform.IsKeyDown(arrow.key)) continue;
        if (arrow.polar) {
            globe.RotateColat(arrow.amount);
        } else {
            globe.RotateLon(arrow.amount);
        }
    }
}

// Build's result does not tell a building placed from a tile that was not
// the human's to build on; the list of buildings does.
void BuildOnSelection(Platform& platform, TMatch& match, int kind) {
    TPlayer& human = *match.humanPlayer;
    const std::size_t before = human.buildings.size();
    human.Build(match.selCol, match.selRow, kind);
    if (human.buildings.size() > before) platform.PlayCue(kind == KIND_WELL ? Cue::WellBuilt : Cue::SiloBuilt);
}

// However often a key was hit since the last frame, it acts once.
void BuildAndProspect(Platform& platform, TMatch& match) {
    if (platform.KeyHitCount(VK_1) > 0) BuildOnSelection(platform, match, KIND_WELL);
    if (platform.KeyHitCount(VK_2) > 0) BuildOnSelection(platform, match, KIND_SILO);
    if (platform.KeyHitCount(VK_3) > 0) {
        const std::optional<TGridPos> found = match.humanPlayer->Prospect(match.selCol, match.selRow);
        match.statusText = ProspectText(found);
        platform.PlayCue(found ? Cue::OilFound : Cue::NoOil);
    }
}

void SelectWithLeftClick(Platform& platform, TMatch& match) {
    if (platform.ButtonHitCount(BUTTON_LEFT) <= 0) return;
    const TGlobe& globe = *match.globe;
    if (globe.pickCol == NO_TILE) return;  // a click beside the globe is spent on nothing
    match.selCol = globe.pickCol;
    match.selRow = globe.pickRow;
    match.MoveSelectionMarker(globe.pickLon, globe.pickColat);
}

TBuilding* BuildingOnSelection(const TMatch& match) {
    for (const auto& building : match.humanPlayer->buildings) {
        if (building->col == match.selCol && building->row == match.selRow) return building.get();
    }
    return nullptr;
}

// Shows the load of the building on the selected tile and fires it at the
// tile under the pointer when it is full. With no tile under the pointer
// there is nothing to aim at, so the silo keeps its charge.
void FireWithRightClick(Platform& platform, TMatch& match) {
    if (platform.ButtonHitCount(BUTTON_RIGHT) <= 0) return;
    TBuilding* building = BuildingOnSelection(match);
    if (building == nullptr) return;
    match.statusText = ChargeText(building->charge);
    const TGlobe& globe = *match.globe;
    if (globe.pickCol == NO_TILE) return;
    if (match.humanPlayer->LaunchRocket(*building, globe.pickCol, globe.pickRow) == 1) {
        match.statusText = ROCKET_LAUNCHED_TEXT;
        platform.PlayCue(Cue::HumanLaunch);
    }
}

void ZoomWithWheel(Platform& platform, TGlobe& globe, int& wheelBase) {
    const int position = platform.WheelPosition();
    globe.Zoom(ZOOM_PER_NOTCH * (position - wheelBase));
    wheelBase = position;
}

}  // namespace

float AlertRed(int launchTimer) {
    // The angle is whole degrees, so reducing it first loses nothing and keeps
    // the argument small.
    return static_cast<float>(SinDeg((launchTimer * ALERT_TINT_SPEED) % FULL_TURN));
}

void ApplyAlertTint(const TPlayer& computerPlayer) {
    glClearColor(AlertRed(computerPlayer.launchTimer), 0.0f, BACKGROUND_BLUE, 0.0f);
}

void SoundAlarm(Platform& platform, const TPlayer& computerPlayer) {
    platform.SetAlarm(std::max(0.0f, AlertRed(computerPlayer.launchTimer)));
}

std::string ChargeText(int charge) {
    const long long percent = static_cast<long long>(charge) * 100 / SILO_FULL_CHARGE;
    return std::to_string(percent) + LOADED_SUFFIX;
}

std::string ProspectText(const std::optional<TGridPos>& found) {
    if (!found) return NO_OIL_TEXT;
    return OIL_FOUND_PREFIX + std::to_string(found->col) + "/" + std::to_string(found->row) + ")";
}

void HandlePlayInput(Platform& platform, TMatch& match, int& wheelBase) {
    TurnWithArrows(platform, *match.globe);
    BuildAndProspect(platform, match);
    SelectWithLeftClick(platform, match);
    FireWithRightClick(platform, match);
    ZoomWithWheel(platform, *match.globe, wheelBase);
}

void DrawStatusLines(Platform& platform, const TMatch& match) {
    const TPlayer& human = *match.humanPlayer;
    const TGlobe& globe = *match.globe;
    platform.DrawHudText(POPULATION_LABEL + std::to_string(human.population) + "/" +
                             std::to_string(human.peakPopulation),
                         POPULATION_LINE_X, POPULATION_LINE_Y);
    platform.DrawHudText(CAPITAL_LABEL + std::to_string(human.capital) + CAPITAL_UNIT, CAPITAL_LINE_X,
                         CAPITAL_LINE_Y);
    platform.DrawHudText(std::to_string(globe.pickCol) + "/" + std::to_string(globe.pickRow),
                         POINTER_LINE_X, POINTER_LINE_Y);
    platform.DrawHudText(match.statusText, STATUS_LINE_X, STATUS_LINE_Y);
}

}  // namespace orbitraid
