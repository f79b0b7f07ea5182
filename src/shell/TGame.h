#pragma once
#include <memory>

#include "globe/GameTextures.h"
#include "platform/Platform.h"
#include "shell/TMatch.h"

namespace orbitraid {

// The title screen's line and how fast its globe spins.
inline constexpr const char* TITLE_TEXT = "ORBITRAID - Push Return to start";
inline constexpr int TITLE_X = 30;
inline constexpr int TITLE_Y = 110;
inline constexpr int TITLE_SPIN = 1;  // degrees of longitude per title frame

// The game's main routine: start-up once, then title, match and result for
// ever. Run returns only by an exception: WindowClosed when the user closes
// the window, AssetError when a data file is unusable.
//
// The steps of the cycle are public so that tests and the headless match
// runner can drive the game one frame at a time.
class TGame {
public:
    explicit TGame(Platform& platform);
    void Run();

    // Seeds the generator, opens the window, sets the GL state that every
    // frame relies on and loads the textures.
    void StartUp();
    // Replaces the previous match with a fresh one.
    void SetUpMatch();
    // One frame of the spinning title globe; true when Return was hit.
    bool TitleFrame();
    // One frame of play; true when the match is over, either because a side
    // has no population left (the frame then stops before its text and its
    // present) or because Escape was hit.
    bool PlayFrame();
    // "Winner" or "Looser" over the last picture, then a wait for any key.
    void ResultScreen();

    TMatch& Match() { return *match_; }
    const TMatch& Match() const { return *match_; }
    bool HasMatch() const { return match_ != nullptr; }
    const GameTextures& Textures() const { return textures_; }
    int WheelBase() const { return wheelBase_; }

private:
    void SetUpGl();
    void LoadTextures();
    void PlayOneMatch();

    Platform& platform_;
    GameTextures textures_;
    int wheelBase_ = 0;
    std::unique_ptr<TMatch> match_;
};

}  // namespace orbitraid
