#pragma once
// Fitting a message into a box that must stay within a small screen: a
// message box is as wide as its longest line and as tall as all its lines.

#include <string>

namespace orbitraid {

struct BoxTextLimits {
    int columns;  // characters on a line
    int lines;    // lines in all
};

// `text` with every line (up to a '\n') longer than the limit wrapped: after
// a '/' or at a space where there is one, else in the middle of a word, never
// inside a UTF-8 character. If the wrapped text still has too many lines, the
// middle of its longest paragraph is replaced by one line "..." (its first
// and last lines stay), then of the next longest, for as long as that helps.
// Short paragraphs, such as a file's name and a reason, are left whole.
std::string FitTextToBox(const std::string& text, BoxTextLimits limits);

// `text` with each UTF-8 character beyond ASCII replaced by one '?': what a
// box that can draw only ASCII shows whole, every line to its end.
std::string AsciiForBox(const std::string& text);

}  // namespace orbitraid
