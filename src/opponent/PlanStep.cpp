#include <iterator>
#include <string>

#include "players/TPlayer.h"

namespace orbitraid {

namespace {
// Fixed amounts the planner waits for before acting: a prospect plus the
// well it may pay for, a silo, and a well.
constexpr int DRILL_THRESHOLD = 1500;
constexpr int SILO_THRESHOLD = 5000;
constexpr int EXPAND_THRESHOLD = 1000;
// The fourth prospect in a row without a building turns into an expansion.
constexpr int PROSPECTS_BEFORE_EXPANDING = 3;
constexpr int SILOS_THAT_PROVOKE_FIRE = 3;
constexpr int BUILDINGS_BEFORE_SILOS = 3;
constexpr double LOSS_SHARE = 0.5;
}  // namespace

void TPlayer::PlanStep(const TPlayer& humanPlayer) {
    ReactToLosses();
    ReactToThreat(humanPlayer);
    Dispatch(humanPlayer);
    Refill();
}

bool TPlayer::FrontIs(std::string_view token) const { return !plan.empty() && plan.front() == token; }

void TPlayer::PopFront() {
    if (!plan.empty()) plan.pop_front();
}

void TPlayer::ReactToLosses() {
    // With no peak yet the share is undefined (0/0) or unbounded, never below half.
    if (peakPopulation == 0) return;
    const double share = static_cast<double>(population) / static_cast<double>(peakPopulation);
    if (share < LOSS_SHARE && !FrontIs(PLAN_EXPAND)) plan.emplace_front(PLAN_EXPAND);
}

void TPlayer::ReactToThreat(const TPlayer& humanPlayer) {
    const int silos = CountSilos();
    if (humanPlayer.launchTimer <= 0 && silos <= SILOS_THAT_PROVOKE_FIRE) return;
    if (FrontIs(PLAN_FIRE)) return;
    for (int i = 0; i < silos; ++i) plan.emplace_front(PLAN_FIRE);
}

void TPlayer::Dispatch(const TPlayer& humanPlayer) {
    if (FrontIs(PLAN_DRILL)) {
        Drill();
    } else if (FrontIs(PLAN_SILO)) {
        BuildSilo();
    } else if (FrontIs(PLAN_EXPAND)) {
        Expand();
    } else if (FrontIs(PLAN_FIRE)) {
        Fire(humanPlayer);
    }
}

void TPlayer::Drill() {
    if (capital < DRILL_THRESHOLD) return;
    const std::optional<TGridPos> site = PickBuildSite();
    // Without a border site there is nowhere to look; wait, and pay nothing.
    if (!site) return;
    if (planCounter == PROSPECTS_BEFORE_EXPANDING) plan.emplace_front(PLAN_EXPAND);
    const std::optional<TGridPos> oil = Prospect(site->col, site->row);
    planCounter += 1;
    if (!oil) return;
    planCounter = 0;
    Build(oil->col, oil->row, KIND_WELL);
    // Takes back the expansion pushed above if there was one, else the "1".
    PopFront();
}

void TPlayer::BuildSilo() {
    if (capital < SILO_THRESHOLD) return;
    const std::optional<TGridPos> site = PickBuildSite();
    if (!site) return;
    planCounter = 0;
    Build(site->col, site->row, KIND_SILO);
    PopFront();
}

void TPlayer::Expand() {
    if (capital < EXPAND_THRESHOLD) return;
    PopFront();
    const std::optional<TGridPos> site = PickBuildSite();
    // Nothing to build on: the expansion is dropped, the goal behind it stays.
    if (!site) return;
    planCounter = 0;
    Build(site->col, site->row, KIND_WELL);
    // The token behind the expansion goes with it.
    PopFront();
}

void TPlayer::Fire(const TPlayer& humanPlayer) {
    if (CountSilos() == 0) PopFront();
    for (const std::shared_ptr<TBuilding>& building : buildings) {
        if (building->kind != KIND_SILO) continue;
        const std::optional<TGridPos> target = ChooseTarget(humanPlayer);
        if (!target) continue;
        if (LaunchRocket(*building, target->col, target->row) == 1) {
            // One rocket per step.
            PopFront();
            return;
        }
    }
}

std::optional<TGridPos> TPlayer::ChooseTarget(const TPlayer& humanPlayer) {
    if (humanPlayer.buildings.empty()) return FindHumanTile();
    const int last = static_cast<int>(humanPlayer.buildings.size()) - 1;
    const int index = platform_.RandomInt(0, last);
    const TBuilding& aim = **std::next(humanPlayer.buildings.begin(), index);
    return TGridPos{aim.col, aim.row};
}

void TPlayer::Refill() {
    if (!plan.empty()) return;
    // The draw is made only once the side is big enough to want silos.
    const bool wantsSilo = static_cast<int>(buildings.size()) > BUILDINGS_BEFORE_SILOS &&
                           platform_.RandomInt(0, 2) == 1;
    plan.emplace_back(wantsSilo ? PLAN_SILO : PLAN_DRILL);
}

}  // namespace orbitraid
