#include "platform/audio/CueSounds.h"

namespace orbitraid {

namespace {

// Notes of the tunes, in Hz.
constexpr double G3 = 196.00;
constexpr double C4 = 261.63;
constexpr double EB4 = 311.13;
constexpr double G4 = 392.00;
constexpr double C5 = 523.25;
constexpr double E5 = 659.25;
constexpr double G5 = 783.99;
constexpr double C6 = 1046.50;

// Tones are written start, length, wave, from, to, level, attack, fall.
using W = Wave;

// Two quick notes going up: the match is on.
CueRecipe MatchStart() {
    return {{{0.00, 0.10, W::Triangle, G4, G4, 1.0, 0.005, 1.5},
             {0.09, 0.22, W::Triangle, C5, C5, 1.0, 0.005, 2.0},
             {0.09, 0.22, W::Sine, C6, C6, 0.3, 0.005, 3.0}},
            0.45};
}

// A dull knock, then the oil gurgling down the pipe twice.
CueRecipe WellBuilt() {
    return {{{0.00, 0.06, W::Noise, 1800, 400, 0.8, 0.002, 2.0},
             {0.02, 0.12, W::Sine, 240, 120, 1.0, 0.004, 1.5},
             {0.13, 0.11, W::Sine, 200, 130, 0.8, 0.004, 1.5}},
            0.5};
}

// Two heavy metal clanks that ring on: a silo's hatch falls shut.
CueRecipe SiloBuilt() {
    return {{{0.00, 0.05, W::Noise, 5000, 1500, 0.7, 0.001, 2.0},
             {0.00, 0.30, W::Buzz, 110, 100, 0.6, 0.002, 3.0},
             {0.00, 0.40, W::Sine, 660, 655, 0.35, 0.002, 3.0},
             {0.16, 0.05, W::Noise, 4000, 1200, 0.6, 0.001, 2.0},
             {0.16, 0.36, W::Buzz, 82, 75, 0.6, 0.002, 3.0},
             {0.16, 0.36, W::Sine, 990, 985, 0.25, 0.002, 3.5}},
            0.5};
}

// A bright chime climbing a major chord.
CueRecipe OilFound() {
    return {{{0.00, 0.12, W::Sine, C5, C5, 1.0, 0.003, 2.0},
             {0.07, 0.12, W::Sine, E5, E5, 1.0, 0.003, 2.0},
             {0.14, 0.12, W::Sine, G5, G5, 1.0, 0.003, 2.0},
             {0.21, 0.35, W::Sine, C6, C6, 1.0, 0.003, 2.5},
             {0.21, 0.35, W::Triangle, C5, C5, 0.4, 0.003, 2.5}},
            0.45};
}

// Two low notes sagging downwards: nothing there.
CueRecipe NoOil() {
    return {{{0.00, 0.16, W::Buzz, 300, 270, 0.8, 0.006, 1.2}, {0.17, 0.26, W::Buzz, 240, 180, 0.8, 0.006, 1.5}},
            0.4};
}

// A rushing whoosh that climbs: the player's rocket lifts off.
CueRecipe HumanLaunch() {
    return {{{0.00, 0.80, W::Noise, 300, 5000, 1.0, 0.12, 1.5}, {0.00, 0.70, W::Triangle, 180, 720, 0.35, 0.10, 1.5}},
            0.5};
}

// A low, rough roar that climbs in a grinding interval: the enemy's rocket.
// Buzzier and darker than the player's, so the two are never confused.
CueRecipe ComputerLaunch() {
    return {{{0.00, 0.85, W::Buzz, 90, 240, 0.7, 0.08, 1.2},
             {0.00, 0.85, W::Buzz, 127, 339, 0.5, 0.08, 1.2},
             {0.00, 0.85, W::Noise, 250, 1500, 0.8, 0.10, 1.5}},
            0.5};
}

// An explosion: a crack, a rumble of noise sinking away and a deep thump.
CueRecipe RocketStrike() {
    return {{{0.00, 1.10, W::Noise, 3000, 120, 1.0, 0.003, 2.5}, {0.00, 0.55, W::Sine, 90, 35, 0.9, 0.004, 2.0}},
            0.55};
}

// A little fanfare up the major chord, ending on a held high note.
CueRecipe MatchWon() {
    return {{{0.00, 0.14, W::Triangle, C5, C5, 1.0, 0.005, 1.0},
             {0.13, 0.14, W::Triangle, E5, E5, 1.0, 0.005, 1.0},
             {0.26, 0.14, W::Triangle, G5, G5, 1.0, 0.005, 1.0},
             {0.39, 0.60, W::Triangle, C6, C6, 1.0, 0.005, 0.7},
             {0.39, 0.60, W::Sine, G5, G5, 0.5, 0.005, 0.7},
             {0.39, 0.60, W::Sine, C5, C5, 0.4, 0.005, 0.7}},
            0.45};
}

// Down a minor chord into a low note that sags: the match is lost.
CueRecipe MatchLost() {
    return {{{0.00, 0.20, W::Buzz, G4, G4, 1.0, 0.006, 1.0},
             {0.19, 0.20, W::Buzz, EB4, EB4, 1.0, 0.006, 1.0},
             {0.38, 0.70, W::Buzz, C4, G3, 1.0, 0.006, 0.8},
             {0.38, 0.70, W::Sine, C4 / 2, G3 / 2, 0.5, 0.006, 0.8}},
            0.45};
}

}  // namespace

const std::array<CueRecipe, CUE_COUNT>& CueRecipes() {
    static const std::array<CueRecipe, CUE_COUNT> recipes = [] {
        std::array<CueRecipe, CUE_COUNT> all;
        all[CueIndex(Cue::MatchStart)] = MatchStart();
        all[CueIndex(Cue::WellBuilt)] = WellBuilt();
        all[CueIndex(Cue::SiloBuilt)] = SiloBuilt();
        all[CueIndex(Cue::OilFound)] = OilFound();
        all[CueIndex(Cue::NoOil)] = NoOil();
        all[CueIndex(Cue::HumanLaunch)] = HumanLaunch();
        all[CueIndex(Cue::ComputerLaunch)] = ComputerLaunch();
        all[CueIndex(Cue::RocketStrike)] = RocketStrike();
        all[CueIndex(Cue::MatchWon)] = MatchWon();
        all[CueIndex(Cue::MatchLost)] = MatchLost();
        return all;
    }();
    return recipes;
}

CueBank SynthesiseCues() {
    CueBank bank;
    const auto& recipes = CueRecipes();
    for (std::size_t i = 0; i < bank.size(); ++i) bank[i] = RenderTones(recipes[i].tones, recipes[i].peak);
    return bank;
}

}  // namespace orbitraid
