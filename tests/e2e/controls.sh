#!/usr/bin/env bash
# A short match played as a person plays it: Return starts it, the text lines
# show, the pointer names the tile under it, the arrows turn the globe the
# way they point, a click selects a tile of one's own land, 1 builds a well
# there and 3 prospects, the wheel zooms, Escape gives up with "Looser" over
# the last picture, a key brings the next match's title, and the close box
# ends the game on the result screen.
#
# Seeded, so the match is known before it starts: tile 10/10 is the player's
# land without oil under it, so the well built there never pays and the money
# is exact, and the forecast names what the prospect finds.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" "$2" controls
start_game 2

[[ $(forecast tile 10 10) == "human dry" ]] ||
    fail "seed $GAME_SEED: tile 10/10 is '$(forecast tile 10 10)' at the start, not the player's land without oil;" \
        "choose a seed that gives that (orbitraid-e2e-forecast SEED tile 10 10)"
prospect_status=$(forecast build 10 10 well prospect 10 10 | tail -n 1)

wait_for title 10 text title "$TITLE_TEXT" >/dev/null
press Return
wait_for play-starts 10 text population "Population: 4800/4800" >/dev/null
SHOT=$(last_shot)
[[ $(shot_tool text "$SHOT" capital) == 'Capital: 4000$' ]] ||
    fail "the capital line reads '$(shot_tool text "$SHOT" capital)' (in $SHOT)"
[[ $(shot_tool ink "$SHOT" status) == 0 ]] || fail "the status line shows text before anything happened (in $SHOT)"
[[ $(shot_tool ink "$SHOT" title) == 0 ]] || fail "the title line is still shown in play (in $SHOT)"
pass "Return starts play: 'Population: 4800/4800', 'Capital: 4000$', an empty status line"

# The pick line names the tile under the pointer, and -1/-1 beside the globe.
beside=$(step 5 pick 4 120)
[[ $beside == "-1/-1" ]] || fail "with the pointer beside the globe the pick line reads '$beside', not '-1/-1'"
first=$(step 5 pick 110 150)
second=$(step 5 pick 215 80)
for seen in "$first" "$second"; do
    [[ $seen =~ ^([0-9]+)/([0-9]+)$ ]] && ((BASH_REMATCH[1] < 64 && BASH_REMATCH[2] < 32)) ||
        fail "with the pointer over the globe the pick line reads '$seen', not a tile"
done
[[ $first != "$second" ]] || fail "the pick line reads '$first' at two distant places on the globe"
pass "the pick line follows the pointer: '-1/-1' beside the globe, '$first' and then '$second' on it"

# The arrows, with the player's gold land as the landmark: each held while
# the game shows some frames, two degrees a frame.
step 20 face 8 10 >/dev/null
take facing-home
read -r _ home_x home_y < <(shot_tool centroid "$SHOT" human $PLAY_AREA)
turn_and_measure() {
    local n
    step 5 hold "$1" "$2" >/dev/null
    take "after-$1"
    read -r n home_x_now home_y_now < <(shot_tool centroid "$SHOT" human $PLAY_AREA)
    ((n >= 400)) || fail "after $1 the gold land is out of sight ($n pixels, in $SHOT)"
}
turn_and_measure Right 8
((home_x_now >= home_x + 5)) || fail "Right moved the gold land from x $home_x to $home_x_now, not to the right"
home_x=$home_x_now
turn_and_measure Left 8
((home_x_now <= home_x - 5)) || fail "Left moved the gold land from x $home_x to $home_x_now, not to the left"
turn_and_measure Down 5
((home_y_now >= home_y + 4)) || fail "Down moved the gold land from y $home_y to $home_y_now, not down"
home_y=$home_y_now
turn_and_measure Up 5
((home_y_now <= home_y - 4)) || fail "Up moved the gold land from y $home_y to $home_y_now, not up"
pass "the arrows turn the globe the way they point"

# The start tile carries the selection frame; a click moves it to a tile two
# columns away, plain gold land as the forecast said, and 1 builds a well there.
step 20 face 8 10 >/dev/null
point_at 8 10
wait_for frame-on-8-10 2 frame-near "$POINTER_X" "$POINTER_Y" >/dev/null
point_at 10 10
x=$POINTER_X y=$POINTER_Y
wait_for plain-gold-10-10 2 class-at "$x" "$y" human >/dev/null
step 5 click "$x" "$y" >/dev/null
seen=$(wait_for frame-on-10-10 5 frame-near "$x" "$y")
pass "a left click on tile 10/10 moves the selection frame there ($seen)"

press 1
wait_for capital-after-well 5 text capital 'Capital: 3000$' >/dev/null
seen=$(wait_for well-on-10-10 5 count-near "$x" "$y" well 20)
pass "1 builds a well on the selected tile ($seen) for 1000 $"

press 3
wait_for prospected 5 text status "$prospect_status" >/dev/null
[[ $(shot_tool text "$(last_shot)" capital) == 'Capital: 2500$' ]] ||
    fail "after prospecting the capital line reads '$(shot_tool text "$(last_shot)" capital)', not 'Capital: 2500$'"
pass "3 prospects: the status line reads '$prospect_status' as foreseen, 'Capital: 2500$'"

# The wheel: ten pixels of radius per notch, away from the user to grow.
xdotool mousemove --window "$GAME_WINDOW" 300 120
zoom() { xdotool click --repeat "$2" --delay 30 "$1"; }
zoom 4 1
wait_for zoomed-130 5 radius 130 >/dev/null
zoom 5 3
wait_for zoomed-100 5 radius 100 >/dev/null
read -r _ _ top bottom < <(shot_tool extent "$(last_shot)")
((top >= 19 && top <= 21 && bottom >= 218 && bottom <= 220)) ||
    fail "at radius 100 the globe spans y $top..$bottom on the middle column, not 20..219"
zoom 4 2
wait_for zoomed-120 5 radius 120 >/dev/null
pass "the wheel zooms: radius 130 one notch away, 100 three towards, 120 two away"

# Escape: "Looser" over the last picture of play. A low tile is selected
# first, so that the selection frame is not under the word. Not on the middle
# column: when a longitude line faces the viewer it runs along x = 160, and a
# pointer on a cell's edge picks nothing.
step 5 click 164 200 >/dev/null
take last-play-frame
last_play=$SHOT
press Escape
wait_for looser 5 text result "Looser" >/dev/null
SHOT=$(last_shot)
outside_word=$(($(shot_tool diff "$last_play" "$SHOT" 0 0 320 110) + $(shot_tool diff "$last_play" "$SHOT" 0 126 320 240)))
((outside_word < 500)) || fail "around the result word $outside_word pixels differ from the last picture of play"
[[ $(shot_tool text "$SHOT" capital) == 'Capital: 2500$' ]] || fail "the capital line under the result word changed (in $SHOT)"
pass "Escape shows 'Looser' over the last picture of play ($outside_word pixels differ outside the word)"

# Any key: the next match's title, and Return starts a fresh match.
press space
wait_for next-title 10 text title "$TITLE_TEXT" >/dev/null
[[ $(shot_tool ink "$(last_shot)" population) == 0 ]] || fail "the next title screen still shows the text lines"
press Return
wait_for next-match 10 text capital 'Capital: 4000$' >/dev/null
[[ $(shot_tool text "$(last_shot)" population) == "Population: 4800/4800" ]] ||
    fail "the population line of the next match reads '$(shot_tool text "$(last_shot)" population)'"
pass "a key brings the next title; Return starts a fresh match with 'Capital: 4000$'"

# The close box while the game waits for a key on the result screen.
press Escape
wait_for looser-again 5 text result "Looser" >/dev/null
close_game "on the result screen"
