#pragma once
#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "globe/FieldList.h"
#include "globe/TGlobe.h"
#include "globe/TGridPos.h"
#include "players/TBuilding.h"
#include "platform/Platform.h"

namespace orbitraid {

// Prices by index: a well, a silo, one prospect.
inline constexpr std::array<int, 3> BUILD_COSTS = {1000, 5000, 500};
inline constexpr int PROSPECTING_FEE_INDEX = 2;  // past the kinds: it names no building

// A building claims, and a prospect searches, the 7 x 7 block around its tile.
inline constexpr int CLAIM_REACH = 3;
// The people a tile gains when it is claimed.
inline constexpr int CLAIMED_TILE_POPULATION = 100;

// The computer's plan tokens, compared by value.
inline constexpr std::string_view PLAN_DRILL = "1";
inline constexpr std::string_view PLAN_SILO = "2";
inline constexpr std::string_view PLAN_EXPAND = "3";
inline constexpr std::string_view PLAN_FIRE = "4";
// With more silos than this, the computer fires at the human without waiting
// for the human's launch alert.
inline constexpr int SILOS_THAT_PROVOKE_FIRE = 3;

// One side of a match: its money, buildings, territory count and, for the
// computer, its plan.
class TPlayer {
public:
    explicit TPlayer(Platform& platform);
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;
    virtual ~TPlayer() = default;

    int launchTimer = 0;
    int capital = 4000;
    std::list<std::shared_ptr<TBuilding>> buildings;
    std::shared_ptr<TGlobe> globe;
    int side = 0;
    int population = 0;
    int peakPopulation = 0;
    std::list<std::string> plan{std::string(PLAN_DRILL)};
    int planCounter = 0;

    // Fires from a fully charged building; 1 when a rocket left, else 0.
    virtual int LaunchRocket(TBuilding& building, int targetCol, int targetRow);
    // Pays the fee and looks for own plain territory with oil in the 7 x 7
    // block around (col, row).
    virtual std::optional<TGridPos> Prospect(int col, int row);
    // Builds on own plain territory and claims the free land around it.
    // 0 when the side cannot pay, 1 otherwise.
    virtual int Build(int col, int row, int kind);
    // One frame of the side's economy, ending with the collapse rule.
    virtual void Tick();
    // One step of the computer's planner; it reads the human side. The
    // planner's own steps live with it, in src/opponent.
    virtual void PlanStep(const TPlayer& humanPlayer);
    virtual int CountSilos() const;
    // An own-territory tile at the edge of the side's land; none when no
    // building has own territory next to it.
    virtual std::optional<TGridPos> PickBuildSite();
    // The first TILE_SIDE0 tile in column-major order.
    virtual std::optional<TGridPos> FindHumanTile() const;

    int TerritoryCode() const { return TerritoryCodeOf(side); }
    // Whether tile (col, row) is the side's own plain territory.
    bool IsOwnTerritory(int col, int row) const;

    // Every member, in declaration order (see FieldList.h). The platform is
    // how the side reaches the machine, not state.
    template <RecordOf<TPlayer> Player>
    friend auto FieldsOf(Player& player) {
        ORBITRAID_FIELD_LIST(player, launchTimer, capital, buildings, globe, side, population, peakPopulation, plan,
                             planCounter, platform_);
    }

protected:
    Platform& platform_;

private:
    void ClaimAround(int col, int row);

    void CountDownAlert();
    void RunBuildings();
    bool StillStands(const TBuilding& building) const;
    void Produce(TBuilding& building);
    void RecountPopulation();
    void ApplyCollapse();
};

}  // namespace orbitraid
