#pragma once
// The standard streams as the program finds them when it starts. A launcher
// or a session manager may start it with some of them closed, or with
// standard error going to a pipe whose reader has gone.

namespace orbitraid {

// Makes sure descriptors 0, 1 and 2 are open, on the null device where they
// were closed, and that writing to a stream nobody reads fails rather than
// ends the process. Call it first, before anything opens a descriptor: a
// connection to the display that got number 2 would otherwise receive the
// game's error lines.
void SettleStandardStreams();

}  // namespace orbitraid
