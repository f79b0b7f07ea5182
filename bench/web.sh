#!/usr/bin/env bash
# Figures of the browser page, beside the native game in the same run: the
# sizes of the program, its JavaScript and its data, plain and gzipped (what
# a web server compressing its answers sends); then in Debian's Chromium,
# headless, the time from the start of navigation to the first frame shown,
# and on the title screen and in play the frames a second, the spread of the
# frame intervals and the CPU of the whole browser (bench/web-figures.mjs);
# then the CPU of the native game on a virtual display over as long on the
# same two screens. Prints figures; judges nothing.
#
#   bench/web.sh BUILD_DIR WEB_DIR [SECONDS]   (SECONDS per screen, default 5)
#
# WEB_DIR is where tools/web-page.sh made the page (tests/web/run.sh makes
# it, and installs the browser driver, in the web stage).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tests/window/lib.sh"
window_test_init "$1"
WEB_DIR=$2
MEASURE_SECONDS=${3:-5}
BACKGROUND="0 0 51"  # the game's dark blue, there once the first frame is shown
TICKS_PER_SECOND=$(getconf CLK_TCK)

page=$(find "$WEB_DIR" -maxdepth 1 -type d -name 'orbitraid-*-web' | sort | tail -n 1)
[[ -n $page ]] || fail "no page in $WEB_DIR; make it with tools/web-page.sh"

sizes() {
    local file
    for file in orbitraid.wasm orbitraid.js orbitraid-data.data orbitraid-data.js index.html; do
        printf '  %-20s %8d bytes, %7d gzipped\n' "$file" "$(stat -c %s "$page/$file")" \
            "$(gzip -9 -c "$page/$file" | wc -c)"
    done
}

cpu_ticks() {
    local stat fields
    stat=$(<"/proc/$1/stat") || fail "process $1 is gone"
    read -r -a fields <<<"${stat##*) }"  # fields[0] is field 3 of proc(5)
    echo $((fields[11] + fields[12]))
}

# native_cpu PID LABEL: the share of one core the process uses over the
# measuring time.
native_cpu() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$MEASURE_SECONDS"
    after=$(cpu_ticks "$1")
    echo "native, $2: the game's CPU $((100 * (after - before) / TICKS_PER_SECOND / MEASURE_SECONDS)) % of a core"
}

# The white of text in the top-left corner, where the play screen's first
# line stands and the title screen shows only background.
top_left_ink() {
    convert "$1" -crop 96x12+0+0 +repage -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

native_figures() {
    local window shot=$WINDOW_TEST_TMP/native-play.png _
    xvfb_start 640x480x24
    start_program "$WINDOW_TEST_TMP/game.log" "$BUILD_DIR/orbitraid"
    window=$(wait_for_window ORBITRAID)
    wait_for_pixel "$window" 0 0 "$BACKGROUND" 30
    sleep 1  # past the first frames
    native_cpu "$STARTED_PID" "title screen"
    for _ in 1 2 3; do
        press_key_in "$window" Return
        sleep 1
        screenshot "$window" "$shot"
        (($(top_left_ink "$shot") > 0)) && break
    done
    (($(top_left_ink "$shot") > 0)) || fail "the native game did not reach the play screen"
    native_cpu "$STARTED_PID" "play"
}

echo "the page's files ($(basename "$page")):"
sizes
node "$ROOT/bench/web-figures.mjs" "$page" "$MEASURE_SECONDS"
native_figures
