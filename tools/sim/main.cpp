// orbitraid-sim: plays whole matches of the real game without a window and
// prints what happened. See SimUsage() for the options.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Chart.h"
#include "Golden.h"
#include "MatchRunner.h"
#include "MemoryUse.h"
#include "RunSummary.h"
#include "SimOptions.h"
#include "globe/MapFile.h"
#include "platform/DataFile.h"
#include "platform/image/PngEncoder.h"

namespace {

using namespace orbitraid::sim;

// Tells a command line that could not be parsed from a run that failed, by an exception or by the
// heap check.
constexpr int EXIT_BAD_USAGE = 2;
constexpr int EXIT_FAILED = 1;
constexpr const char* PROGRAM = "orbitraid-sim: ";
// The heap may settle for a few matches; after that a run of matches must
// not keep more than this, far less than one leaked globe per match.
constexpr int MEMORY_WARM_UP_MATCHES = 5;
constexpr std::size_t MEMORY_ALLOWED_GROWTH = 256 * 1024;
constexpr int PROGRESS_WIDTH = 40;

// Redraws one line on stderr, so the summary on stdout can be redirected without it. When stderr
// is not a terminal it draws nothing.
class ProgressBar {
public:
    ProgressBar(int total) : total_(total), shown_(isatty(STDERR_FILENO) != 0) {}
    void Show(int done) const {
        if (!shown_) return;
        // Rounds down, so the bar is full only at the last match: 1 of 3 gives 40 * 1 / 3 = 13
        // marks and 27 dots. The total is at least 1, as the option parser sees to that.
        const int filled = PROGRESS_WIDTH * done / total_;
        std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(PROGRESS_WIDTH - filled), '.') << "] " << done << "/"
                  << total_ << " matches" << (done == total_ ? "\n" : "") << std::flush;
    }

private:
    int total_;
    bool shown_;
};

std::string ChartCaption(const MatchRecord& record) {
    return "first match, seed " + std::to_string(record.seed) + ": " + OutcomeText(record.outcome);
}

int RunMatches(const SimOptions& options, const std::filesystem::path& dataFolder) {
    MatchRunner runner(dataFolder);
    MemoryGrowth memory(MEMORY_WARM_UP_MATCHES, MEMORY_ALLOWED_GROWTH);
    std::vector<MatchRecord> records;
    records.reserve(static_cast<std::size_t>(options.matches));  // so the heap check sees only the game
    const ProgressBar progress(options.matches);
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int match = 0; match < options.matches; ++match) {
        // Must be set before the match is played; only the first match is charted, so the later
        // ones need no samples.
        runner.KeepSamples(match == 0 && options.chartFile.has_value());
        // A given match seed counts up from match to match, so "--match-seed 7 --matches 3" plays
        // 7, 8 and 9. Otherwise each seed is derived from the run's seed and the match's index.
        const int seed = options.matchSeed ? *options.matchSeed + match : MatchSeed(options.seed, match);
        records.push_back(runner.PlayMatch(seed, options.maxPlayFrames));
        frames += records.back().titleFrames + records.back().playFrames;
        if (match == 0 && options.chartFile) {
            orbitraid::EncodePngFile(DrawChart(runner.Samples(), ChartCaption(records[0])), *options.chartFile);
        }
        memory.Record(HeapInUse());
        progress.Show(match + 1);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Printed after the loop, so these lines do not break into the progress bar.
    if (options.perMatch) {
        for (std::size_t n = 0; n < records.size(); ++n) std::cout << FormatMatchLine(static_cast<int>(n), records[n]);
    }
    std::cout << FormatSummary(options.seed, options.maxPlayFrames, records) << FormatSpeed(frames, elapsed.count());
    // Growth is recorded on every run, but it is reported and can change the exit code only with
    // --check-memory.
    if (!options.checkMemory) return EXIT_SUCCESS;
    std::cout << memory.Report();
    if (memory.WithinLimit()) return EXIT_SUCCESS;
    std::cerr << PROGRAM << "the heap grew from match to match\n";
    return EXIT_FAILED;
}

// Without --data, the game's own data, which the build lays beside the runner.
std::filesystem::path DataFolder(const SimOptions& options, const char* argv0) {
    if (options.dataFolder) return *options.dataFolder;
    std::error_code error;
    // The error_code overload does not throw; if the link cannot be read, the path the program was
    // started with serves instead.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) executable = std::filesystem::absolute(argv0);
    return executable.parent_path();
}

int Run(const SimOptions& options, const char* argv0) {
    const std::filesystem::path dataFolder = DataFolder(options, argv0);
    // A map the game cannot use is reported now rather than at the first set-up.
    orbitraid::ReadMapFile(orbitraid::Utf8Path(dataFolder / orbitraid::MAP_FILE));
    // Writing golden files replaces the normal run: the match count, seeds and chart options have
    // no effect then.
    if (!options.goldenDir) return RunMatches(options, dataFolder);
    WriteGoldenFiles(*options.goldenDir, dataFolder);
    std::cout << "golden matches written to " << *options.goldenDir << "\n";
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    try {
        options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << PROGRAM << error.what() << "\n" << SimUsage();
        return EXIT_BAD_USAGE;
    }
    // Looked at only after the whole command line has parsed, so --help next to an unknown
    // argument still ends as bad usage.
    if (options.help) {
        std::cout << SimUsage();
        return EXIT_SUCCESS;
    }
    // A map error has its own handler, placed first, so the message can name the file and the
    // reason.
    try {
        return Run(options, argv[0]);
    } catch (const orbitraid::AssetError& error) {
        std::cerr << PROGRAM << "cannot use the map file " << error.file() << ": " << error.reason() << "\n";
    } catch (const std::exception& error) {
        std::cerr << PROGRAM << error.what() << "\n";
    }
    // Reached only from the two handlers above, after they have printed their message.
    return EXIT_FAILED;
}
