# shellcheck shell=bash
# Shared by the real-window tests: a private X display, programs started on it,
# waiting for windows, frames and printed lines, reading pixels, screenshots,
# and closing windows the way a window manager does. Source it from bash:
#
#   source "$(dirname "$0")/lib.sh"
#   window_test_init "$BUILD_DIR" 120  # the build folder with the helpers, the time limit
#   xvfb_start
#   start_program "$LOG" "$BUILD_DIR/orbitraid"; pid=$STARTED_PID
#   wid=$(wait_for_window ORBITRAID)
#
# Everything started through these functions is stopped when the script exits,
# whether it passes or fails. A failed check prints "FAIL: ..." and exits 1.
# Every wait has a deadline, and no deadline reaches past the script's time
# limit (less a margin for cleaning up), so a slow run fails saying what it
# waited for rather than being killed by the test runner.
# Set WINDOW_TEST_KEEP=1 to keep the scratch folder (logs, screenshots).

set -euo pipefail

WINDOW_TEST_TMP=$(mktemp -d -t orbitraid-window.XXXXXX)
WINDOW_TEST_PIDS=()
STARTED_PID=
BUILD_DIR=
WINDOW_TEST_ENDS=
CLEAN_UP_SECONDS=10

# What the game shows and says, for every script that checks it:
# the window's dark blue beside the globe, as the X server reports it,
# shellcheck disable=SC2034 # for the scripts that source this
BACKGROUND="0 0 51"
# and the exit status of a game that refused its data.
# shellcheck disable=SC2034
EXIT_BAD_DATA=1

# milliseconds: the clock, for figures and for how long something took.
milliseconds() { echo $(($(date +%s%N) / 1000000)); }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() { echo "# $*"; }

pass() { echo "ok - $*"; }

_window_test_cleanup() {
    local status=$? pid i
    for ((i = ${#WINDOW_TEST_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${WINDOW_TEST_PIDS[i]}
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${WINDOW_TEST_PIDS[@]}"; do
        _wait_gone "$pid" 50 || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [[ ${WINDOW_TEST_KEEP:-0} == 1 || $status != 0 ]]; then
        echo "# logs and screenshots kept in $WINDOW_TEST_TMP" >&2
    else
        rm -rf "$WINDOW_TEST_TMP"
    fi
}
trap _window_test_cleanup EXIT
# Stopped from outside (a test runner's time limit, Ctrl+C): still clean up.
trap 'exit 143' TERM
trap 'exit 130' INT

# True once the process is gone, polling every 0.1 s up to TRIES times.
_wait_gone() {
    local pid=$1 tries=$2
    while ((tries-- > 0)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# window_test_init BUILD_DIR [TIME_LIMIT]: checks the tools and the helpers
# are there; the waits end TIME_LIMIT seconds from now, less time to clean up
# (without a limit, each wait keeps its own deadline).
window_test_init() {
    BUILD_DIR=$(cd "$1" && pwd)
    WINDOW_TEST_ENDS=$((SECONDS + ${2:-1000000} - CLEAN_UP_SECONDS))
    need_installed Xvfb xdotool xwininfo xprop
    need_built orbitraid-x11-close orbitraid-x11-pixel orbitraid-x11-repeat
}

# need_installed COMMAND...: fails unless every command is on the PATH.
need_installed() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

# need_built PROGRAM...: fails unless every program is in the build folder.
need_built() {
    local tool
    for tool in "$@"; do
        [[ -x $BUILD_DIR/$tool ]] || fail "$tool is not built in $BUILD_DIR"
    done
}

# within SECONDS WHAT: the seconds a wait for WHAT may take: SECONDS, or what
# is left of the script's time limit if that is less. Fails when nothing is
# left.
within() {
    local left=$((WINDOW_TEST_ENDS - SECONDS))
    ((left > 0)) || fail "out of time before waiting for $2"
    echo $(($1 < left ? $1 : left))
}

# poll_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, for
# at most SECONDS (cut to what is left of the time limit); then fails saying
# WHAT was waited for. COMMAND may leave what it saw in SEEN for that message,
# and what it found in FOUND for the caller. Every wait of these scripts goes
# through here.
SEEN=
FOUND=
poll_until() {
    local what=$2 deadline
    deadline=$(within "$1" "$what")
    deadline=$((SECONDS + deadline))
    shift 2
    SEEN=
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited in vain for $what${SEEN:+; last seen: $SEEN}"
        sleep 0.05
    done
}

# xvfb_start [WxHxDEPTH...]: a private X server, with a screen of each size
# given (one of 640x480x24 by default); sets DISPLAY, which names the first.
# The server picks a free display number and tells it through a pipe
# (-displayfd). -noreset: by default the server resets whenever its last
# client leaves, and a program started during that reset cannot connect.
xvfb_start() {
    local fifo=$WINDOW_TEST_TMP/displayfd number seconds size screens=()
    for size in "${@:-640x480x24}"; do screens+=(-screen "$((${#screens[@]} / 3))" "$size"); done
    seconds=$(within 20 "the X server")
    mkfifo "$fifo"
    Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$fifo" \
        2>"$WINDOW_TEST_TMP/xvfb.log" &
    WINDOW_TEST_PIDS+=("$!")
    read -r -t "$seconds" number <"$fifo" ||
        fail "Xvfb did not start: $(cat "$WINDOW_TEST_TMP/xvfb.log")"
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY
}

# start_program LOG COMMAND...: runs it in the background with stdout and
# stderr in LOG; its pid is left in STARTED_PID (call it directly, not in $()).
start_program() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    STARTED_PID=$!
    WINDOW_TEST_PIDS+=("$STARTED_PID")
}

# visible_windows NAME: the ids of the viewable windows whose title is
# exactly NAME, newest last. Read from the whole window tree: a window
# manager puts a program's window one level down, into its frame; and
# xdotool search misses the windows of SDL's message boxes.
visible_windows() {
    local name=$1 id
    for id in $(xwininfo -root -tree | awk -v want="\"$name\":" '$2 == want {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done
    return 0
}

# wait_for_window NAME [SECONDS]: prints the id of the newest visible window
# whose title is exactly NAME.
wait_for_window() {
    poll_until "${2:-20}" "a window named '$1'" _newest_window "$1"
    echo "$FOUND"
}
_newest_window() {
    FOUND=$(visible_windows "$1" | tail -n 1)
    [[ -n $FOUND ]]
}

# is_dialog WINDOW: true for a dialog window, such as a message box.
is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }

# wait_for_message_box TITLE [SECONDS]: prints the id of the visible message
# box with that title (an SDL message box is a dialog window).
wait_for_message_box() {
    poll_until "${2:-20}" "a message box titled '$1'" _message_box "$1"
    echo "$FOUND"
}
_message_box() {
    local id
    for id in $(visible_windows "$1"); do
        if is_dialog "$id"; then
            FOUND=$id
            return 0
        fi
    done
    return 1
}

# window_size WINDOW: prints "WIDTH HEIGHT".
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
}

# click_message_box_button BOX: clicks the button of a one-button message box
# as a person would. The button sits centred at the bottom: walk up from the
# bottom edge until the colour changes, then click a little inside.
click_message_box_button() {
    local box=$1 width height background y
    read -r width height < <(window_size "$box")
    background=$(read_pixel "$box" $((width / 2)) $((height - 1)))
    for ((y = height - 2; y > height / 2; y--)); do
        if [[ $(read_pixel "$box" $((width / 2)) "$y") != "$background" ]]; then
            xdotool mousemove --window "$box" $((width / 2)) $((y - 6)) click 1
            return 0
        fi
    done
    fail "no button found at the bottom of message box $box"
}

# press_key_in WINDOW KEY: gives the window the keyboard focus and types KEY.
press_key_in() { xdotool windowfocus --sync "$1" key "$2"; }

# read_pixel WINDOW X Y: prints "R G B" of that pixel of the window.
read_pixel() { "$BUILD_DIR/orbitraid-x11-pixel" "$@"; }

# wait_for_pixel WINDOW X Y "R G B" [SECONDS]: waits until the window shows
# that colour there, e.g. for the first drawn frame.
wait_for_pixel() {
    poll_until "${5:-20}" "pixel ($2, $3) to be '$4'" _pixel_is "$@"
}
_pixel_is() {
    SEEN=$(read_pixel "$1" "$2" "$3" 2>/dev/null || true)
    [[ $SEEN == "$4" ]]
}

# screenshot WINDOW FILE.png
screenshot() { xwd -silent -id "$1" | convert xwd:- "$2"; }

# send_close WINDOW: what a window manager sends when the close box is clicked.
send_close() { "$BUILD_DIR/orbitraid-x11-close" "$1"; }

# root_window: the id of the display's root window (focusing it takes the
# focus away from every program window).
root_window() { xwininfo -root | awk '/Window id:/ {print $4}'; }

# past_repeat: how long to keep a key held (an argument for sleep) for the
# server to auto-repeat it a few times: its auto-repeat delay and four
# repeats. A length of the press itself, not a wait for something to happen.
past_repeat() {
    local delay interval
    read -r delay interval < <("$BUILD_DIR/orbitraid-x11-repeat")
    printf '%d.%03d' $(((delay + 4 * interval) / 1000)) $(((delay + 4 * interval) % 1000))
}

# log_mark LOG: the number of lines LOG has now, for wait_for_line.
log_mark() { wc -l <"$1" | tr -d ' '; }

# wait_for_line LOG MARK REGEX [SECONDS]: waits for a line matching REGEX
# (whole line) after the first MARK lines of LOG.
wait_for_line() {
    poll_until "${4:-10}" "a line '$3' in $(basename "$1") after line $2" _has_line "$1" "$2" "$3"
}
_has_line() {
    SEEN=$'\n'$(lines_after "$1" "$2" | head -n 40)
    lines_after "$1" "$2" | grep -Eq "^(${3})\$"
}

# lines_after LOG MARK: the lines of LOG after the first MARK.
lines_after() { tail -n "+$(($2 + 1))" "$1"; }

# copy_game DIR: the game and its data files (as the build lists them) laid
# out as in the build folder, so a test can change or break the copy's files.
copy_game() {
    local file
    mkdir -p "$1"
    cp "$BUILD_DIR/orbitraid" "$1/"
    while read -r file; do cp "$BUILD_DIR/$file" "$1/"; done <"$BUILD_DIR/data-files.txt"
}

# wait_for_exit PID [SECONDS]: waits for the program to end and leaves its
# exit status in EXIT_STATUS.
# shellcheck disable=SC2034 # EXIT_STATUS is for the caller
wait_for_exit() {
    local pid=$1 seconds
    seconds=$(within "${2:-10}" "process $1 to end")
    _wait_gone "$pid" $((seconds * 10)) || fail "process $pid still runs after $seconds s"
    EXIT_STATUS=0
    wait "$pid" || EXIT_STATUS=$?
}
