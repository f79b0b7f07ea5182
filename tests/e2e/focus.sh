#!/usr/bin/env bash
# Switching to another program and back while an arrow is held: the game
# lets go of the key when it loses the focus, and the key stays up when the
# game gets the focus back until it is pressed again. Then the close box in
# play.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" "$2" focus
start_game 1
wait_for title 10 text title "$TITLE_TEXT" >/dev/null
press Return
wait_for play-starts 10 text capital 'Capital: 4000$' >/dev/null

# home_x: where the gold land stands in the last shot, or "gone" when it is
# out of sight, so that a globe turned too far cannot pass for one standing
# still.
home_x() {
    local n x
    read -r n x _ < <(shot_tool centroid "$SHOT" human $PLAY_AREA)
    if ((n >= 400)); then echo "$x"; else echo gone; fi
}

# The start tile six columns left of the middle, so that the gold land stays
# in sight while it is turned right: the game hears of a switch only some
# frames after it.
step 20 face 14 10 >/dev/null
take home-left
start_x=$(home_x)
[[ $start_x != gone ]] || fail "the gold land is out of sight with tile 14/10 in the middle (in $SHOT)"
xdotool keydown Right
step 5 frames 5 >/dev/null # held for a moment

# Another program takes the focus; the root window stands for it. X gives
# the root window's keys to the window under the pointer, so the pointer
# leaves the game's window first, as it would for another program's window.
xdotool mousemove 600 450
xdotool windowfocus --sync "$(root_window)"
# The game may draw a frame or two before it hears of the switch; then the
# land stays put.
step 10 still human 10 >/dev/null
take focus-away
away_x=$(home_x)
[[ $away_x != gone ]] || fail "the gold land went out of sight before the game let go of the arrow (in $SHOT)"
((away_x >= start_x + 5)) || fail "the held arrow did not turn the globe: gold land at x $start_x, then $away_x"
sleep "$(past_repeat)" # the arrow is still held, long enough to repeat
step 5 frames 10 >/dev/null
take focus-away-later
later_x=$(home_x)
[[ $later_x == "$away_x" ]] || fail "the globe went on turning with the focus elsewhere: gold land at x $away_x, then $later_x"
pass "losing the focus lets go of the held arrow: the globe stops"

xdotool windowfocus --sync "$GAME_WINDOW"
sleep "$(past_repeat)" # the arrow is still held and repeats: the globe must not move
step 5 frames 10 >/dev/null
take focus-back-key-still-down
back_x=$(home_x)
xdotool keyup Right
[[ $back_x == "$away_x" ]] ||
    fail "back in the game with the arrow still held, the globe turns again: gold land at x $away_x, then $back_x"
pass "back in the game, the arrow held across the switch counts as up"

step 5 hold Right 6 >/dev/null
take pressed-again
again_x=$(home_x)
[[ $again_x != gone ]] && ((again_x >= back_x + 5)) || fail "a new press of Right after the switch does not turn the globe ($back_x -> $again_x)"
pass "pressed again, the arrow turns the globe again"

close_game "in play"
