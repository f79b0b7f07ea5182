#!/usr/bin/env bash
# The title screen as a person first sees it: the dark blue window, the globe
# as a disc of radius 120 in the middle, turning to the right, the selection
# frame on the player's start tile, the title line; then the close box.
# Also takes the README's picture of the title screen.
source "$(dirname "$0")/e2e-lib.sh"
e2e_init "$1" "$2" title
start_game 1

take first-frame
expect_background "$SHOT"
read -r left right top bottom < <(shot_tool extent "$SHOT")
note "globe from x $left to $right along the middle row, from y $top to $bottom along the middle column"
((left >= 38 && left <= 42 && right >= 277 && right <= 281)) ||
    fail "the globe spans x $left..$right on the middle row, not 40..279 (radius 120 around x 160)"
((top == 0 && bottom == 239)) ||
    fail "the globe spans y $top..$bottom on the middle column, not the window's full height (radius 120 around y 120)"
pass "dark blue background, the globe a disc of radius $(((right - left + 1) / 2)) around (160, 120)"

[[ $(shot_tool text "$SHOT" title) == "$TITLE_TEXT" ]] || fail "the title line reads '$(shot_tool text "$SHOT" title)'"
[[ $(shot_tool ink "$SHOT" population) == 0 && $(shot_tool ink "$SHOT" status) == 0 ]] ||
    fail "the title screen shows text where the play screen's lines go (in $SHOT)"
pass "the title line, and no play text"

# The player's land comes round once every 360 frames; catch it a little
# left of the middle.
seen=$(within_frames 400 wait home-comes-round centroid-x human 110 150)
read -r _ x y <<<"$seen"
before=$(last_shot) before_x=$x

# The selection frame is dark with grey and white corners. Nothing is built
# before play, so frame-, well- or silo-coloured pixels amid the gold land
# can only be the frame: it must sit on the start tile, the land's middle.
frame_pixels=0
for class in marker well silo; do
    n=$(shot_tool count "$before" "$class" $((x - 12)) $((y - 12)) $((x + 13)) $((y + 13)))
    frame_pixels=$((frame_pixels + n))
done
((frame_pixels >= 12)) ||
    fail "no selection frame on the start tile in the middle of the gold land at ($x, $y): $frame_pixels pixels (in $before)"
pass "the selection frame sits on the player's start tile ($frame_pixels pixels around the gold land's middle)"

# The title globe turns a degree a frame, two pixels near the middle. Ten
# frames later the land stands further right; turning the wrong way, it
# could only come back in from the right rim after half a turn.
step 5 frames 10 >/dev/null
take home-moves-right
read -r n x _ < <(shot_tool centroid "$SHOT" human 0 0 320 240)
((n >= 400 && x >= before_x + 10)) ||
    fail "ten frames on, the gold land is at x $x ($n pixels), not right of $before_x (in $SHOT)"
changed=$(shot_tool diff "$before" "$SHOT" 0 0 320 240)
((changed > 1000)) || fail "only $changed pixels changed while the globe turned"
pass "the globe turns by itself: the gold land moved right from x $before_x to $x, $changed pixels changed"

# The README's picture: the player's land in view, the title across it.
scaled_copy "$SHOT" "$SHOTS_DIR/readme-title.png"

close_game "on the title screen"
