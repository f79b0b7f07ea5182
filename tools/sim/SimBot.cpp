#include "SimBot.h"

#include <cstdio>
#include <string_view>

#include "platform/KeyCodes.h"
#include "players/TPlayer.h"
#include "rockets/TRocket.h"
#include "shell/PlayControls.h"
#include "shell/Screen.h"

namespace orbitraid::sim {

namespace {

constexpr int START_ZOOM_NOTCHES = 2;     // radius 140: bigger tiles, still inside the window
constexpr double AIM_MARGIN = 25.0;       // degrees between a clicked cell's centre and the rim
constexpr int TASK_FRAME_BUDGET = 600;    // a task not done by then is dropped
constexpr int IDLE_DECISION_INTERVAL = 30;  // half a second of looking
constexpr int MIN_TURN = ARROW_TURN;      // less than one frame of an arrow is not worth turning

constexpr int WELL_PRICE = BUILD_COSTS[KIND_WELL];
constexpr int SILO_PRICE = BUILD_COSTS[KIND_SILO];
constexpr int PROSPECT_FEE = BUILD_COSTS[PROSPECTING_FEE_INDEX];
constexpr int PROSPECT_BUDGET = PROSPECT_FEE + WELL_PRICE;  // a search and the well it may find
constexpr int IDLE_EXPAND_CAPITAL = 3000;  // money with nothing to search for buys land
constexpr int MAX_SILOS = 8;
constexpr int WELLS_PER_SILO = 3;
constexpr int MIN_UNKNOWN_TILES = 4;       // a search must be able to tell something new
// Losing ground: below three fifths of the peak (collapse comes at two fifths).
constexpr int LOSS_NUMERATOR = 5;
constexpr int LOSS_DENOMINATOR = 3;

constexpr int BUILDING_WORTH = 3;          // a building counts as three plain tiles
constexpr int ENEMY_WEIGHT = 3;            // an enemy tile is worth three of the bot's own
constexpr int SPARE_LOSS_BONUS = 1000;     // strikes that gain outrank those it can merely afford

// The block a rocket clears (STRIKE_REACH) or a building claims (CLAIM_REACH).
template <int REACH, class Visit>
void ForEachInBlock(TGridPos centre, Visit visit) {
    for (const TGridPos& tile : NeighbourhoodBlock<REACH>(centre.col, centre.row)) visit(tile);
}

template <class Visit>
void ForEachTile(Visit visit) {
    for (int col = 0; col < GRID_COLUMNS; ++col) {
        for (int row = 0; row < GRID_ROWS; ++row) visit(TGridPos{col, row});
    }
}

int CodeAt(const TGlobe& globe, TGridPos tile) { return globe.Tile(tile.col, tile.row, LAYER_CODE); }

const TBuilding* OwnBuildingAt(const TPlayer& human, TGridPos tile) {
    for (const auto& building : human.buildings) {
        if (building->col == tile.col && building->row == tile.row) return building.get();
    }
    return nullptr;
}

int CountKind(const TPlayer& player, int kind) {
    int count = 0;
    for (const auto& building : player.buildings) count += building->kind == kind ? 1 : 0;
    return count;
}

// What a strike on `target` would take from each side: plain tiles count
// one, buildings three.
struct StrikeToll {
    int enemy = 0;
    int own = 0;
    int ownTiles = 0;
    int ownBuildings = 0;
};

StrikeToll TollOf(const TMatch& match, TGridPos target) {
    StrikeToll toll;
    ForEachInBlock<STRIKE_REACH>(target, [&](TGridPos tile) {
        switch (CodeAt(*match.globe, tile)) {
            case TILE_SIDE1: toll.enemy += 1; break;
            case TILE_SIDE0: ++toll.ownTiles; break;
            case TILE_WELL:
            case TILE_SILO:
                if (OwnBuildingAt(*match.humanPlayer, tile)) {
                    ++toll.ownBuildings;
                } else {
                    toll.enemy += BUILDING_WORTH;
                }
                break;
            default: break;
        }
    });
    toll.own = toll.ownTiles + BUILDING_WORTH * toll.ownBuildings;
    return toll;
}

// Worth firing when it takes more than it costs, or, to finish off land the
// computer keeps among the bot's own, when the bot can spare the tiles it
// loses without coming near its own collapse. Higher is better; 0 is no.
int StrikeScore(const TMatch& match, TGridPos target) {
    const StrikeToll toll = TollOf(match, target);
    if (toll.enemy == 0) return 0;
    const int gain = ENEMY_WEIGHT * toll.enemy - toll.own;
    if (gain > 0) return gain + SPARE_LOSS_BONUS;
    const TPlayer& human = *match.humanPlayer;
    const bool spare = toll.ownBuildings == 0 && LOSS_DENOMINATOR * human.peakPopulation +
                                                         LOSS_NUMERATOR * CLAIMED_TILE_POPULATION * toll.ownTiles <=
                                                     LOSS_NUMERATOR * human.population;
    return spare ? toll.enemy : 0;
}

// The own plain tile with the highest score; none when no score is positive.
template <class Score>
std::optional<TGridPos> BestOwnTile(const TGlobe& globe, Score score) {
    std::optional<TGridPos> best;
    int bestScore = 0;
    ForEachTile([&](TGridPos tile) {
        if (CodeAt(globe, tile) != TILE_SIDE0) return;
        const int value = score(tile);
        if (value > bestScore) {
            bestScore = value;
            best = tile;
        }
    });
    return best;
}

int CountInBlock(const TGlobe& globe, TGridPos centre, int code) {
    int count = 0;
    ForEachInBlock<CLAIM_REACH>(centre, [&](TGridPos tile) { count += CodeAt(globe, tile) == code ? 1 : 0; });
    return count;
}

}  // namespace

SimBot::SimBot(ScriptedPlatform& platform) : platform_(platform) {}

void SimBot::NewMatch() {
    ReleaseArrows();
    task_.reset();
    prospectedAround_.reset();
    oil_ = OilMap{};
    frame_ = 0;
    nextDecision_ = 0;
    zoomNotchesLeft_ = START_ZOOM_NOTCHES;
}

void SimBot::BeforeTitleFrame(int titleFrame) {
    if (titleFrame == TITLE_FRAMES - 1) platform_.PressKey(VK_RETURN);
}

void SimBot::GiveUp() { platform_.PressKey(VK_ESCAPE); }

void SimBot::BeforePlayFrame(const TMatch& match) {
    ReleaseArrows();
    if (zoomNotchesLeft_ > 0) {
        platform_.Input().WheelMoved(1);
        --zoomNotchesLeft_;
    }
    if (task_ && !StillWorthIt(match, *task_)) task_.reset();
    if (!task_ && frame_ >= nextDecision_) {
        task_ = ChooseTask(match);
        if (!task_) nextDecision_ = frame_ + IDLE_DECISION_INTERVAL;
    }
    if (task_ && Work(match, *task_)) task_.reset();
}

void SimBot::AfterPlayFrame(const TMatch& match) {
    if (prospectedAround_) ReadProspectResult(match, *prospectedAround_, LastStatusLine());
    prospectedAround_.reset();
    ++frame_;
}

SimBot::Task SimBot::NewTask(Goal goal, TGridPos tile) const {
    Task task;
    task.goal = goal;
    task.tile = tile;
    task.startedAt = frame_;
    return task;
}

std::optional<SimBot::Task> SimBot::ChooseTask(const TMatch& match) const {
    const TPlayer& human = *match.humanPlayer;
    if (auto fire = FireTask(match)) return fire;
    const bool losing = LOSS_NUMERATOR * human.population < LOSS_DENOMINATOR * human.peakPopulation;
    if (human.capital >= WELL_PRICE && losing) {
        if (auto expand = ExpandTask(match)) return expand;
    }
    if (human.capital >= WELL_PRICE) {
        if (auto well = WellTask(match)) return well;
    }
    if (human.capital >= SILO_PRICE) {
        if (auto silo = SiloTask(match)) return silo;
    }
    if (human.capital >= PROSPECT_BUDGET) {
        if (auto prospect = ProspectTask(match)) return prospect;
    }
    if (human.capital >= IDLE_EXPAND_CAPITAL) return ExpandTask(match);
    return std::nullopt;
}

std::optional<SimBot::Task> SimBot::FireTask(const TMatch& match) const {
    const TBuilding* silo = nullptr;
    for (const auto& building : match.humanPlayer->buildings) {
        if (building->kind == KIND_SILO && building->charge == SILO_FULL_CHARGE) {
            silo = building.get();
            break;
        }
    }
    if (silo == nullptr) return std::nullopt;
    std::optional<TGridPos> target;
    int bestScore = 0;
    ForEachTile([&](TGridPos tile) {
        const int score = StrikeScore(match, tile);
        if (score > bestScore) {
            bestScore = score;
            target = tile;
        }
    });
    if (!target) return std::nullopt;
    Task task = NewTask(Goal::Fire, TGridPos{silo->col, silo->row});
    task.target = *target;
    return task;
}

std::optional<SimBot::Task> SimBot::WellTask(const TMatch& match) const {
    std::optional<TGridPos> found;
    ForEachTile([&](TGridPos tile) {
        if (!found && oil_[tile.col][tile.row] == Oil::Found && CodeAt(*match.globe, tile) == TILE_SIDE0) found = tile;
    });
    if (!found) return std::nullopt;
    return NewTask(Goal::Well, *found);
}

// Once several wells pay, a silo goes deep inside the bot's own land, away
// from the border where strikes land, and off any oil it knows of.
std::optional<SimBot::Task> SimBot::SiloTask(const TMatch& match) const {
    const TPlayer& human = *match.humanPlayer;
    const int silos = CountKind(human, KIND_SILO);
    if (silos >= MAX_SILOS || CountKind(human, KIND_WELL) < WELLS_PER_SILO * (silos + 1)) return std::nullopt;
    const TGlobe& globe = *match.globe;
    const auto site = BestOwnTile(globe, [&](TGridPos tile) {
        if (oil_[tile.col][tile.row] == Oil::Found) return 0;
        return CountInBlock(globe, tile, TILE_SIDE0);
    });
    if (!site) return std::nullopt;
    return NewTask(Goal::Silo, *site);
}

// The search that can tell the most: the block with the most own plain
// tiles whose oil is still unknown.
std::optional<SimBot::Task> SimBot::ProspectTask(const TMatch& match) const {
    const TGlobe& globe = *match.globe;
    const auto centre = BestOwnTile(globe, [&](TGridPos tile) {
        int unknown = 0;
        ForEachInBlock<CLAIM_REACH>(tile, [&](TGridPos t) {
            unknown += CodeAt(globe, t) == TILE_SIDE0 && oil_[t.col][t.row] == Oil::Unknown ? 1 : 0;
        });
        return unknown >= MIN_UNKNOWN_TILES ? unknown : 0;
    });
    if (!centre) return std::nullopt;
    return NewTask(Goal::Prospect, *centre);
}

// A well where it claims the most free land.
std::optional<SimBot::Task> SimBot::ExpandTask(const TMatch& match) const {
    const TGlobe& globe = *match.globe;
    const auto site = BestOwnTile(globe, [&](TGridPos tile) { return CountInBlock(globe, tile, TILE_FREE); });
    if (!site) return std::nullopt;
    return NewTask(Goal::Expand, *site);
}

bool SimBot::StillWorthIt(const TMatch& match, const Task& task) const {
    if (frame_ - task.startedAt > TASK_FRAME_BUDGET) return false;
    const TPlayer& human = *match.humanPlayer;
    switch (task.goal) {
        case Goal::Fire: {
            const TBuilding* silo = OwnBuildingAt(human, task.tile);
            return silo != nullptr && silo->charge == SILO_FULL_CHARGE;
        }
        case Goal::Prospect: return human.capital >= PROSPECT_FEE && CodeAt(*match.globe, task.tile) == TILE_SIDE0;
        case Goal::Silo: return human.capital >= SILO_PRICE && CodeAt(*match.globe, task.tile) == TILE_SIDE0;
        case Goal::Well:
        case Goal::Expand: return human.capital >= WELL_PRICE && CodeAt(*match.globe, task.tile) == TILE_SIDE0;
    }
    return false;
}

bool SimBot::Work(const TMatch& match, Task& task) {
    if (task.step == Step::Select) {
        if (match.selCol != task.tile.col || match.selRow != task.tile.row) {
            ClickOn(*match.globe, task.tile, BUTTON_LEFT);
            return false;
        }
        // Selected in an earlier frame: the key or the aim can follow at once.
        task.step = task.goal == Goal::Fire ? Step::Aim : Step::Act;
    }
    if (task.step == Step::Aim) return ClickOn(*match.globe, task.target, BUTTON_RIGHT);
    switch (task.goal) {
        case Goal::Prospect:
            platform_.PressKey(VK_3);
            prospectedAround_ = task.tile;
            break;
        case Goal::Silo: platform_.PressKey(VK_2); break;
        default: platform_.PressKey(VK_1); break;
    }
    return true;
}

bool SimBot::ClickOn(const TGlobe& globe, TGridPos tile, int button) {
    const std::optional<Pixel> pixel = AimAt(globe, tile, AIM_MARGIN);
    if (!pixel) {
        HoldArrowsTowards(globe, tile);
        return false;
    }
    platform_.MovePointer(pixel->x, pixel->y);
    platform_.Click(button);
    return true;
}

void SimBot::HoldArrowsTowards(const TGlobe& globe, TGridPos tile) {
    const Turn turn = TurnTowards(globe, tile);
    InputState& input = platform_.Input();
    if (turn.lon >= MIN_TURN) input.KeyDown(VK_RIGHT, false);
    if (turn.lon <= -MIN_TURN) input.KeyDown(VK_LEFT, false);
    if (turn.colat >= MIN_TURN) input.KeyDown(VK_DOWN, false);
    if (turn.colat <= -MIN_TURN) input.KeyDown(VK_UP, false);
}

void SimBot::ReleaseArrows() {
    InputState& input = platform_.Input();
    for (const int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
        if (input.IsKeyDown(key)) input.KeyUp(key);
    }
}

std::string SimBot::LastStatusLine() const {
    std::string status;
    for (const auto& line : platform_.TextLines()) {
        if (line.y == STATUS_LINE_Y) status = line.text;
    }
    return status;
}

// The search looked at the block in a fixed order and stopped at the first
// own tile with oil: every own tile before it has none. "No Oil found" says
// the same of the whole block.
void SimBot::ReadProspectResult(const TMatch& match, TGridPos centre, const std::string& status) {
    std::optional<TGridPos> found;
    const std::string_view prefix = OIL_FOUND_PREFIX;
    if (status.starts_with(prefix)) {
        TGridPos tile;
        if (std::sscanf(status.c_str() + prefix.size(), "%d/%d", &tile.col, &tile.row) != 2) return;
        found = tile;
    } else if (status != NO_OIL_TEXT) {
        return;  // the frame ended the match before its text was drawn
    }
    bool passedFind = false;
    ForEachInBlock<CLAIM_REACH>(centre, [&](TGridPos tile) {
        if (passedFind) return;
        if (found && tile == *found) {
            oil_[tile.col][tile.row] = Oil::Found;
            passedFind = true;
        } else if (CodeAt(*match.globe, tile) == TILE_SIDE0) {
            oil_[tile.col][tile.row] = Oil::None;
        }
    });
}

}  // namespace orbitraid::sim
