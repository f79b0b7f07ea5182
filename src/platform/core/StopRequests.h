#pragma once
// Stop requests at a moment when the program cannot look for them: SIGINT
// (Ctrl+C in a terminal) and SIGTERM (a plain kill, the session ending).
// While the game runs, the window system turns them into a close request
// that the game's own loop sees; a modal message box runs a loop of its own,
// which would leave them unanswered and an unattended run waiting for ever.

namespace orbitraid {

// From now on, SIGINT or SIGTERM ends the process at once with `status`,
// together with any child process it has started from here on (a message
// box may be shown by one). Nothing is cleaned up: call it only when the
// program has nothing left to save. A signal that is ignored now (a job
// started in the background by a script ignores SIGINT) stays ignored.
void EndProcessOnStopRequest(int status);

}  // namespace orbitraid
