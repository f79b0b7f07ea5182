/*
 * Turns match records into the lines the runner prints. FormatSummary gathers one number per match
 * for each quantity, then reduces each list to a spread and, for rockets, a total as well. The
 * text is built from the arguments alone, and the measured time appears only in FormatSpeed, so a
 * summary can be compared between runs.
 */
#include "RunSummary.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orbitraid::sim {

namespace {

// The field is a plain function pointer, so the lambdas handed in must not capture anything. The
// result holds one value per match, in the order of the records.
std::vector<int> Collect(const std::vector<MatchRecord>& records, int (*field)(const MatchRecord&)) {
    std::vector<int> values;
    values.reserve(records.size());
    for (const MatchRecord& record : records) values.push_back(field(record));
    return values;
}

int Count(const std::vector<MatchRecord>& records, Outcome outcome) {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [outcome](const MatchRecord& r) { return r.outcome == outcome; }));
}

// Summed in long long, since the counts of many matches together may exceed an int.
long long Total(const std::vector<int>& values) {
    long long total = 0;
    for (const int value : values) total += value;
    return total;
}

std::string SpreadText(const Spread& spread) {
    return "min " + std::to_string(spread.min) + ", median " + std::to_string(spread.median) + ", max " +
           std::to_string(spread.max);
}

}  // namespace

// Takes its own copy because it sorts it. Index (n - 1) / 2 always picks a value that occurs: 4,
// 1, 3, 2 sort to 1, 2, 3, 4 and index 1 gives 2, while five values give index 2, the true middle.
Spread SpreadOf(std::vector<int> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return Spread{values.front(), values[(values.size() - 1) / 2], values.back()};
}

std::string FormatSummary(int runSeed, int maxPlayFrames, const std::vector<MatchRecord>& records) {
    const auto lengths = Collect(records, [](const MatchRecord& r) { return r.playFrames; });
    const auto humanRockets = Collect(records, [](const MatchRecord& r) { return r.rocketsFired[SIDE_HUMAN]; });
    const auto computerRockets = Collect(records, [](const MatchRecord& r) { return r.rocketsFired[SIDE_COMPUTER]; });
    const auto humanPeaks = Collect(records, [](const MatchRecord& r) { return r.peakPopulation[SIDE_HUMAN]; });
    const auto computerPeaks = Collect(records, [](const MatchRecord& r) { return r.peakPopulation[SIDE_COMPUTER]; });
    std::ostringstream out;
    out << "matches: " << records.size() << " (seed " << runSeed << ", at most " << maxPlayFrames
        << " play frames each)\n";
    out << "wins: human " << Count(records, Outcome::HumanWon) << ", computer " << Count(records, Outcome::ComputerWon)
        << ", unfinished " << Count(records, Outcome::Unfinished) << "\n";
    out << "match length in play frames: " << SpreadText(SpreadOf(lengths)) << "\n";
    // The total and the spread come from the same list: matches with 2, 9 and 5 rockets print 16
    // (per match min 2, median 5, max 9).
    out << "rockets fired: human " << Total(humanRockets) << " (per match " << SpreadText(SpreadOf(humanRockets))
        << "), computer " << Total(computerRockets) << " (per match " << SpreadText(SpreadOf(computerRockets))
        << ")\n";
    out << "peak population: human " << SpreadText(SpreadOf(humanPeaks)) << "; computer "
        << SpreadText(SpreadOf(computerPeaks)) << "\n";
    return out.str();
}

// The index counts from 0 and the printed match number from 1. Pairs such as rockets are written
// human first, then computer.
std::string FormatMatchLine(int index, const MatchRecord& record) {
    return "match " + std::to_string(index + 1) + ": seed " + std::to_string(record.seed) + ", " +
           OutcomeText(record.outcome) + " after " + std::to_string(record.playFrames) + " play frames, rockets " +
           std::to_string(record.rocketsFired[SIDE_HUMAN]) + "/" + std::to_string(record.rocketsFired[SIDE_COMPUTER]) +
           ", peak population " + std::to_string(record.peakPopulation[SIDE_HUMAN]) + "/" +
           std::to_string(record.peakPopulation[SIDE_COMPUTER]) + "\n";
}

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::HumanWon: return "human won";
        case Outcome::ComputerWon: return "computer won";
        case Outcome::Unfinished: return "unfinished";
    }
    // Reached only by a value that is none of the enumerators. Without a default case, compilers
    // can warn when a new outcome is not handled above.
    return "";
}

std::string FormatSpeed(long long frames, double seconds) {
    // A time of 0 gives a rate of 0 instead of a division by zero. For 3000 frames in 1.5 seconds
    // the line says 2000 frames/s and 1500 ms.
    const double rate = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
    return "speed: " + std::to_string(static_cast<long long>(std::llround(rate))) + " frames/s (" +
           std::to_string(frames) + " frames in " + std::to_string(static_cast<int>(std::lround(seconds * 1000))) +
           " ms)\n";
}

}  // namespace orbitraid::sim
