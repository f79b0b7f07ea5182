#include "SimOptions.h"

#include <charconv>
#include <stdexcept>

#include "MatchRunner.h"

namespace orbitraid::sim {

namespace {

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
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& option = args[n];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--check-memory") {
            options.checkMemory = true;
            continue;
        }
        if (n + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
        const std::string& value = args[++n];
        if (option == "--matches") {
            options.matches = ParseInt(option, value, 1);
        } else if (option == "--seed") {
            options.seed = ParseInt(option, value, 0);
        } else if (option == "--max-frames") {
            options.maxPlayFrames = ParseInt(option, value, 1);
        } else if (option == "--map") {
            options.mapFile = value;
        } else if (option == "--chart") {
            options.chartFile = value;
        } else if (option == "--write-golden") {
            options.goldenDir = value;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

std::string SimUsage() {
    return "usage: orbitraid-sim [--matches N] [--seed S] [--max-frames F] [--map FILE]\n"
           "                     [--chart FILE.png] [--check-memory]\n"
           "       orbitraid-sim --write-golden DIR [--map FILE]\n"
           "Plays N whole matches (default 1) without a window, the human's side\n"
           "played by a bot through the human's controls, and prints a summary.\n"
           "  --seed S          seed of the run (default 1); the same seed gives the same matches\n"
           "  --max-frames F    play frames after which a match is given up (default 200000)\n"
           "  --map FILE        map file to play on (default: \"map\" beside this program)\n"
           "  --chart FILE.png  chart of both sides' population and capital in the first match\n"
           "  --check-memory    fail when the heap grows from match to match\n"
           "  --write-golden DIR  write the golden matches' per-frame checksums into DIR\n";
}

}  // namespace orbitraid::sim
