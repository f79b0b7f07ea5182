#!/usr/bin/env bash
# Loading the worst set of textures the game accepts, in the real program on
# a virtual display: eight files at the size limit (32 MiB), each a picture of
# 1023 x 1023 pixels (one short of the side limit, so that it is resampled as
# well), 16-bit RGBA, Adam7 interlaced, of noise that hardly compresses, the
# rest of the file skipped chunks; and a set of small pictures each behind
# 999 compressed text chunks that would inflate to some 8 GB a file. Prints, run by run and as medians, the time
# from start to the first drawn frame, the processor time the game used until
# then (what a busy machine does not change) and its peak resident memory,
# beside the same for the game's own textures. Judges nothing.
#
#   bench/texture-load.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tests/window/lib.sh"
window_test_init "${1:-$ROOT/build}"
RUNS=${2:-5}
maker=$BUILD_DIR/orbitraid-png-maker
[[ -x $maker ]] || fail "orbitraid-png-maker is not built in $BUILD_DIR (it comes with the tests)"
xvfb_start 640x480x24

SIDE=1023
FILE_BYTES=$((32 << 20))
mapfile -t TEXTURES < <(grep '\.png$' "$BUILD_DIR/data-files.txt")

TICKS_PER_SECOND=$(getconf CLK_TCK)

# The processor time, user and system, that process PID has used, in ms.
cpu_milliseconds() {
    awk -v tick="$TICKS_PER_SECOND" '{sub(/.*\) /, ""); print int(($12 + $13) * 1000 / tick)}' "/proc/$1/stat"
}

# One run: prints "MS CPU_MS KB", the time to the first frame, the processor
# time and the peak resident memory (VmHWM) then.
first_frame() {
    local game=$1 started window peak cpu
    started=$(milliseconds)
    start_program "$game/stderr.log" "$game/orbitraid"
    local pid=$STARTED_PID
    window=$(wait_for_window ORBITRAID 60)
    wait_for_pixel "$window" 5 5 "$BACKGROUND" 120
    local shown=$(($(milliseconds) - started))
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    cpu=$(cpu_milliseconds "$pid")
    send_close "$window"
    wait_for_exit "$pid" 20
    echo "$shown $cpu $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

measure() {
    local label=$1 game=$2 results=$WINDOW_TEST_TMP/$1.txt run
    for ((run = 1; run <= RUNS; run++)); do
        first_frame "$game" | tee -a "$results" | awk -v label="$label" -v run="$run" \
            '{printf "%-20s run %d: first frame after %5d ms, %5d ms of CPU, peak %6.1f MB\n", label, run, $1, $2, $3 / 1024}'
    done
    printf "%-20s median: first frame after %5d ms, %5d ms of CPU, peak %6.1f MB\n" "$label" \
        "$(cut -d' ' -f1 "$results" | median)" "$(cut -d' ' -f2 "$results" | median)" \
        "$(cut -d' ' -f3 "$results" | median | awk '{print $1 / 1024}')"
}

shipped=$WINDOW_TEST_TMP/shipped
copy_game "$shipped"
worst=$WINDOW_TEST_TMP/worst
copy_game "$worst"
for name in "${TEXTURES[@]}"; do "$maker" "$worst/$name" "$SIDE" "$SIDE" noise "$FILE_BYTES"; done
echo "worst accepted set: ${#TEXTURES[@]} files of $(stat -c %s "$worst/${TEXTURES[0]}") bytes, $SIDE x $SIDE pixels each"

measure "shipped textures" "$shipped"
measure "worst accepted set" "$worst"
texts=$WINDOW_TEST_TMP/texts
copy_game "$texts"
for name in "${TEXTURES[@]}"; do "$maker" "$texts/$name" 32 32 texts "$FILE_BYTES"; done
echo "text-chunk set: ${#TEXTURES[@]} files of $(stat -c %s "$texts/${TEXTURES[0]}") bytes, 32 x 32 pixels behind compressed text chunks"
measure "text-chunk set" "$texts"
