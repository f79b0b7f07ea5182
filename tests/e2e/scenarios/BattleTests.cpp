// A whole battle, played as a person plays it: prospect from the start tile
// and drill wells where oil was found, watch them earn money while the
// computer builds, build a silo once 5000 $ are there, aim at the computer's
// start tile and fire when the silo is full, see the background pulse red as
// the computer fires back, the rocket fly in over the globe's rim and strike.
// Takes the README's picture of a match in progress.
//
// The match is seeded and planned from its forecast (BattlePlan.h): the
// texts the prospects show, the tiles the wells go on, where the computer
// builds its first well and its silo, so each of them is checked exactly;
// the plan gives the last play frame by which the player must fire, and the
// frame counter checks it.
#include <gtest/gtest.h>

#include "BattlePlan.h"
#include "GameSession.h"

namespace orbitraid::e2e {
namespace {

constexpr int MARGIN_FRAMES = 300;  // for the test to see what the game did, beyond the frame it did it in
// Two wells pay 200 $ every 151 frames: 4000 more in 3020 frames at most.
constexpr int FRAMES_TO_SAVE_FOR_SILO = 3020;
constexpr int FRAMES_TO_FIRE_BACK = 240;
// Faced, the target stands three rows above the middle of the picture:
// clear of the result word, should a strike end the match while the test
// looks.
constexpr TGridPos FACE_FOR_TARGET{BATTLE_TARGET.col, BATTLE_TARGET.row + 3};

std::string Name(const std::string& what, TGridPos tile) {
    return what + "-" + std::to_string(tile.col) + "-" + std::to_string(tile.row);
}

class Battle : public GameSession {
protected:
    Battle() : GameSession("battle") {}

    // 3 on the selected tile shows the foreseen status; the tile it names is
    // selected and 1 drills a well there, for 500 $ and 1000 $. The wells pay
    // 100 $ at a time, so the capital then reads `capital` plus whole hundreds.
    void ProspectAndDrill(const std::string& status, TGridPos well, int capital) {
        Window().Press("3");
        WaitFor(Name("prospected-for", well), 5, Drive().TextIs(Line::Status, status));
        const Pixel at = SelectTile(well);
        Window().Press("1");
        WaitFor(Name("well", well), 5, Drive().CountNear(at, PixelClass::Well, 8));
        WaitFor(Name("paid-well", well), 5, Drive().CapitalNear(capital));
    }

    // Turns the tile into view and points at it.
    Pixel FaceAndPoint(TGridPos tile) {
        Drive().Face(tile, Within(20));
        return Drive().Point(tile, Within(20));
    }
};

TEST_F(Battle, ProspectDrillBuildASiloFireAndStrike) {
    const BattlePlan plan = PlanBattle(BATTLE_SEED, DataFolder());
    Note("seed " + std::to_string(BATTLE_SEED) + ": wells on " + TileText(plan.firstWell) + " and " +
         TileText(plan.secondWell) + ", a silo on " + TileText(plan.silo) + "; the computer's first well on " +
         TileText(plan.computerFirstWell) + ", its silo on " + TileText(plan.computerSilo) + " in play frame " +
         std::to_string(plan.computerSiloFrame) + "; the player must fire by play frame " +
         std::to_string(plan.lastLaunch));
    StartGame(BATTLE_SEED);

    WaitFor("title", 10, Drive().TextIs(Line::Title, TITLE_TEXT));
    const long beforePlay = FramesNow();
    Window().Press("Return");
    WaitFor("play-starts", 10, Drive().TextIs(Line::Capital, "Capital: 4000$"));

    // The computer drills in its first frame of play, where the forecast said.
    const Pixel computerWell = FaceAndPoint(plan.computerFirstWell);
    WaitFor("computer-first-well", 5, Drive().ClassAt(computerWell, PixelClass::Well));
    Pass("the computer's first well stands on tile " + TileText(plan.computerFirstWell) + ", as foreseen");

    // Prospect from the start tile, drill on the find, prospect around the
    // new well and drill again.
    Drive().Face(HUMAN_START_TILE, Within(20));
    ProspectAndDrill(plan.firstStatus, plan.firstWell, 2500);
    ProspectAndDrill(plan.secondStatus, plan.secondWell, 1000);
    const long secondWellFrame = FramesNow();
    Pass("prospecting showed '" + plan.firstStatus + "' and '" + plan.secondStatus +
         "', as foreseen; wells drilled on both finds");

    const Sighting earning = Drive().WaitFor("wells-earn", WithinFrames(400), Drive().CapitalNear(1100));
    Pass("the wells earn money: " + earning.seen);

    // The computer's silo goes up where the forecast said. Built before the
    // player's, it is full by the time the player's is, and fires back.
    const Pixel computerSilo = FaceAndPoint(plan.computerSilo);
    Drive().WaitFor("computer-silo", ByFrame(beforePlay + plan.computerSiloFrame + MARGIN_FRAMES),
                    Drive().ClassAt(computerSilo, PixelClass::Silo));
    Pass("the computer's silo stands on tile " + TileText(plan.computerSilo) + ", as foreseen");

    const Sighting rich = Drive().WaitFor(
        "rich-enough", ByFrame(secondWellFrame + FRAMES_TO_SAVE_FOR_SILO + MARGIN_FRAMES), Drive().CapitalNear(5000));
    const Pixel silo = SelectTile(plan.silo);
    Window().Press("2");
    WaitFor("silo-built", 5, Drive().CountNear(silo, PixelClass::Silo, 8));
    const Sighting paid = WaitFor("paid-silo", 5, Drive().CapitalNear(0));
    const long siloBuiltFrame = FramesNow();
    Pass("2 builds a silo on tile " + TileText(plan.silo) + " for 5000 $ (" + rich.seen + " before)");
    KeepScaledCopy(paid, "readme-match.png");

    // Aim at the computer's start tile and right-click now and then: the
    // status line shows the silo's load until it is full, and then it fires.
    Drive().Face(FACE_FOR_TARGET, Within(20));
    const Pixel target = Drive().Point(BATTLE_TARGET, Within(20));
    const FireReport fired = Drive().Fire(ByFrame(siloBuiltFrame + FULL_CHARGE_FRAMES + MARGIN_FRAMES));
    const long launchFrame = FramesNow() - beforePlay;
    EXPECT_TRUE(fired.firstLoad < fired.lastLoad && fired.lastLoad < 100)
        << "the silo's load did not show rising before it fired: " << fired.firstLoad << "% to " << fired.lastLoad << "%";
    ASSERT_LE(launchFrame, plan.lastLaunch) << "the player fired by play frame " << launchFrame
                                            << ", later than the forecast holds: the test's steps took too many frames";
    Pass(std::to_string(fired.clicks) + " right clicks show the silo loading from " + std::to_string(fired.firstLoad) +
         "% to " + std::to_string(fired.lastLoad) + "%, then 'Rocket launched' at tile " + TileText(BATTLE_TARGET) +
         " by play frame " + std::to_string(launchFrame));

    // The computer fires back at once: its launch alert tints the background.
    Drive().WaitFor("red-alert", WithinFrames(FRAMES_TO_FIRE_BACK), Driver::RedTint());
    Pass("the computer fires back: the background pulses red");

    // The rocket comes round the left rim towards the aim, and strikes there.
    const long launchedFrame = FramesNow();
    const std::string track = Drive().FollowRocket(target.y, ByFrame(launchedFrame + plan.ourFlight));
    Pass("the rocket flies in over the rim towards the aim (" + track + ")");
    Drive().WaitFor("strike", ByFrame(launchedFrame + plan.ourFlight + MARGIN_FRAMES),
                    Drive().ClassAt(target, PixelClass::Free));
    Pass("the strike leaves tile " + TileText(BATTLE_TARGET) + " free land");

    CloseGame("after the strike");
}

}  // namespace
}  // namespace orbitraid::e2e
