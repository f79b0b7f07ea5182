# shellcheck shell=bash
# Shared by the tests of the installed game: the game started through its
# command, and what a window manager tells about its windows. Builds on the
# end-to-end library (display, driver, screenshots, reading the HUD). The
# installed game seeds itself from the clock, so these tests check only what
# any match shows. Source it from bash:
#
#   source "$(dirname "$0")/installed-lib.sh"
#   e2e_init "$BUILD_DIR" "$TIME_LIMIT" installed
#   start_installed_game "$COMMAND_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"

# start_installed_game COMMAND_DIR: types "orbitraid" in a folder that has
# nothing to do with the game, with COMMAND_DIR first on the PATH; waits for
# the first drawn frame, which it draws with its data from the executable's
# folder. The process must be the executable the command leads to, still
# working in the folder it was started in.
start_installed_game() {
    local command_dir real elsewhere
    command_dir=$(cd "$1" && pwd)
    real=$(readlink -f "$command_dir/orbitraid")
    mkdir -p "$WINDOW_TEST_TMP/elsewhere"
    elsewhere=$(readlink -f "$WINDOW_TEST_TMP/elsewhere")
    cd "$elsewhere"
    show_game env PATH="$command_dir:$PATH" orbitraid
    cd - >/dev/null
    [[ $(readlink "/proc/$GAME_PID/exe") == "$real" ]] ||
        fail "the command started $(readlink "/proc/$GAME_PID/exe"), not $real"
    [[ $(readlink "/proc/$GAME_PID/cwd") == "$elsewhere" ]] ||
        fail "the game moved to $(readlink "/proc/$GAME_PID/cwd") from the folder it was started in"
}

# --- what the window manager says -------------------------------------------

# wm_start WM: the window manager (one of window-managers.txt) with Debian's
# own configuration (an empty home and configuration folder of its own), and
# waits until it manages the screen. A window manager names itself on the
# root window before its event loop runs, and a window mapped in between may
# never be managed; a desktop switch asked for and done shows the loop
# running.
wm_start() {
    local home=$WINDOW_TEST_TMP/home desktop
    mkdir -p "$home/config" "$home/cache"
    start_program "$WINDOW_TEST_TMP/$1.log" env HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" "$1"
    for desktop in 1 0; do
        poll_until 20 "$1 to show desktop $desktop (its log: $1.log)" on_desktop "$desktop"
    done
}

# on_desktop N: asks the window manager to show desktop N; true once it does.
on_desktop() {
    SEEN="desktop $(xdotool get_desktop 2>/dev/null)"
    [[ $SEEN == "desktop $1" ]] && return 0
    xdotool set_desktop "$1" 2>/dev/null || true
    return 1
}

# same_window A B: true when the two ids (decimal or 0x hex) are one window.
same_window() { (($1 == $2)); }

# active_window: the window the window manager has given the focus, or 0.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/ {print $NF; found = 1} END {if (!found) print 0}'
}

# is_active WINDOW: true when the window manager names WINDOW the active one.
is_active() {
    SEEN="the window manager names $(active_window)"
    same_window "${SEEN##* }" "$1"
}

# wait_active WINDOW: until the window manager reports WINDOW as the active one.
wait_active() { poll_until 10 "window $1 did not become the active window" is_active "$1"; }

# client_area WINDOW: "X Y WIDTH HEIGHT" of the window's client area on the screen.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# frame_extents WINDOW: "LEFT RIGHT TOP BOTTOM", the frame around the client area.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'
}

# allowed_actions WINDOW: what the window manager lets the user do with it.
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# wm_resize WINDOW WIDTH HEIGHT: asks the window manager to resize the window,
# as a pager or a tiling tool does.
wm_resize() { wmctrl -i -r "$1" -e "0,-1,-1,$2,$3"; }

# wm_maximize WINDOW add|remove: asks the window manager to maximize the
# window, or to put it back.
wm_maximize() { wmctrl -i -r "$1" -b "$2,maximized_vert,maximized_horz"; }

# click_into WINDOW: a click inside the window's client area, near its
# top-left corner; the window manager gives it the focus.
click_into() {
    xdotool mousemove --window "$1" 20 20 click 1
    wait_active "$1"
}

# activate WINDOW: asks the window manager to give the window the focus, as
# a task bar does; the program sees no click. (A click on the title bar would
# do, but jwm now and then opens its root menu for one, which then holds the
# keyboard.)
activate() {
    xdotool windowactivate "$1"
    wait_active "$1"
}

# click_close_button WINDOW: the close button is the last of the title bar's
# buttons, a square as high as the title bar at its right end.
click_close_button() {
    local x y width right top
    read -r x y width _ < <(client_area "$1")
    read -r _ right top _ < <(frame_extents "$1")
    xdotool mousemove $((x + width + right - top / 2)) $((y - top / 2)) click 1
}

# area_is WINDOW "X Y WIDTH HEIGHT": true when the client area is there.
area_is() {
    SEEN="client area $(client_area "$1") (x y width height)"
    [[ $SEEN == "client area $2 (x y width height)" ]]
}

# wait_for_area WINDOW "X Y WIDTH HEIGHT" WHAT: until the client area is there.
wait_for_area() { poll_until 10 "$3: the client area is not at '$2'" area_is "$1" "$2"; }
