#include "shell/TGame.h"

#include <GL/gl.h>

#include <string>

#include "platform/KeyCodes.h"
#include "shell/PlayControls.h"

namespace orbitraid {

namespace {

constexpr int WINDOW_WIDTH = 320;
constexpr int WINDOW_HEIGHT = 240;
constexpr int WINDOW_DEPTH = 0;          // a window, not full screen
constexpr int FRAME_RATE = 60;
constexpr int WINDOW_DOUBLE_BUFFER = 2;  // a back buffer and nothing else
constexpr int PRESENT_PACED = -1;        // PresentFrame keeps the 60 fps schedule

constexpr int RESULT_X = 120;
constexpr int RESULT_Y = 110;
constexpr int ROCKET_TEXTURE_SLOT = 1;

void ClearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

}  // namespace

TGame::TGame(Platform& platform) : platform_(platform) {}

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
    platform_.SeedRandom(platform_.ClockMs());
    platform_.OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_DEPTH, FRAME_RATE, WINDOW_DOUBLE_BUFFER);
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

void TGame::LoadTextures() {
    textures_ = GameTextures{};
    for (std::size_t code = 0; code < textures_.terrainTextures.size(); ++code) {
        textures_.terrainTextures[code] = platform_.LoadTexture("t" + std::to_string(code + 1) + ".png");
    }
    textures_.markerTextures[ROCKET_TEXTURE_SLOT] = platform_.LoadTexture("s1.png");
    textures_.markerTextures[SELECTION_TEXTURE_SLOT] = platform_.LoadTexture("s3.png");
}

void TGame::SetUpMatch() {
    match_.reset();
    match_ = TMatch::SetUp(platform_, textures_);
}

bool TGame::TitleFrame() {
    ClearFrame();
    match_->globe->Draw();
    match_->globe->RotateLon(TITLE_SPIN);
    platform_.DrawHudText(TITLE_TEXT, TITLE_X, TITLE_Y);
    platform_.PresentFrame(PRESENT_PACED);
    return platform_.KeyHitCount(VK_RETURN) > 0;
}

bool TGame::PlayFrame() {
    TMatch& match = *match_;
    ClearFrame();
    ApplyAlertTint(*match.computerPlayer);
    match.globe->Draw();
    HandlePlayInput(platform_, match, wheelBase_);
    match.humanPlayer->Tick();
    match.computerPlayer->Tick();
    if (match.OneSideCollapsed()) return true;
    match.computerPlayer->PlanStep(*match.humanPlayer);
    DrawStatusLines(platform_, match);
    platform_.PresentFrame(PRESENT_PACED);
    return platform_.KeyHitCount(VK_ESCAPE) > 0;
}

// The frame is not cleared: the word stands over the last picture of play.
void TGame::ResultScreen() {
    const bool humanWon = match_->computerPlayer->population == 0;
    platform_.DrawHudText(humanWon ? "Winner" : "Looser", RESULT_X, RESULT_Y);
    platform_.PresentFrame(PRESENT_PACED);
    platform_.WaitForKey();
}

}  // namespace orbitraid
