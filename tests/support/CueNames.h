/*
 * Maps each Cue to the spelling of its enumerator and feeds that to gtest, whose printer finds
 * PrintTo by argument-dependent lookup, so PrintTo must stay in the namespace that declares Cue.
 */
#pragma once
// The cues by name, for test expectations and failure messages.

#include <ostream>
#include <string>

#include "platform/Platform.h"

namespace orbitraid {

inline std::string CueName(Cue cue) {
    switch (cue) {
        case Cue::MatchStart:
            return "MatchStart";
        case Cue::WellBuilt:
            return "WellBuilt";
        case Cue::SiloBuilt:
            return "SiloBuilt";
        case Cue::OilFound:
            return "OilFound";
        case Cue::NoOil:
            return "NoOil";
        case Cue::HumanLaunch:
            return "HumanLaunch";
        case Cue::ComputerLaunch:
            return "ComputerLaunch";
        case Cue::RocketStrike:
            return "RocketStrike";
        case Cue::MatchWon:
            return "MatchWon";
        case Cue::MatchLost:
            return "MatchLost";
    }
    // Reached only by a value that matches no case above: 99 cast to Cue gives "cue 99".
    return "cue " + std::to_string(static_cast<int>(cue));
}

// gtest prints cues by name.
inline void PrintTo(Cue cue, std::ostream* out) { *out << CueName(cue); }

}  // namespace orbitraid
