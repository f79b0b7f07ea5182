#pragma once
// A simple player for the human's side that plays only through the human's
// controls: it turns the globe with the arrow keys, zooms with the wheel,
// selects tiles by pointing and left-clicking, builds and prospects with keys
// 1, 2 and 3 and fires with a right click. It looks at what the screen shows
// (the tiles' textures, the rotation, the text lines, its own money and
// population) and remembers what it built; it never reads the hidden oil.
//
// Its plan: prospect its own land, build a well on every oil it finds, build
// a silo once it is rich, fire every full silo at the computer's land, and
// claim new land when it runs out of places to search or starts to lose.

#include <array>
#include <optional>
#include <string>

#include "ScreenAim.h"
#include "platform/headless/ScriptedPlatform.h"
#include "shell/TMatch.h"

namespace orbitraid::sim {

class SimBot {
public:
    explicit SimBot(ScriptedPlatform& platform);

    // Forgets everything about the previous match.
    void NewMatch();
    // Title frames are counted from 0; Return goes in before the frame that
    // should end the title screen.
    void BeforeTitleFrame(int titleFrame);
    // Feeds this frame's input: the platform hands it to the game when the
    // frame reads its controls.
    void BeforePlayFrame(const TMatch& match);
    // Reads the text lines the frame drew (the status line tells where oil
    // was found) and takes note of what its own input did.
    void AfterPlayFrame(const TMatch& match);
    // Hits Escape: the frame that follows ends the match.
    void GiveUp();

    static constexpr int TITLE_FRAMES = 30;  // title frames watched before Return

private:
    enum class Goal { Prospect, Well, Silo, Expand, Fire };
    enum class Step { Select, Act, Aim };
    struct Task {
        Goal goal = Goal::Prospect;
        TGridPos tile;    // the tile to select
        TGridPos target;  // where a rocket goes
        Step step = Step::Select;
        int startedAt = 0;
    };
    // What the bot knows of the oil under each tile: only what prospecting told it.
    enum class Oil : signed char { Unknown, None, Found };
    using OilMap = std::array<std::array<Oil, GRID_ROWS>, GRID_COLUMNS>;

    std::optional<Task> ChooseTask(const TMatch& match) const;
    std::optional<Task> FireTask(const TMatch& match) const;
    std::optional<Task> WellTask(const TMatch& match) const;
    std::optional<Task> SiloTask(const TMatch& match) const;
    std::optional<Task> ProspectTask(const TMatch& match) const;
    std::optional<Task> ExpandTask(const TMatch& match) const;
    Task NewTask(Goal goal, TGridPos tile) const;

    bool StillWorthIt(const TMatch& match, const Task& task) const;
    // One frame's input for the task; true when the task is finished.
    bool Work(const TMatch& match, Task& task);
    // Points at the tile and clicks when it is in plain sight; otherwise
    // holds the arrows that turn it into view. True when it clicked.
    bool ClickOn(const TGlobe& globe, TGridPos tile, int button);
    void HoldArrowsTowards(const TGlobe& globe, TGridPos tile);
    void ReleaseArrows();
    void ReadProspectResult(const TMatch& match, TGridPos centre, const std::string& status);
    std::string LastStatusLine() const;

    ScriptedPlatform& platform_;
    std::optional<Task> task_;
    std::optional<TGridPos> prospectedAround_;  // a prospect whose answer is on screen now
    OilMap oil_{};
    int frame_ = 0;
    int nextDecision_ = 0;  // while idle it looks again only now and then
    int zoomNotchesLeft_ = 0;
};

}  // namespace orbitraid::sim
