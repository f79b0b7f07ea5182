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
constexpr int BUILDINGS_BEFORE_SILOS = 3;
constexpr double LOSS_SHARE = 0.5;

// One step of the computer's plan: the reactions that push tokens at the
// front, the dispatch of the front token and the refill of an empty plan. It
// acts only through the side's own operations, which a test may override.
class PlanStepper {
public:
    PlanStepper(TPlayer& self, const TPlayer& humanPlayer, Platform& platform)
        : self_(self), plan_(self.plan), human_(humanPlayer), platform_(platform) {}

    void Run() {
        ReactToLosses();
        ReactToThreat();
        Dispatch();
        Refill();
    }

private:
    bool FrontIs(std::string_view token) const { return !plan_.empty() && plan_.front() == token; }

    void PopFront() {
        if (!plan_.empty()) plan_.pop_front();
    }

    void ReactToLosses() {
        // With no peak yet the share is undefined (0/0) or unbounded, never below half.
        if (self_.peakPopulation == 0) return;
        const double share = static_cast<double>(self_.population) / static_cast<double>(self_.peakPopulation);
        if (share < LOSS_SHARE && !FrontIs(PLAN_EXPAND)) plan_.emplace_front(PLAN_EXPAND);
    }

    void ReactToThreat() {
        const int silos = self_.CountSilos();
        if (human_.launchTimer <= 0 && silos <= SILOS_THAT_PROVOKE_FIRE) return;
        if (FrontIs(PLAN_FIRE)) return;
        for (int i = 0; i < silos; ++i) plan_.emplace_front(PLAN_FIRE);
    }

    void Dispatch() {
        if (FrontIs(PLAN_DRILL)) {
            Drill();
        } else if (FrontIs(PLAN_SILO)) {
            BuildSilo();
        } else if (FrontIs(PLAN_EXPAND)) {
            Expand();
        } else if (FrontIs(PLAN_FIRE)) {
            Fire();
        }
    }

    void Drill() {
        if (self_.capital < DRILL_THRESHOLD) return;
        const std::optional<TGridPos> site = self_.PickBuildSite();
        // Without a border site there is nowhere to look; wait, and pay nothing.
        if (!site) return;
        if (self_.planCounter == PROSPECTS_BEFORE_EXPANDING) plan_.emplace_front(PLAN_EXPAND);
        const std::optional<TGridPos> oil = self_.Prospect(site->col, site->row);
        self_.planCounter += 1;
        if (!oil) return;
        self_.planCounter = 0;
        self_.Build(oil->col, oil->row, KIND_WELL);
        // Takes back the expansion pushed above if there was one, else the "1".
        PopFront();
    }

    void BuildSilo() {
        if (self_.capital < SILO_THRESHOLD) return;
        if (BuildOnBorderSite(KIND_SILO)) PopFront();
    }

    void Expand() {
        if (self_.capital < EXPAND_THRESHOLD) return;
        PopFront();
        // The token behind the expansion goes with it; with nothing to build
        // on, the expansion is dropped and the goal behind it stays.
        if (BuildOnBorderSite(KIND_WELL)) PopFront();
    }

    // Builds at a border site whether or not Build manages to; false when
    // there is no site.
    bool BuildOnBorderSite(int kind) {
        const std::optional<TGridPos> site = self_.PickBuildSite();
        if (!site) return false;
        self_.planCounter = 0;
        self_.Build(site->col, site->row, kind);
        return true;
    }

    void Fire() {
        if (self_.CountSilos() == 0) PopFront();
        for (const std::shared_ptr<TBuilding>& building : self_.buildings) {
            if (building->kind != KIND_SILO) continue;
            const std::optional<TGridPos> target = ChooseTarget();
            if (!target) continue;
            if (self_.LaunchRocket(*building, target->col, target->row) == 1) {
                // One rocket per step.
                PopFront();
                return;
            }
        }
    }

    std::optional<TGridPos> ChooseTarget() {
        if (human_.buildings.empty()) return self_.FindHumanTile();
        const int last = static_cast<int>(human_.buildings.size()) - 1;
        const int index = platform_.RandomInt(0, last);
        const TBuilding& aim = **std::next(human_.buildings.begin(), index);
        return TGridPos{aim.col, aim.row};
    }

    void Refill() {
        if (!plan_.empty()) return;
        // The draw is made only once the side is big enough to want silos.
        const bool wantsSilo = static_cast<int>(self_.buildings.size()) > BUILDINGS_BEFORE_SILOS &&
                               platform_.RandomInt(0, 2) == 1;
        plan_.emplace_back(wantsSilo ? PLAN_SILO : PLAN_DRILL);
    }

    TPlayer& self_;
    std::list<std::string>& plan_;
    const TPlayer& human_;
    Platform& platform_;
};

}  // namespace

void TPlayer::PlanStep(const TPlayer& humanPlayer) { PlanStepper(*this, humanPlayer, platform_).Run(); }

}  // namespace orbitraid
