#!/usr/bin/env bash
# Switching to another program and back while an arrow is held: the game
# lets go of the key when it loses the focus, and the key stays up when the
# game gets the focus back until it is pressed again. Then the close box in
# play.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" focus
start_game
wait_until title 10 text_is "$BAND_TITLE" "ORBITRAID - Push Return to start"
press Return
wait_until play-starts 10 text_is "$BAND_CAPITAL" "Capital: 4000$"

# Where the gold land stands now, or "gone" when it is out of sight, so that
# a globe turned too far cannot pass for a globe standing still.
home_x() {
    local n x y
    read -r n x y < <(centroid human)
    if ((n >= 400)); then echo "$x"; else echo gone; fi
}

# Well left of the middle, so that it stays in sight while it is turned
# right: the game hears of a switch only some frames after it.
face human
hold Left 0.4
take home-left
start_x=$(home_x)
[[ $start_x != gone ]] || fail "the gold land went out of sight to the left (in $SHOT)"
xdotool keydown Right
sleep 0.1 # holding it for a moment

# Another program takes the focus; the root window stands for it. X gives
# the root window's keys to the window under the pointer, so the pointer
# leaves the game's window first, as it would for another program's window.
xdotool mousemove 600 450
xdotool windowfocus --sync "$(root_window)"
# The game may draw a frame or two before it hears of the switch.
PREVIOUS_X=none
stopped() {
    HOME_X=$(home_x)
    SEEN="gold land at x $HOME_X, before at $PREVIOUS_X"
    [[ $HOME_X == "$PREVIOUS_X" ]] || {
        PREVIOUS_X=$HOME_X
        return 1
    }
}
wait_until focus-away 5 stopped
away_x=$HOME_X
[[ $away_x != gone ]] || fail "the gold land went out of sight before the game let go of the arrow (in $SHOT)"
((away_x >= start_x + 5)) || fail "the held arrow did not turn the globe: gold land at x $start_x, then $away_x"
sleep 1 # watching for a while, past the keyboard's auto-repeat delay
take focus-away-later
later_x=$(home_x)
[[ $later_x == "$away_x" ]] || fail "the globe went on turning with the focus elsewhere: gold land at x $away_x, then $later_x"
pass "losing the focus lets go of the held arrow: the globe stops"

xdotool windowfocus --sync "$GAME_WINDOW"
sleep 1 # the key is still down: the globe must not move
take focus-back-key-still-down
back_x=$(home_x)
xdotool keyup Right
[[ $back_x == "$away_x" ]] ||
    fail "back in the game with the arrow still held, the globe turns again: gold land at x $away_x, then $back_x"
pass "back in the game, the arrow held across the switch counts as up"

hold Right 0.1
take pressed-again
again_x=$(home_x)
[[ $again_x != gone ]] && ((again_x >= back_x + 5)) || fail "a new press of Right after the switch does not turn the globe ($back_x -> $again_x)"
pass "pressed again, the arrow turns the globe again"

close_game "in play"
