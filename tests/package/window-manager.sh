#!/usr/bin/env bash
# The game, started through its orbitraid command, under a real window
# manager as Debian sets it up: a frame with a close button, the client area
# at (32, 32) whenever the manager frames the window, no resizing, held keys
# let go across a switch to another program and back, and the frame's close
# button ends the game with status 0. Another program's window, which the
# window manager may resize, shows that the requests used here work at all.
#
#   window-manager.sh BUILD_DIR COMMAND_DIR WM [TIME_LIMIT]
# BUILD_DIR holds the test helpers; COMMAND_DIR the orbitraid command: the
# installed games folder, or the build folder itself. WM: one of
# window-managers.txt. TIME_LIMIT: seconds.
source "$(dirname "$0")/installed-lib.sh"
e2e_init "$1" "${4:-}" "window-manager-$3"
need_installed "$3" xlogo wmctrl
wm_start "$3"

# The other program, in the screen's bottom-right corner, clear of the game.
# The window manager resizes and maximizes it when asked, and puts it back.
start_program "$WINDOW_TEST_TMP/xlogo.log" xlogo -geometry 100x80+440+300
other=$(wait_for_window xlogo)
wait_active "$other"
read -r other_x other_y _ _ < <(client_area "$other")
wm_resize "$other" 160 140
wait_for_area "$other" "$other_x $other_y 160 140" "xlogo, asked to grow to 160 x 140"
wm_maximize "$other" add
maximized() {
    local width height
    read -r _ _ width height < <(client_area "$1")
    # shellcheck disable=SC2034 # poll_until reads it
    SEEN="$width x $height"
    ((width > 320 && height > 240))
}
poll_until 10 "the window manager to maximize xlogo" maximized "$other"
wm_maximize "$other" remove
wait_for_area "$other" "$other_x $other_y 160 140" "xlogo, put back after maximizing"
pass "the window manager resizes and maximizes an ordinary window when asked"

start_installed_game "$2"
wait_active "$GAME_WINDOW"
read -r left right top bottom < <(frame_extents "$GAME_WINDOW")
parent=$(xwininfo -tree -id "$GAME_WINDOW" | awk '/Parent window id/ {print $4}')
! same_window "$parent" "$(root_window)" && ((top > 0)) ||
    fail "no frame: parent $parent, extents left $left right $right top $top bottom $bottom"
actions=$(allowed_actions "$GAME_WINDOW")
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "the window manager offers no close action: $actions"
pass "a frame: title bar and border $top, $left, $right, $bottom pixels; a close action"

wait_for_area "$GAME_WINDOW" "32 32 320 240" "placed by the window manager"
pass "the client area's top-left is at (32, 32), the frame's at ($((32 - left)), $((32 - top)))"
xwd -silent -root | convert xwd:- "$SHOTS_DIR/screen.png"

for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    ! grep -q "$action" <<<"$actions" || fail "the window manager offers $action: $actions"
done
wm_resize "$GAME_WINDOW" 400 300
wm_maximize "$GAME_WINDOW" add
# The window manager takes requests in order: once it has done one made
# after those, it has refused them, or done them (fluxbox does, whatever the
# window says) and the game then takes its own size back.
wm_resize "$other" 120 100
wait_for_area "$other" "$other_x $other_y 120 100" "xlogo, asked to shrink to 120 x 100"
own_size() {
    local width height
    read -r _ _ width height < <(client_area "$1")
    SEEN="$width x $height, $(xprop -id "$1" _NET_WM_STATE)"
    [[ "$width $height" == "320 240" ]] && ! grep -q _NET_WM_STATE_MAXIMIZED <<<"$SEEN"
}
poll_until 10 "the game's window to keep 320 x 240, not maximized" own_size "$GAME_WINDOW"
pass "the window manager offers no resizing or maximizing; asked to, the window keeps 320 x 240 at $(client_area "$GAME_WINDOW" | cut -d' ' -f1,2)"

activate "$GAME_WINDOW"
expect_title_screen
start_match
xdotool keydown Right
expect_globe_turning held-right "Right held in play"
click_into "$other"
# The game may draw a frame or two before it hears of the switch; then the
# globe stays put (the sea, which nothing is built on, as the landmark).
step 10 still blocked "$APART" >/dev/null
expect_globe_still away "with the focus on another program and Right still held"
pass "switched to another program with Right held: the globe stops ($CHANGED pixels change over $APART frames)"

activate "$GAME_WINDOW"
expect_globe_still back "back in the game with Right still held from before the switch"
sleep "$(past_repeat)" # Right is still held, long enough to repeat
expect_globe_still back-later "a little later, Right still held and repeating"
xdotool keyup Right
pass "back in the game, the Right held across the switch counts as up ($CHANGED pixels change while it repeats)"
xdotool keydown Right
expect_globe_turning pressed-again "Right pressed again"
xdotool keyup Right
pass "pressed again, Right turns the globe again ($CHANGED pixels change)"

click_close_button "$GAME_WINDOW"
wait_for_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "the frame's close button ended the game with status $EXIT_STATUS: $(tail -n 5 "$GAME_LOG")"
pass "the frame's close button ends the game with status 0"
