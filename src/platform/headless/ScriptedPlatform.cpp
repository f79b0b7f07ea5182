/*
 * Runs on a count of presented frames instead of real time: that count sets the clock, decides
 * which scheduled actions are due and stamps each record of text and sound. OpenWindow must come
 * before PresentFrame, which throws without it and divides by its rate. Actions feed input_ when
 * PresentFrame, WaitForKey or an input query calls RunDueActions.
 */
#include "platform/headless/ScriptedPlatform.h"

#include <stdexcept>

namespace orbitraid {

namespace {
constexpr int MS_PER_SECOND = 1000;
}  // namespace

ScriptedPlatform::ScriptedPlatform(int seed) : random_(seed) {}

void ScriptedPlatform::RunDueActions() {
    // An action may schedule further actions; take them one at a time.
    while (!schedule_.empty() && schedule_.begin()->first <= framesPresented_) {
        // The entry leaves the schedule before it runs: an action that queries input re-enters
        // RunDueActions and would otherwise start itself again. One that keeps scheduling itself
        // for a frame already reached would never let the loop end.
        Action action = std::move(schedule_.begin()->second);
        schedule_.erase(schedule_.begin());
        action(*this);
    }
}

void ScriptedPlatform::OpenWindow(int width, int height, int, int rate, int) {
    if (rate <= 0) throw std::invalid_argument("the frame rate must be at least one frame a second");
    windowOpen_ = true;
    frameRate_ = rate;
    input_ = InputState{};
    // The pointer starts in the middle of the window, as the real one is put.
    input_.PointerMoved(width / 2, height / 2);
}

void ScriptedPlatform::PresentFrame(int) {
    if (!windowOpen_) throw std::logic_error("PresentFrame: the window is not open");
    // Counted before RunDueActions, so an action for frame 1 runs within the first call. The clock
    // comes from the total, so rounding does not add up: at 60 a second it reads 1016, 1033, 1050
    // after frames 1 to 3.
    ++framesPresented_;
    // The cadence of the real schedule: 16 or 17 ms a frame at 60 a second.
    clockMs_ = 1000 + static_cast<int>(static_cast<long long>(framesPresented_) * MS_PER_SECOND / frameRate_);
    RunDueActions();
}

int ScriptedPlatform::WaitForKey() {
    input_.ClearKeys();
    // Actions already due are the messages waiting when the wait begins.
    RunDueActions();
    if (const int code = input_.TakeLowestKeyHit(); code != 0) return code;
    while (!waitActions_.empty()) {
        Action action = std::move(waitActions_.front());
        waitActions_.erase(waitActions_.begin());
        action(*this);
        // Actions still queued when a key ends the wait are kept for the next one.
        if (const int code = input_.TakeLowestKeyHit(); code != 0) return code;
    }
    throw WindowClosed{};
}

int ScriptedPlatform::ClockMs() { return clockMs_; }

void ScriptedPlatform::SeedRandom(int seed) { random_.Seed(seed); }

int ScriptedPlatform::RandomInt(int a, int b) { return random_.Int(a, b); }

TextureName ScriptedPlatform::LoadTexture(const std::string& path) {
    if (auto failure = textureFailures_.find(path); failure != textureFailures_.end()) {
        throw AssetError(path, failure->second);
    }
    // Incremented first, so 0 is not handed out; loading a path twice gives two names.
    return ++lastTexture_;
}

void ScriptedPlatform::DrawHudText(const std::string& text, int x, int y) {
    textLines_.push_back(TextLine{text, x, y, framesPresented_});
}

void ScriptedPlatform::PlayCue(Cue cue) { cues_.push_back(CueRaised{cue, framesPresented_}); }

void ScriptedPlatform::SetAlarm(float level) { alarms_.push_back(AlarmSet{level, framesPresented_}); }

void ScriptedPlatform::SetMuted(bool muted) { mutings_.push_back(MutingSet{muted, framesPresented_}); }

void ScriptedPlatform::ClearRecords() {
    textLines_.clear();
    cues_.clear();
    alarms_.clear();
    mutings_.clear();
}

void ScriptedPlatform::PressKey(int code) {
    input_.KeyDown(code, false);
    input_.KeyUp(code);
}

void ScriptedPlatform::Click(int button) {
    input_.ButtonDown(button);
    input_.ButtonUp(button);
}

void ScriptedPlatform::MovePointer(int x, int y) { input_.PointerMoved(x, y); }

// A multimap inserts an equal key after those already there, which keeps one frame's actions in
// order.
void ScriptedPlatform::At(int frame, Action action) { schedule_.emplace(frame, std::move(action)); }

void ScriptedPlatform::OnWait(Action action) { waitActions_.push_back(std::move(action)); }

std::vector<ScriptedPlatform::TextLine> ScriptedPlatform::TextLinesOfFrame(int frame) const {
    std::vector<TextLine> lines;
    for (const TextLine& line : textLines_) {
        if (line.frame == frame) lines.push_back(line);
    }
    return lines;
}

void ScriptedPlatform::FailTexture(const std::string& path, const std::string& reason) {
    textureFailures_[path] = reason;
}

}  // namespace orbitraid
