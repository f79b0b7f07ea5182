#!/usr/bin/env bash
# The Windows zip, unpacked and played under Wine on a private X display as a
# person would play it: the title screen, Return into a match, the HUD, a
# click on the globe, an arrow held, a key held across a switch to another
# program, the close box; then the game with its sound written to a file,
# where the match's start must be heard; then a copy without its map, which
# must show the error box and end non-zero. Last, figures: the game's CPU use
# and frame intervals under Wine beside the native game's, on the same
# display.
#
#   tests/wine/play.sh BUILD_DIR ZIP [TIME_LIMIT]
#
# BUILD_DIR is a native build with the real-window and end-to-end helpers
# (orbitraid-e2e-shot reads the HUD with the game's font) and the native
# game; screenshots go to its e2e-shots/wine. TIME_LIMIT: seconds. Each run
# makes a fresh Wine prefix in its scratch folder and stops its wineserver.
source "$(dirname "$0")/../e2e/e2e-lib.sh"
e2e_init "$1" "${3:-}" wine
ZIP=$(realpath "$2")
need_installed wine wineserver unzip
need_built orbitraid orbitraid-x11-frames orbitraid-sound-scan

FIGURE_SECONDS=10
# A second of frames: the first ones come slowly and the pacing catches up
# after them, which is not the game's steady rate.
FIRST_SECOND=60

# ---- Wine: a fresh prefix, its server run by this script

start_wine() {
    # No prompt to download Mono or Gecko while the prefix is made.
    export WINEPREFIX=$WINDOW_TEST_TMP/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    local started=$SECONDS
    timeout "$(within 120 "the Wine prefix")" wine wineboot --init >"$WINDOW_TEST_TMP/wineboot.log" 2>&1 ||
        fail "wineboot failed or took too long: $(tail -n 5 "$WINDOW_TEST_TMP/wineboot.log")"
    note "fresh Wine prefix made in $((SECONDS - started)) s"
}

# However the script ends, this prefix's wineserver, and so all of its Wine,
# is stopped (wineserver -k) before the display goes.
stop_wine_first() {
    local cleanup
    cleanup=$(trap -p EXIT | sed "s/^trap -- '\(.*\)' EXIT\$/\1/")
    # shellcheck disable=SC2064 # the cleanup is read now, on purpose
    trap "status=\$?; set +e; [[ -z \${WINEPREFIX:-} ]] || wineserver -k 2>/dev/null; (exit \$status); $cleanup" EXIT
}

# Unpacked into a folder whose name is not plain ASCII, as many a Windows
# user's folders are.
GAME_DIR="$WINDOW_TEST_TMP/Spiele – ORBITRAID"
# The files get the time of unpacking (-DD), not the commit's old one from
# the zip, so that nothing that clears out old files in the scratch area
# takes them away in the middle of the run.
unpack() {
    mkdir -p "$1"
    unzip -q -DD "$ZIP" -d "$1"
}

# start_windows_game DIR LOG: started from another folder, as from a shortcut.
start_windows_game() {
    start_program "$2" wine "$1/orbitraid.exe"
    GAME_PID=$STARTED_PID
}

# client_window FRAME: the client area of the game's window. Without a
# window manager Wine's X window named ORBITRAID is the client area itself;
# Wine may also show the OpenGL picture in a child window of it.
client_window() {
    local frame=$1 id
    for id in $frame $(xwininfo -children -id "$frame" 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
        [[ $(window_size "$id" 2>/dev/null) == "320 240" ]] && { echo "$id"; return 0; }
    done
    return 1
}

# game_window_shown: true once a window named ORBITRAID with a 320 x 240
# client area is shown; leaves them in FRAME and GAME_WINDOW, which the
# driver plays in.
game_window_shown() {
    SEEN=$(xwininfo -root -tree | grep -i orbitraid || true)
    FRAME=$(visible_windows ORBITRAID | tail -n 1)
    [[ -n $FRAME ]] && GAME_WINDOW=$(client_window "$FRAME")
}

wait_for_game_window() {
    poll_until 60 "a window named ORBITRAID with a 320 x 240 client area" game_window_shown
}

# ---- the game, played

title_screen() {
    local started=$1
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 60
    note "start to the first frame under Wine: $(($(milliseconds) - started)) ms"
    expect_title_screen
    pass "a 320 x 240 client area with the dark blue background and the title line"
}

# Without a window manager, keys reach Wine's window only once it is given
# the focus.
play_match() {
    xdotool windowfocus --sync "$FRAME"
    start_match
    pass "Return starts a match: 'Population: 4800/4800', 'Capital: 4000\$'"
}

click_on_globe() {
    local beside on
    beside=$(step 10 click 4 120)
    [[ $beside == "-1/-1" ]] || fail "beside the globe the pick line reads '$beside', not '-1/-1'"
    on=$(step 10 click 110 150)
    [[ $on =~ ^[0-9]+/[0-9]+$ ]] || fail "with the pointer clicking on the globe the pick line reads '$on', not a tile"
    pass "a click on the globe changes the pick line from '-1/-1' to '$on'"
}

arrow_turns_globe() {
    local still
    expect_globe_still untouched "in play with no key held"
    still=$CHANGED
    xdotool windowfocus --sync "$FRAME" keydown Right
    expect_globe_turning right-held "Right held"
    xdotool keyup Right
    pass "the globe stands still ($still pixels change), and holding Right turns it ($CHANGED pixels)"
}

# A key held while another program had the focus counts as up when the game
# gets it back, though the keyboard's auto-repeat keeps sending it; pressed
# again, it counts. X gives the root window's keys to the window under the
# pointer, so the pointer leaves the game's window first, as it would for
# another program's window.
held_key_across_switch() {
    local held
    xdotool mousemove 600 450
    xdotool windowfocus --sync "$(root_window)"
    xdotool keydown Right
    sleep "$(past_repeat)" # Right is held long enough to repeat
    # Without a window manager Wine passes keys on again only once its window
    # is clicked; beside the globe the click selects nothing.
    xdotool windowfocus --sync "$FRAME"
    step 10 click 4 120 >/dev/null
    expect_globe_still held-across "Right, held since before the game had the focus, repeating"
    held=$CHANGED
    xdotool keyup Right
    xdotool keydown Right
    expect_globe_turning pressed-again "Right, pressed again after the switch"
    xdotool keyup Right
    pass "a key held across a switch of programs does not count ($held pixels changed while it auto-repeated)," \
        "pressed again it turns the globe ($CHANGED pixels)"
}

close_box() {
    local sent
    send_close "$FRAME"
    sent=$(milliseconds)
    wait_for_exit "$GAME_PID" 30
    [[ $EXIT_STATUS == 0 ]] || fail "the close box ended the game with status $EXIT_STATUS: $(tail -n 5 "$GAME_LOG")"
    pass "the close box ends the game with status 0, $(($(milliseconds) - sent)) ms after the message"
}

sound_in() { "$BUILD_DIR/orbitraid-sound-scan" first-sound "$1" >/dev/null 2>&1; }

# Windows' SDL has the disk audio driver too, which writes what the device
# plays to a file: Return is heard there as the match starts, and the sound
# takes nothing away from the game, which closes as before.
sound_heard() {
    local played=$WINDOW_TEST_TMP/wine-played.raw
    start_program "$WINDOW_TEST_TMP/wine-sound.log" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="Z:$played" \
        wine "$GAME_DIR/orbitraid.exe"
    GAME_PID=$STARTED_PID
    wait_for_game_window
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 60
    xdotool windowfocus --sync "$FRAME"
    start_match
    poll_until 20 "the match's start heard under Wine" sound_in "$played"
    close_box
    pass "with its sound on, the game under Wine is heard as the match starts (in $(basename "$played"))"
}

missing_map() {
    local dir="$WINDOW_TEST_TMP/Ohne Karte – ORBITRAID" started
    unpack "$dir"
    rm "$dir/map"
    started=$(milliseconds)
    start_windows_game "$dir" "$dir/stderr.log"
    BOX_BEFORE=
    poll_until 60 "an error box, the only window named ORBITRAID" box_alone
    note "error box after $(($(milliseconds) - started)) ms"
    # The game's window is its error box now.
    GAME_WINDOW=$BOX
    take error-box
    press_key_in "$BOX" Return
    wait_for_exit "$GAME_PID" 30
    [[ $EXIT_STATUS == "$EXIT_BAD_DATA" ]] ||
        fail "without its map the game ended with status $EXIT_STATUS, not $EXIT_BAD_DATA: $(cat "$dir/stderr.log")"
    grep -q 'cannot use the data file .*map' "$dir/stderr.log" ||
        fail "stderr does not name the map: $(cat "$dir/stderr.log")"
    pass "without its map the game shows the error box and ends with status $EXIT_STATUS"
}

# box_alone: the box is a window titled ORBITRAID, like the game's, which is
# hidden first: true once the box is the only one shown, on two looks in a
# row (BOX_BEFORE keeps the first); leaves it in BOX.
box_alone() {
    local shown
    shown=$(visible_windows ORBITRAID)
    SEEN=${shown:-no window}
    if [[ -n $shown && $shown != *$'\n'* ]] && ! client_window "$shown" >/dev/null; then
        [[ $shown == "$BOX_BEFORE" ]] && BOX=$shown && return 0
        BOX_BEFORE=$shown
    else
        BOX_BEFORE=
    fi
    return 1
}

# ---- figures: CPU and frame intervals, the same way for both builds

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# This prefix's wineserver, which works for the game under Wine.
wineserver_pid() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        [[ $(cat "${environ%/environ}/comm" 2>/dev/null) == wineserver* ]] || continue
        tr '\0' '\n' <"$environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        environ=${environ#/proc/}
        echo "${environ%/environ}"
        return 0
    done
}

# cpu_percent TICKS: of one core over the measured seconds.
cpu_percent() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" -v s="$FIGURE_SECONDS" 'BEGIN {printf "%.1f", 100 * t / hz / s}'; }

# measure NAME WINDOW PID...: over FIGURE_SECONDS of the title screen, the
# CPU use of each process and the intervals between the frames shown.
measure() {
    local name=$1 window=$2 pid frames cpu=
    shift 2
    local -A before
    for pid in "$@"; do before[$pid]=$(cpu_ticks "$pid"); done
    frames=$("$BUILD_DIR/orbitraid-x11-frames" "$window" "$FIGURE_SECONDS") || fail "no frames timed for $name: $frames"
    for pid in "$@"; do
        cpu+=" $(cat "/proc/$pid/comm") $(cpu_percent $(($(cpu_ticks "$pid") - before[$pid]))) %"
    done
    echo "# $name: CPU of one core:$cpu; frame $frames"
}

no_game_window() {
    SEEN=$(visible_windows ORBITRAID | tr '\n' ' ')
    [[ -z $SEEN ]]
}

# no_game_windows: waits until no window of an ended game is left on screen.
no_game_windows() { poll_until 20 "no window named ORBITRAID left after its game ended" no_game_window; }

figures() {
    local server
    no_game_windows
    show_game "$BUILD_DIR/orbitraid"
    step 10 frames "$FIRST_SECOND" >/dev/null
    measure Linux "$GAME_WINDOW" "$GAME_PID"
    send_close "$GAME_WINDOW"
    wait_for_exit "$GAME_PID" 10
    no_game_windows

    start_windows_game "$GAME_DIR" "$WINDOW_TEST_TMP/figures.log"
    wait_for_game_window
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 60
    step 10 frames "$FIRST_SECOND" >/dev/null
    server=$(wineserver_pid)
    [[ -n $server ]] || fail "no wineserver runs for $WINEPREFIX"
    measure Wine "$FRAME" "$GAME_PID" "$server"
    send_close "$FRAME"
    wait_for_exit "$GAME_PID" 30
}

stop_wine_first
start_wine
unpack "$GAME_DIR"
cd "$WINDOW_TEST_TMP"

GAME_LOG=$WINDOW_TEST_TMP/wine-game.log
started=$(milliseconds)
start_windows_game "$GAME_DIR" "$GAME_LOG"
wait_for_game_window
title_screen "$started"
play_match
click_on_globe
arrow_turns_globe
held_key_across_switch
close_box
sound_heard
missing_map
figures
