/*
 * Turns command-line words into numbers, pixel classes and text lines, throwing Usage for a word
 * that is missing, unreadable or left over.
 */
#include "CommandLine.h"

#include <algorithm>
#include <optional>

#include "WholeNumber.h"

namespace orbitraid::e2e {

int NumberArg(const std::string& text) {
    const std::optional<int> value = WholeNumber(text);
    if (!value) throw Usage("not a number: " + text);
    return *value;
}

PixelClass ClassArg(const std::string& name) {
    const auto found = PixelClassNamed(name);
    if (!found) throw Usage("no pixel class " + name);
    return *found;
}

Line LineArg(const std::string& name) {
    const auto found = LineNamed(name);
    if (!found) throw Usage("no text line " + name);
    return *found;
}

// The min keeps the range valid when first lies beyond argc: with argc 4 and first 5, both ends
// are argv + 4 and no words remain.
CommandLine::CommandLine(int argc, char** argv, int first) : words_(argv + std::min(first, argc), argv + argc) {}

std::string CommandLine::Word() {
    if (Done()) throw Usage("an argument is missing");
    return words_[next_++];
}

void CommandLine::ExpectEnd() const {
    if (!Done()) throw Usage("too many arguments");
}

}  // namespace orbitraid::e2e
