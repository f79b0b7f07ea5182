#pragma once
// What a run of many matches came to, as the runner prints it.

#include <string>
#include <vector>

#include "MatchRunner.h"

namespace orbitraid::sim {

struct Spread {
    int min = 0;
    int median = 0;  // the lower middle value of an even count
    int max = 0;
};

// min, median and max of the values; all 0 for none.
Spread SpreadOf(std::vector<int> values);

// The summary of a run: wins per side, match lengths in play frames, rockets
// fired and peak populations per side. The same records give the same text.
std::string FormatSummary(int runSeed, int maxPlayFrames, const std::vector<MatchRecord>& records);

// "human won", "computer won", "unfinished".
const char* OutcomeText(Outcome outcome);

// "match 3: seed 12345, human won after 15000 play frames, rockets 12/8"
std::string FormatMatchLine(int index, const MatchRecord& record);

// "N frames/s" for the frames played in that many seconds.
std::string FormatSpeed(long long frames, double seconds);

}  // namespace orbitraid::sim
