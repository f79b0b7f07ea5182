#pragma once
// The locale an error box draws its text in. SDL's X11 message box sets the
// locale the environment names and has Xlib convert its UTF-8 text to that
// locale's characters; outside a UTF-8 locale (LANG=C, a locale that is not
// installed) Xlib stops at the first character it cannot convert, and the
// rest of that line, say most of the folder's name, is not shown.

#include <string>

namespace orbitraid {

// Readies the environment for a box showing `text` and returns the text to
// give it: the same text where the environment's locale is UTF-8 or a UTF-8
// locale can be had for the box (the environment then names it; the box is
// the program's last act), else the text in plain ASCII.
std::string PrepareBoxText(const std::string& text);

}  // namespace orbitraid
