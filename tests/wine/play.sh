#!/usr/bin/env bash
# The Windows zip, unpacked and played under Wine on a private X display as a
# person would play it: the title screen, Return into a match, the HUD, a
# click on the globe, an arrow held, a key held across a switch to another
# program, the close box; then a copy without its map, which must show the
# error box and end non-zero. Last, figures: the game's CPU use and frame
# intervals under Wine beside the native game's, on the same display.
#
#   tests/wine/play.sh BUILD_DIR ZIP
#
# BUILD_DIR is a native build with the real-window helpers, orbitraid-e2e-shot
# (which reads the HUD with the game's font) and the native game. Each run
# makes a fresh Wine prefix in its scratch folder and stops its wineserver.
source "$(dirname "$0")/../window/lib.sh"
window_test_init "$1"
ZIP=$(realpath "$2")
for tool in wine wineserver unzip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
for tool in orbitraid orbitraid-e2e-shot orbitraid-x11-frames; do
    [[ -x $BUILD_DIR/$tool ]] || fail "$tool is not built in $BUILD_DIR"
done

# The HUD's text lines as "x y cells [first and last row of the glyphs]".
BAND_TITLE="30 110 32"
BAND_POPULATION="0 0 30 0 11"
BAND_CAPITAL="0 12 30 4 15"
BAND_PICK="270 0 6"
PLAY_AREA="0 28 320 222"
BACKGROUND="0 0 51"
EXIT_BAD_DATA=1
FIGURE_SECONDS=10

shot_tool() { "$BUILD_DIR/orbitraid-e2e-shot" "$@"; }
# shellcheck disable=SC2086
read_text() { shot_tool text "$2" $1; }
# shellcheck disable=SC2086
changed_pixels() { shot_tool diff "$1" "$2" $PLAY_AREA; }
milliseconds() { date +%s%3N; }

SHOT_NUMBER=0
# take WINDOW NAME: a screenshot kept in the scratch folder; SHOT names it.
take() {
    SHOT_NUMBER=$((SHOT_NUMBER + 1))
    SHOT=$(printf '%s/shots/%02d-%s.png' "$WINDOW_TEST_TMP" "$SHOT_NUMBER" "$2")
    mkdir -p "$WINDOW_TEST_TMP/shots"
    screenshot "$1" "$SHOT"
}

# wait_for_text WINDOW BAND TEXT NAME [SECONDS]
wait_for_text() {
    local deadline=$((SECONDS + ${5:-20})) seen=
    while ((SECONDS < deadline)); do
        take "$1" "$4"
        seen=$(read_text "$2" "$SHOT")
        [[ $seen == "$3" ]] && return 0
        sleep 0.1
    done
    fail "$4: the line reads '$seen', not '$3' (in $SHOT)"
}

# ---- Wine: a fresh prefix, its server run by this script

start_wine() {
    # No prompt to download Mono or Gecko while the prefix is made.
    export WINEPREFIX=$WINDOW_TEST_TMP/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    local started=$SECONDS
    wine wineboot --init >"$WINDOW_TEST_TMP/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$WINDOW_TEST_TMP/wineboot.log")"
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

# The client area of the game's window: without a window manager Wine's X
# window named ORBITRAID is the client area itself; Wine may also show the
# OpenGL picture in a child window of it.
client_window() {
    local frame=$1 id
    for id in $frame $(xwininfo -children -id "$frame" 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
        [[ $(window_size "$id" 2>/dev/null) == "320 240" ]] && { echo "$id"; return 0; }
    done
    return 1
}

wait_for_game_window() {
    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        FRAME=$(visible_windows ORBITRAID | tail -n 1)
        if [[ -n $FRAME ]] && CLIENT=$(client_window "$FRAME"); then return 0; fi
        sleep 0.1
    done
    fail "no ORBITRAID window with a 320 x 240 client area appeared: $(xwininfo -root -tree | grep -i orbitraid)"
}

# ---- the game, played

title_screen() {
    local started=$1 corner colour
    wait_for_pixel "$CLIENT" 2 120 "$BACKGROUND" 60
    note "start to the first frame under Wine: $(($(milliseconds) - started)) ms"
    wait_for_text "$CLIENT" "$BAND_TITLE" "ORBITRAID - Push Return to start" title
    for corner in "2 2" "317 2" "2 237" "317 237"; do
        # shellcheck disable=SC2086
        colour=$(shot_tool pixel "$SHOT" $corner)
        [[ $colour == "$BACKGROUND" ]] || fail "the background at ($corner) is '$colour', not '$BACKGROUND' (in $SHOT)"
    done
    pass "a 320 x 240 client area with the dark blue background and the title line"
}

start_match() {
    press_key_in "$FRAME" Return
    wait_for_text "$CLIENT" "$BAND_POPULATION" "Population: 4800/4800" play
    local capital
    capital=$(read_text "$BAND_CAPITAL" "$SHOT")
    [[ $capital == 'Capital: 4000$' ]] || fail "the capital line reads '$capital' (in $SHOT)"
    pass "Return starts a match: 'Population: 4800/4800', 'Capital: 4000\$'"
}

# pick_line_at X Y: the pick line once the pointer rests there and clicks.
pick_line_at() {
    xdotool mousemove --window "$CLIENT" "$1" "$2" click 1
    local previous=none current tries
    for ((tries = 0; tries < 40; tries++)); do
        sleep 0.1
        take "$CLIENT" "pick-$1-$2"
        current=$(read_text "$BAND_PICK" "$SHOT")
        [[ $current == "$previous" ]] && { echo "$current"; return 0; }
        previous=$current
    done
    fail "the pick line does not settle with the pointer at $1, $2 (last '$current')"
}

click_on_globe() {
    local beside on
    beside=$(pick_line_at 4 120)
    [[ $beside == "-1/-1" ]] || fail "beside the globe the pick line reads '$beside', not '-1/-1'"
    on=$(pick_line_at 110 150)
    [[ $on =~ ^[0-9]+/[0-9]+$ ]] || fail "after a click on the globe the pick line reads '$on', not a tile"
    pass "a click on the globe changes the pick line from '-1/-1' to '$on'"
}

# globe_moves_within SECONDS: the pixels of the play area that change meanwhile.
globe_moves_within() {
    take "$CLIENT" before
    local before=$SHOT
    sleep "$1"
    take "$CLIENT" after
    changed_pixels "$before" "$SHOT"
}

hold_key() {
    xdotool windowfocus --sync "$FRAME" keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

arrow_turns_globe() {
    local still turned
    still=$(globe_moves_within 0.5)
    ((still < 100)) || fail "the globe is not still in play: $still pixels changed in 0.5 s"
    take "$CLIENT" before-right
    local before=$SHOT
    hold_key Right 0.4
    sleep 0.2
    take "$CLIENT" after-right
    turned=$(changed_pixels "$before" "$SHOT")
    ((turned > 2000)) || fail "holding Right changed only $turned pixels (in $SHOT)"
    pass "the globe stands still ($still pixels change), and holding Right turns it ($turned pixels)"
}

# A key held while another program had the focus counts as up when the game
# gets it back, though the keyboard's auto-repeat keeps sending it; pressed
# again, it counts.
held_key_across_switch() {
    local held turned
    xdotool windowfocus --sync "$(root_window)"
    xdotool keydown Right
    sleep 1 # past the auto-repeat delay
    # Without a window manager Wine passes keys on again only once its window
    # is clicked; beside the globe the click selects nothing.
    xdotool windowfocus --sync "$FRAME" mousemove --window "$CLIENT" 4 120 click 1
    sleep 0.3
    held=$(globe_moves_within 1)
    xdotool keyup Right
    ((held < 100)) || fail "Right, held since before the game had the focus, turned the globe: $held pixels"
    take "$CLIENT" before-pressed-again
    local before=$SHOT
    hold_key Right 0.4
    sleep 0.2
    take "$CLIENT" pressed-again
    turned=$(changed_pixels "$before" "$SHOT")
    ((turned > 2000)) || fail "Right, pressed again after the switch, changed only $turned pixels (in $SHOT)"
    pass "a key held across a switch of programs does not count ($held pixels changed while it auto-repeated)," \
        "pressed again it turns the globe ($turned pixels)"
}

close_box() {
    local sent
    send_close "$FRAME"
    sent=$(milliseconds)
    wait_for_exit "$GAME_PID" 30
    [[ $EXIT_STATUS == 0 ]] || fail "the close box ended the game with status $EXIT_STATUS: $(tail -n 5 "$GAME_LOG")"
    pass "the close box ends the game with status 0, $(($(milliseconds) - sent)) ms after the message"
}

missing_map() {
    local dir="$WINDOW_TEST_TMP/Ohne Karte – ORBITRAID" box started
    unpack "$dir"
    rm "$dir/map"
    started=$(milliseconds)
    start_windows_game "$dir" "$dir/stderr.log"
    box=$(wait_for_message_box_under_wine 60)
    note "error box after $(($(milliseconds) - started)) ms"
    take "$box" error-box
    press_key_in "$box" Return
    wait_for_exit "$GAME_PID" 30
    [[ $EXIT_STATUS == "$EXIT_BAD_DATA" ]] ||
        fail "without its map the game ended with status $EXIT_STATUS, not $EXIT_BAD_DATA: $(cat "$dir/stderr.log")"
    grep -q 'cannot use the data file .*map' "$dir/stderr.log" ||
        fail "stderr does not name the map: $(cat "$dir/stderr.log")"
    pass "without its map the game shows the error box and ends with status $EXIT_STATUS"
}

# The box is a window titled ORBITRAID, like the game's, which is hidden
# first: the box is the only one shown, on two looks in a row.
wait_for_message_box_under_wine() {
    local deadline=$((SECONDS + $1)) shown previous=
    while ((SECONDS < deadline)); do
        shown=$(visible_windows ORBITRAID)
        if [[ -n $shown && $shown != *$'\n'* ]] && ! client_window "$shown" >/dev/null; then
            [[ $shown == "$previous" ]] && { echo "$shown"; return 0; }
            previous=$shown
        else
            previous=
        fi
        sleep 0.2
    done
    fail "no error box appeared: $(xwininfo -root -tree | grep -i orbitraid)"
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

# no_game_windows: waits until no window of an ended game is left on screen.
no_game_windows() {
    local deadline=$((SECONDS + 20))
    while [[ -n $(visible_windows ORBITRAID) ]]; do
        ((SECONDS < deadline)) || fail "a window named ORBITRAID is still shown after its game ended"
        sleep 0.1
    done
}

figures() {
    local log=$WINDOW_TEST_TMP/native.log native_pid window
    no_game_windows
    start_program "$log" "$BUILD_DIR/orbitraid"
    native_pid=$STARTED_PID
    window=$(wait_for_window ORBITRAID)
    wait_for_pixel "$window" 2 120 "$BACKGROUND" 30
    sleep 1
    measure Linux "$window" "$native_pid"
    send_close "$window"
    wait_for_exit "$native_pid" 10
    no_game_windows

    start_windows_game "$GAME_DIR" "$WINDOW_TEST_TMP/figures.log"
    wait_for_game_window
    wait_for_pixel "$CLIENT" 2 120 "$BACKGROUND" 60
    sleep 1
    local server
    server=$(wineserver_pid)
    [[ -n $server ]] || fail "no wineserver runs for $WINEPREFIX"
    measure Wine "$FRAME" "$GAME_PID" "$server"
    send_close "$FRAME"
    wait_for_exit "$GAME_PID" 30
}

xvfb_start
stop_wine_first
start_wine
unpack "$GAME_DIR"
cd "$WINDOW_TEST_TMP"

GAME_LOG=$WINDOW_TEST_TMP/game.log
started=$(milliseconds)
start_windows_game "$GAME_DIR" "$GAME_LOG"
wait_for_game_window
title_screen "$started"
start_match
click_on_globe
arrow_turns_globe
held_key_across_switch
close_box
missing_map
figures
