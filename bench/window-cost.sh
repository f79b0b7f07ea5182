#!/usr/bin/env bash
# What the game costs the machine in a real window, against floors that draw
# the game's own picture: the same start-up, textures, visible cells, marker,
# text and pacing (bench/window/FloorProbe.cpp). On a private virtual display
# each program is started once for its title screen and once more for its
# play screen, which it reaches by a Return sent as soon as its window is
# there; the programs take turns, round after round, so that the load of a
# shared machine falls on all of them alike. Per screen it prints the CPU the
# process uses (of one core, user and system), its minor page faults per
# second, its threads and resident memory, and the CPU of the X server that
# shows its frames; then the game's CPU as a multiple of each floor's.
# Prints figures; judges nothing, but stops if a program did not reach the
# screen it is measured on.
#
#   bench/window-cost.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (defaults: build, 2, 4)
#
# SECONDS is the measured time of each screen, after a second of warm-up.
# The screenshots of the last round are kept in BUILD_DIR/window-cost.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tests/window/lib.sh"
window_test_init "${1:-$ROOT/build}"
ROUNDS=${2:-2}
MEASURE_SECONDS=${3:-4}
WARM_UP_SECONDS=1
BACKGROUND="0 0 51"  # the game's dark blue, there once the first frame is shown
PAGE_KB=$(($(getconf PAGESIZE) / 1024))
TICKS_PER_SECOND=$(getconf CLK_TCK)
SHOTS=$BUILD_DIR/window-cost
RESULTS=$WINDOW_TEST_TMP/results

PROGRAMS=(game calls sorted empty)
declare -A COMMAND=(
    [game]="$BUILD_DIR/orbitraid"
    [calls]="$BUILD_DIR/orbitraid-floor-probe calls"
    [sorted]="$BUILD_DIR/orbitraid-floor-probe sorted"
    [empty]="$BUILD_DIR/orbitraid-floor-probe empty"
)
declare -A LABEL=(
    [game]="the game"
    [calls]="floor, the game's calls"
    [sorted]="floor, sorted arrays"
    [empty]="empty window"
)

for program in "${PROGRAMS[@]}"; do
    [[ -x ${COMMAND[$program]%% *} ]] || fail "${COMMAND[$program]%% *} is not built"
done

# proc_counters PID: "USER_TICKS SYSTEM_TICKS MINOR_FAULTS THREADS RSS_KB",
# the whole process (all its threads) now.
proc_counters() {
    local stat fields
    stat=$(<"/proc/$1/stat") || fail "process $1 is gone"
    read -r -a fields <<<"${stat##*) }"  # fields[0] is field 3 of proc(5)
    echo "${fields[11]} ${fields[12]} ${fields[7]} ${fields[17]} $((fields[21] * PAGE_KB))"
}

cpu_ticks() {
    local counters
    read -r -a counters <<<"$(proc_counters "$1")"
    echo $((counters[0] + counters[1]))
}

# measure_screen SCREEN PROGRAM ROUND PID: one line of RESULTS,
# "screen program round user% system% faults/s threads rss_MB server%".
measure_screen() {
    local screen=$1 program=$2 round=$3 pid=$4 start end before after server_before server_after
    start=$EPOCHREALTIME
    before=$(proc_counters "$pid")
    server_before=$(cpu_ticks "$XVFB_PID")
    sleep "$MEASURE_SECONDS"
    end=$EPOCHREALTIME
    after=$(proc_counters "$pid")
    server_after=$(cpu_ticks "$XVFB_PID")
    awk -v screen="$screen" -v program="$program" -v round="$round" -v start="$start" -v end="$end" \
        -v before="$before" -v after="$after" -v sb="$server_before" -v sa="$server_after" \
        -v hz="$TICKS_PER_SECOND" 'BEGIN {
            split(before, b, " "); split(after, a, " ")
            wall = end - start
            printf "%s %s %d %.2f %.2f %.1f %d %.1f %.2f\n", screen, program, round,
                100 * (a[1] - b[1]) / hz / wall, 100 * (a[2] - b[2]) / hz / wall,
                (a[3] - b[3]) / wall, a[4], a[5] / 1024, 100 * (sa - sb) / hz / wall
        }' >>"$RESULTS"
}

# The white of text in the top-left corner, where the play screen's first
# line stands and the title screen shows only background.
top_left_ink() {
    convert "$1" -crop 96x12+0+0 +repage -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

# launch PROGRAM: starts it; leaves its pid in PID and its window in WID.
launch() {
    # shellcheck disable=SC2086  # the command's words are meant to split
    start_program "$WINDOW_TEST_TMP/$1.log" ${COMMAND[$1]}
    PID=$STARTED_PID
    WID=$(wait_for_window ORBITRAID)
}

close_program() {
    send_close "$WID"
    wait_for_exit "$PID" 20
    ((EXIT_STATUS == 0)) || fail "$1 ended with status $EXIT_STATUS: $(cat "$WINDOW_TEST_TMP/$1.log")"
}

# measure_title PROGRAM ROUND: the spinning title screen.
measure_title() {
    launch "$1"
    wait_for_pixel "$WID" 0 0 "$BACKGROUND" 30
    sleep "$WARM_UP_SECONDS"
    measure_screen title "$1" "$2" "$PID"
    screenshot "$WID" "$SHOTS/$1-title.png"
    close_program "$1"
    if [[ $1 != empty ]] && (($(top_left_ink "$SHOTS/$1-title.png") != 0)); then
        fail "$1: text in the title screen's corner, where only the play screen has some"
    fi
}

# measure_play PROGRAM ROUND: the play screen of a program that got Return
# as soon as its window was there. The title's globe turns a degree a frame,
# so every program starts play within a few degrees of the same view and
# draws much the same cells.
measure_play() {
    launch "$1"
    press_key_in "$WID" Return
    wait_for_pixel "$WID" 0 0 "$BACKGROUND" 30
    sleep "$WARM_UP_SECONDS"
    measure_screen play "$1" "$2" "$PID"
    screenshot "$WID" "$SHOTS/$1-play.png"
    close_program "$1"
    if [[ $1 != empty ]] && (($(top_left_ink "$SHOTS/$1-play.png") == 0)); then
        fail "$1 did not reach the play screen"
    fi
}

summarise() {
    awk -v rounds="$ROUNDS" -v seconds="$MEASURE_SECONDS" -v order="${PROGRAMS[*]}" \
        -v labels="${LABEL[game]}|${LABEL[calls]}|${LABEL[sorted]}|${LABEL[empty]}" '
        function median(values,    v, n, i, j, t) {
            n = split(values, v, " ")
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
            }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        function add(key, value) { list[key] = (key in list) ? list[key] " " value : value }
        {
            s = $1; p = $2; r = $3
            cpu[s, p, r] = $4 + $5
            add(s SUBSEP p SUBSEP "cpu", $4 + $5); add(s SUBSEP p SUBSEP "user", $4)
            add(s SUBSEP p SUBSEP "sys", $5); add(s SUBSEP p SUBSEP "faults", $6)
            add(s SUBSEP p SUBSEP "threads", $7); add(s SUBSEP p SUBSEP "rss", $8)
            add(s SUBSEP p SUBSEP "server", $9)
            if ($6 > maxfaults[s, p]) maxfaults[s, p] = $6
        }
        END {
            n = split(order, programs, " "); split(labels, label, "|")
            split("title play", screens, " ")
            printf "medians of %d rounds, %d s per screen\n", rounds, seconds
            printf "%-6s %-24s %21s %17s %8s %9s %9s\n", "", "", "CPU % of one core", "minor faults/s", "", "resident", "X server"
            printf "%-6s %-24s %7s %6s %7s %8s %8s %8s %9s %9s\n", "screen", "program", "total", "user", "system",
                "median", "max", "threads", "MB", "CPU %"
            for (k = 1; k <= 2; k++) for (i = 1; i <= n; i++) {
                s = screens[k]; p = programs[i]; key = s SUBSEP p SUBSEP
                printf "%-6s %-24s %7.1f %6.1f %7.1f %8.0f %8.0f %8d %9.0f %9.1f\n", s, label[i],
                    median(list[key "cpu"]), median(list[key "user"]), median(list[key "sys"]),
                    median(list[key "faults"]), maxfaults[s, p], median(list[key "threads"]),
                    median(list[key "rss"]), median(list[key "server"])
            }
            printf "\nthe game'"'"'s CPU as a multiple of each floor'"'"'s (median of the rounds'"'"' ratios, lowest-highest)\n"
            for (i = 2; i <= n; i++) {
                printf "  %-24s", label[i]
                for (k = 1; k <= 2; k++) {
                    s = screens[k]; ratios = ""; lo = ""; hi = ""
                    for (r = 1; r <= rounds; r++) {
                        if (cpu[s, programs[i], r] <= 0) continue
                        q = cpu[s, "game", r] / cpu[s, programs[i], r]
                        ratios = ratios " " q
                        if (lo == "" || q < lo) lo = q
                        if (hi == "" || q > hi) hi = q
                    }
                    if (ratios == "") printf "   %s  -", s
                    else printf "   %s %5.2f (%.2f-%.2f)", s, median(ratios), lo, hi
                }
                printf "\n"
            }
        }' "$RESULTS"
}

mkdir -p "$SHOTS"
cd "$BUILD_DIR"  # the probes load the game's textures and map from here
xvfb_start
XVFB_PID=${WINDOW_TEST_PIDS[0]}
: >"$RESULTS"
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
for ((round = 1; round <= ROUNDS; round++)); do
    # Each round starts with the next program, so none is always first.
    for screen in title play; do
        for ((k = 0; k < ${#PROGRAMS[@]}; k++)); do
            "measure_$screen" "${PROGRAMS[(k + round - 1) % ${#PROGRAMS[@]}]}" "$round"
        done
    done
done
echo "machine load (1, 5, 15 min averages) before: $load_before  after: $(cut -d ' ' -f 1-3 /proc/loadavg)  cores: $(nproc)"
summarise
echo "screenshots of the last round: $SHOTS"
