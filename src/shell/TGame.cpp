#include "shell/TGame.h"

#include <GL/gl.h>

#include <utility>

#include "globe/MapFile.h"
#include "platform/DataFile.h"
#include "platform/KeyCodes.h"
#include "shell/PlayControls.h"
#include "shell/Screen.h"

namespace orbitraid {

namespace {

void ClearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

// A rocket leaves the globe's markers only when it strikes and joins them
// only when it is launched, so the count across a step of the frame tells
// what happened in it.
class MarkerCount {
public:
    explicit MarkerCount(const TGlobe& globe) : globe_(globe), before_(globe.markers.size()) {}
    bool Fell() const { return globe_.markers.size() < before_; }
    bool Rose() const { return globe_.markers.size() > before_; }

private:
    const TGlobe& globe_;
    std::size_t before_;
};

}  // namespace

TGame::TGame(Platform& platform, std::filesystem::path dataFolder, std::optional<int> seed)
    : platform_(platform), dataFolder_(std::move(dataFolder)), seed_(seed) {}

void TGame::Run() {
    StartUp();
    for (;;) PlayOneMatch();
}

void TGame::PlayOneMatch() {
    SetUpMatch();
    while (!TitleFrame()) {
    }
    while (!PlayFrame()) {
    }
    ResultScreen();
}

void TGame::StartUp() {
    wheelBase_ = 0;
    platform_.SeedRandom(seed_ ? *seed_ : platform_.ClockMs());
    platform_.OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_DEPTH, FRAME_RATE, WINDOW_FLAG_BACK_BUFFER);
    SetUpGl();
    LoadTextures();
}

// Set once for the whole run. The ortho matrix goes onto the model-view
// matrix of the fresh context: window pixels with y growing downward. Only the
// clear colour changes later, with the computer's launch alert.
void TGame::SetUpGl() {
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    glOrtho(0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, -1, 1);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, BACKGROUND_BLUE, 0.0f);
}

std::string TGame::DataPath(const char* name) const { return Utf8Path(dataFolder_ / name); }

void TGame::LoadTextures() {
    textures_ = GameTextures{};
    for (std::size_t code = 0; code < textures_.terrainTextures.size(); ++code) {
        textures_.terrainTextures[code] = platform_.LoadTexture(DataPath(TERRAIN_TEXTURE_FILES[code]));
    }
    textures_.markerTextures[ROCKET_TEXTURE_SLOT] = platform_.LoadTexture(DataPath(ROCKET_TEXTURE_FILE));
    textures_.markerTextures[SELECTION_TEXTURE_SLOT] = platform_.LoadTexture(DataPath(SELECTION_TEXTURE_FILE));
}

void TGame::SetUpMatch() {
    match_.reset();
    match_ = TMatch::SetUp(platform_, textures_, DataPath(MAP_FILE));
}

bool TGame::TitleFrame() {
    ClearFrame();
    match_->globe->Draw();
    match_->globe->RotateLon(TITLE_SPIN);
    platform_.DrawHudText(TITLE_TEXT, TITLE_X, TITLE_Y);
    platform_.PresentFrame(PRESENT_PACED);
    const bool started = platform_.KeyHitCount(VK_RETURN) > 0;
    FollowMuteKey();
    if (started) platform_.PlayCue(Cue::MatchStart);
    return started;
}

bool TGame::PlayFrame() {
    TMatch& match = *match_;
    ClearFrame();
    ApplyAlertTint(*match.computerPlayer);
    SoundAlarm(platform_, *match.computerPlayer);
    const MarkerCount beforeDraw(*match.globe);
    match.globe->Draw();
    if (beforeDraw.Fell()) platform_.PlayCue(Cue::RocketStrike);
    HandlePlayInput(platform_, match, wheelBase_);
    const MarkerCount beforeSides(*match.globe);
    if (AdvanceSides(*match.humanPlayer, *match.computerPlayer)) return true;
    if (beforeSides.Rose()) platform_.PlayCue(Cue::ComputerLaunch);
    DrawStatusLines(platform_, match);
    platform_.PresentFrame(PRESENT_PACED);
    const bool givenUp = platform_.KeyHitCount(VK_ESCAPE) > 0;
    FollowMuteKey();
    return givenUp;
}

// The frame is not cleared: the word stands over the last picture of play.
// The alert no longer pulses, so its alarm stops. Any key leaves the screen,
// M too, which also mutes or unmutes as it does everywhere.
void TGame::ResultScreen() {
    const bool humanWon = match_->computerPlayer->population == 0;
    platform_.SetAlarm(0.0f);
    platform_.PlayCue(humanWon ? Cue::MatchWon : Cue::MatchLost);
    platform_.DrawHudText(humanWon ? WINNER_TEXT : LOOSER_TEXT, RESULT_X, RESULT_Y);
    platform_.PresentFrame(PRESENT_PACED);
    if (platform_.WaitForKey() == VK_M) ToggleMute();
}

void TGame::FollowMuteKey() {
    if (platform_.KeyHitCount(VK_M) > 0) ToggleMute();
}

void TGame::ToggleMute() {
    soundMuted_ = !soundMuted_;
    platform_.SetMuted(soundMuted_);
}

}  // namespace orbitraid
