#pragma once
// What the helper programs share in reading their command lines. A wrong
// command line throws Usage, saying what is wrong; the program prints it and
// ends with status 2.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "Palette.h"
#include "PlayScreen.h"

namespace orbitraid::e2e {

struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole number, all of the text.
int NumberArg(const std::string& text);
// A pixel class by its name ("human", "well", ...).
PixelClass ClassArg(const std::string& name);
// A text line by its name ("title", "status", ...).
Line LineArg(const std::string& name);

// The words of a command line from the `first`, taken one after another.
class CommandLine {
public:
    CommandLine(int argc, char** argv, int first);

    bool Done() const { return next_ >= words_.size(); }
    std::string Word();
    int Number() { return NumberArg(Word()); }
    PixelClass Class() { return ClassArg(Word()); }
    Line TextLine() { return LineArg(Word()); }
    // Fails when words are left over.
    void ExpectEnd() const;

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

}  // namespace orbitraid::e2e
