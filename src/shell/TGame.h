#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "globe/GameTextures.h"
#include "platform/Platform.h"
#include "shell/Screen.h"
#include "shell/TMatch.h"

namespace orbitraid {

// The game's main routine: start-up once, then title, match and result for
// ever. Run returns only by an exception: WindowClosed when the user closes
// the window, AssetError when a data file is unusable.
//
// The steps of the cycle are public so that tests and the headless match
// runner can drive the game one frame at a time.
class TGame {
public:
    // The textures and the map (GameTextures.h, MapFile.h) are read from
    // dataFolder: the program passes the folder that holds it, tests and
    // tools folders of their own. Without a seed the generator is seeded
    // from the clock at start-up.
    TGame(Platform& platform, std::filesystem::path dataFolder, std::optional<int> seed = std::nullopt);
    void Run();

    // Seeds the generator, opens the window, sets the GL state that every
    // frame relies on and loads the textures.
    void StartUp();
    // Replaces the previous match with a fresh one, read from the map file.
    void SetUpMatch();
    // One frame of the spinning title globe; true when Return was hit, which
    // is heard as the match's start.
    bool TitleFrame();
    // One frame of play; true when the match is over, either because a side
    // has no population left (the frame then stops before its text and its
    // present) or because Escape was hit. Besides the human's own actions, a
    // rocket striking and the computer launching one are heard, and the
    // alarm follows the red of the background.
    bool PlayFrame();
    // "Winner" or "Looser" over the last picture, each with its cue, then a
    // wait for any key.
    void ResultScreen();

    TMatch& Match() { return *match_; }
    const TMatch& Match() const { return *match_; }
    const GameTextures& Textures() const { return textures_; }
    int WheelBase() const { return wheelBase_; }
    bool SoundMuted() const { return soundMuted_; }

private:
    void SetUpGl();
    void LoadTextures();
    void PlayOneMatch();
    // M mutes the sound and unmutes it, on every screen and across matches.
    void FollowMuteKey();
    void ToggleMute();

    // The path of a data file, as the platform takes it.
    std::string DataPath(const char* name) const;

    Platform& platform_;
    std::filesystem::path dataFolder_;
    std::optional<int> seed_;
    GameTextures textures_;
    int wheelBase_ = 0;
    bool soundMuted_ = false;
    std::unique_ptr<TMatch> match_;
};

}  // namespace orbitraid
