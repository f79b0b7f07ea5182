#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/InputState.h"
#include "platform/core/PolledInputPlatform.h"
#include "platform/core/Random.h"

namespace orbitraid {

// A platform without a window: a fake clock that advances one frame's worth
// per PresentFrame, input fed by the caller (directly or from a schedule of
// actions keyed by frame), a seeded generator, and a record of the text lines
// drawn and of the sound asked for. Used by the unit tests and by the
// headless match runner.
class ScriptedPlatform : public PolledInputPlatform {
public:
    using Action = std::function<void(ScriptedPlatform&)>;

    struct TextLine {
        std::string text;
        int x = 0;
        int y = 0;
        int frame = 0;  // the number of frames presented before it was drawn
    };
    // A cue raised, a level the alarm was set to, or a change of muting,
    // with the number of frames presented before it.
    struct CueRaised {
        Cue cue;
        int frame = 0;
    };
    struct AlarmSet {
        float level = 0;
        int frame = 0;
    };
    struct MutingSet {
        bool muted = false;
        int frame = 0;
    };

    explicit ScriptedPlatform(int seed = 1);

    // Platform
    void OpenWindow(int width, int height, int depth, int rate, int flags) override;
    void PresentFrame(int syncMode) override;
    int WaitForKey() override;
    int ClockMs() override;
    void SeedRandom(int seed) override;
    int RandomInt(int a, int b) override;
    TextureName LoadTexture(const std::string& path) override;
    void DrawHudText(const std::string& text, int x, int y) override;
    void PlayCue(Cue cue) override;
    void SetAlarm(float level) override;
    void SetMuted(bool muted) override;

    // Feeding input.
    InputState& Input() { return input_; }
    void PressKey(int code);       // down and up: one hit
    void Click(int button);        // down and up: one hit
    void MovePointer(int x, int y);

    // Runs the action once `frame` frames have been presented (0: at the
    // first platform call). Actions for the same frame run in the order given.
    void At(int frame, Action action);
    // Runs the action when WaitForKey next waits; the wait ends with the
    // lowest key hit the actions produced. Keys fed before the wait are
    // forgotten, but a key from an action already due when it begins (a
    // message still waiting) ends it at once. Without queued actions, or when
    // they produce no key, the wait ends as if the window were closed.
    void OnWait(Action action);

    int FramesPresented() const { return framesPresented_; }
    bool WindowOpen() const { return windowOpen_; }
    Random& Generator() { return random_; }
    const std::vector<TextLine>& TextLines() const { return textLines_; }
    std::vector<TextLine> TextLinesOfFrame(int frame) const;
    const std::vector<CueRaised>& Cues() const { return cues_; }
    const std::vector<AlarmSet>& Alarms() const { return alarms_; }
    const std::vector<MutingSet>& Mutings() const { return mutings_; }
    // Long headless runs drop the records of text and sound now and then so
    // they do not grow.
    void ClearRecords();
    // LoadTexture of this path throws AssetError with the given reason.
    void FailTexture(const std::string& path, const std::string& reason);

private:
    // The scheduled actions that are due are the messages waiting.
    void ProcessWaitingMessages() override { RunDueActions(); }
    void RunDueActions();

    Random random_;
    std::multimap<int, Action> schedule_;
    std::vector<Action> waitActions_;
    std::vector<TextLine> textLines_;
    std::vector<CueRaised> cues_;
    std::vector<AlarmSet> alarms_;
    std::vector<MutingSet> mutings_;
    TextureName lastTexture_ = 0;  // names are handed out 1, 2, 3, ...
    std::map<std::string, std::string> textureFailures_;
    int clockMs_ = 1000;
    int frameRate_ = 0;  // as the window was opened with
    int framesPresented_ = 0;
    bool windowOpen_ = false;
};

}  // namespace orbitraid
