/*
 * Turns the command-line words into a SimOptions in one pass from left to right, and holds the
 * usage text. Two tables drive the pass: one maps a flag to the bool it switches on, the other
 * maps an option to a setter for the word that follows it. The first word that cannot be used ends
 * the pass with an exception, so a caller gets a complete set of options or none.
 */
#include "SimOptions.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>

#include "MatchRunner.h"

namespace orbitraid::sim {

namespace {

// The text must be consumed whole: "12x" stops at the x and is refused, as is a number too large
// for int. The lowest value itself is allowed, so "--seed 0" passes while "--matches 0" does not.
int ParseInt(const std::string& option, const std::string& text, int lowest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty()) {
        throw std::invalid_argument(option + " wants a whole number, not \"" + text + "\"");
    }
    if (value < lowest) throw std::invalid_argument(option + " must be at least " + std::to_string(lowest));
    return value;
}

}  // namespace

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    options.maxPlayFrames = DEFAULT_MAX_PLAY_FRAMES;
    const std::map<std::string, bool*> flags{
        {"--help", &options.help}, {"-h", &options.help}, {"--check-memory", &options.checkMemory},
        {"--per-match", &options.perMatch}};
    // The setters hold references to the local options, so this table must not outlive the call.
    const std::map<std::string, std::function<void(const std::string&, const std::string&)>> valued{
        {"--matches", [&](const auto& o, const auto& v) { options.matches = ParseInt(o, v, 1); }},
        {"--seed", [&](const auto& o, const auto& v) { options.seed = ParseInt(o, v, 0); }},
        {"--match-seed", [&](const auto& o, const auto& v) { options.matchSeed = ParseInt(o, v, 0); }},
        {"--max-frames", [&](const auto& o, const auto& v) { options.maxPlayFrames = ParseInt(o, v, 1); }},
        {"--data", [&](const auto&, const auto& v) { options.dataFolder = v; }},
        {"--chart", [&](const auto&, const auto& v) { options.chartFile = v; }},
        {"--write-golden", [&](const auto&, const auto& v) { options.goldenDir = v; }},
    };
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& option = args[n];
        if (const auto flag = flags.find(option); flag != flags.end()) {
            *flag->second = true;
        } else if (const auto setter = valued.find(option); setter != valued.end()) {
            if (n + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
            // Moving n on keeps the loop from reading the value as an option: "--seed -5" fails as
            // below 0, not as an unknown argument.
            setter->second(option, args[++n]);
        } else {
            throw std::invalid_argument("unknown argument " + option);
        }
    }
    return options;
}

// The defaults are written out as text here and must be changed together with the values they
// describe.
std::string SimUsage() {
    return "usage: orbitraid-sim [--matches N] [--seed S | --match-seed M] [--max-frames F] [--data FOLDER]\n"
           "                     [--chart FILE.png] [--check-memory] [--per-match]\n"
           "       orbitraid-sim --write-golden DIR [--data FOLDER]\n"
           "Plays N whole matches (default 1) without a window, the human's side\n"
           "played by a bot through the human's controls, and prints a summary.\n"
           "  --seed S          seed of the run (default 1); the same seed gives the same matches\n"
           "  --match-seed M    play the match with its own seed M, as --per-match shows it\n"
           "  --max-frames F    play frames after which a match is given up (default 200000)\n"
           "  --data FOLDER     folder whose map file \"map\" is played on (default: this program's)\n"
           "  --chart FILE.png  chart of both sides' population and capital in the first match\n"
           "  --check-memory    fail when the heap grows from match to match\n"
           "  --per-match       also print one line per match, with its own seed\n"
           "  --write-golden DIR  write the golden matches' per-frame checksums into DIR\n";
}

}  // namespace orbitraid::sim
