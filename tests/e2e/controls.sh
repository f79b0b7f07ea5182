#!/usr/bin/env bash
# A short match played as a person plays it: Return starts it, the text lines
# show, the pointer names the tile under it, the arrows turn the globe the
# way they point, a click selects a tile of one's own land, 1 builds a well
# there and 3 prospects, the wheel zooms, Escape gives up with "Looser" over
# the last picture, a key brings the next match's title, and the close box
# ends the game in play.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" controls
start_game

wait_until title 10 text_is "$BAND_TITLE" "ORBITRAID - Push Return to start"
press Return
wait_until play-starts 10 text_is "$BAND_POPULATION" "Population: 4800/4800"
expect_text "$BAND_CAPITAL" "Capital: 4000$" "the capital line"
[[ $(ink_in "$BAND_STATUS") == 0 ]] || fail "the status line shows text before anything happened (in $SHOT)"
[[ $(ink_in "$BAND_TITLE") == 0 ]] || fail "the title line is still shown in play (in $SHOT)"
pass "Return starts play: 'Population: 4800/4800', 'Capital: 4000$', an empty status line"

# The pick line names the tile under the pointer, and -1/-1 beside the globe.
beside=$(pick_at 4 120)
[[ $beside == "-1/-1" ]] || fail "with the pointer beside the globe the pick line reads '$beside', not '-1/-1'"
first=$(pick_at 110 150)
second=$(pick_at 215 80)
for seen in "$first" "$second"; do
    [[ $seen =~ ^([0-9]+)/([0-9]+)$ ]] && ((BASH_REMATCH[1] < 64 && BASH_REMATCH[2] < 32)) ||
        fail "with the pointer over the globe the pick line reads '$seen', not a tile"
done
[[ $first != "$second" ]] || fail "the pick line reads '$first' at two distant places on the globe"
pass "the pick line follows the pointer: '-1/-1' beside the globe, '$first' and then '$second' on it"

# The arrows, with the player's gold land as the landmark.
face human
take facing-home
home_x=$FACED_X home_y=$FACED_Y
turn_and_measure() {
    local n
    hold "$1" "$2"
    take "after-$1"
    read -r n home_x_now home_y_now < <(centroid human)
    ((n >= 400)) || fail "after $1 the gold land is out of sight ($n pixels, in $SHOT)"
}
turn_and_measure Right 0.25
((home_x_now >= home_x + 5)) || fail "Right moved the gold land from x $home_x to $home_x_now, not to the right"
home_x=$home_x_now
turn_and_measure Left 0.25
((home_x_now <= home_x - 5)) || fail "Left moved the gold land from x $home_x to $home_x_now, not to the left"
turn_and_measure Down 0.15
((home_y_now >= home_y + 4)) || fail "Down moved the gold land from y $home_y to $home_y_now, not down"
home_y=$home_y_now
turn_and_measure Up 0.15
((home_y_now <= home_y - 4)) || fail "Up moved the gold land from y $home_y to $home_y_now, not up"
pass "the arrows turn the globe the way they point"

# The start tile carries the selection frame; a click moves it to a tile two
# columns away, and 1 builds a well there.
face human
point_at_tile 8 10
start_x=$POINTER_X start_y=$POINTER_Y
take pointer-on-8-10
frame_near "$start_x" "$start_y" || fail "the selection frame is not on the start tile 8/10: $SEEN (in $SHOT)"
point_at_tile 10 10
xdotool click 1
wait_until frame-on-10-10 5 frame_near "$POINTER_X" "$POINTER_Y"
frame_x=$MARKER_X frame_y=$MARKER_Y
wells=$(count_near well "$frame_x" "$frame_y" 4)
[[ $(tile_at "$POINTER_X" "$POINTER_Y") == human && $wells == 0 ]] ||
    fail "tile 10/10 is not plain gold land before building: $wells well pixels (in $SHOT)"
pass "a left click on tile 10/10 moves the selection frame there"

press 1
well_built() {
    local wells capital
    wells=$(count_near well "$frame_x" "$frame_y" 4) capital=$(read_text "$BAND_CAPITAL")
    SEEN="$wells well pixels, '$capital'"
    ((wells >= 20)) && [[ $capital == 'Capital: 3000$' ]]
}
wait_until well-on-10-10 5 well_built
pass "1 builds a well on the selected tile ($SEEN)"

press 3
wait_until prospected 5 text_matches "$BAND_STATUS" "Oil has been fond at \(([0-9]+)/([0-9]+)\)|No Oil found"
status=$SEEN
expect_text "$BAND_CAPITAL" "Capital: 2500$" "the capital line after prospecting"
pass "3 prospects: the status line reads '$status', 'Capital: 2500$'"

# The wheel: ten pixels of radius per notch, away from the user to grow.
xdotool mousemove --window "$GAME_WINDOW" 300 120
zoom() {
    xdotool click --repeat "$2" --delay 30 "$1"
}
radius_is() {
    SEEN=$(radius_now)
    ((SEEN >= $1 - 1 && SEEN <= $1 + 1))
}
zoom 4 1
wait_until zoomed-130 5 radius_is 130
zoom 5 3
wait_until zoomed-100 5 radius_is 100
read -r left right top bottom < <(shot_tool extent "$SHOT")
((top >= 19 && top <= 21 && bottom >= 218 && bottom <= 220)) ||
    fail "at radius 100 the globe spans y $top..$bottom on the middle column, not 20..219"
zoom 4 2
wait_until zoomed-120 5 radius_is 120
pass "the wheel zooms: radius 130 one notch away, 100 three towards, 120 two away"

# Escape: "Looser" over the last picture of play.
select_low_tile
take last-play-frame
last_play=$SHOT
press Escape
wait_until looser 5 text_is "$BAND_RESULT" "Looser"
outside_word=$(($(shot_tool diff "$last_play" "$SHOT" 0 0 320 110) + $(shot_tool diff "$last_play" "$SHOT" 0 126 320 240)))
((outside_word < 500)) || fail "around the result word $outside_word pixels differ from the last picture of play"
expect_text "$BAND_CAPITAL" "Capital: 2500$" "the capital line under the result word"
pass "Escape shows 'Looser' over the last picture of play ($outside_word pixels differ outside the word)"

# Any key: the next match's title, and Return starts a fresh match.
press space
wait_until next-title 10 text_is "$BAND_TITLE" "ORBITRAID - Push Return to start"
[[ $(ink_in "$BAND_POPULATION") == 0 ]] || fail "the next title screen still shows the text lines (in $SHOT)"
press Return
wait_until next-match 10 text_is "$BAND_CAPITAL" "Capital: 4000$"
expect_text "$BAND_POPULATION" "Population: 4800/4800" "the population line of the next match"
pass "a key brings the next title; Return starts a fresh match with 'Capital: 4000$'"

close_game "in play"
