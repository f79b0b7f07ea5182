#!/usr/bin/env bash
# What the game costs the machine in a real window, against floors that draw
# the game's own picture: the same start-up, textures, visible cells, marker,
# text and pacing (bench/window/FloorProbe.cpp). Per screen it prints the CPU
# the process uses (of one core, user and system), its minor page faults per
# second, its threads and resident memory, and the CPU of the X server that
# shows its frames; then the game's CPU as a multiple of each floor's.
# Prints figures; judges nothing, but stops if a program does not reach the
# screen it is measured on.
#
#   bench/window-cost.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (defaults: build, 2, 4)
#
# How: for each screen, every program is started in a window of its own on
# one private virtual display, the windows side by side; for the play screen
# each gets Return right after its first frame, and since the title's globe
# turns a degree a frame, all of them play within a few degrees of the same
# view and draw much the same cells. They warm up together (the first seconds
# of a process are not its steady state: its heap is still settling), then
# they take turns, ROUNDS times: one runs for SECONDS while the others are
# stopped, so that the measured one has the machine to itself and the load of
# a shared machine falls on all of them alike. The screenshots of the last
# turn of each are kept in BUILD_DIR/window-cost.
#
# WINDOW_COST_ALSO="NAME=COMMAND" adds a program to the turns, say an older
# build of the game to compare with.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tests/window/lib.sh"
window_test_init "${1:-$ROOT/build}"
ROUNDS=${2:-2}
MEASURE_SECONDS=${3:-4}
WARM_UP_SECONDS=8    # all programs together, before the first turn
RESUME_SECONDS=0.5   # a resumed program's first frames are not measured
BACKGROUND="0 0 51"  # the game's dark blue, there once the first frame is shown
WINDOW_STEP=336      # the windows' spacing on the display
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

if [[ -n ${WINDOW_COST_ALSO:-} ]]; then
    PROGRAMS+=("${WINDOW_COST_ALSO%%=*}")
    COMMAND[${WINDOW_COST_ALSO%%=*}]=${WINDOW_COST_ALSO#*=}
    LABEL[${WINDOW_COST_ALSO%%=*}]=${WINDOW_COST_ALSO%%=*}
fi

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

# The white of text in the top-left corner, where the play screen's first
# line stands and the title screen shows only background.
top_left_ink() {
    convert "$1" -crop 96x12+0+0 +repage -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

declare -A PIDS WINDOWS

# newest_window: the id of the ORBITRAID window that none of the programs
# started so far owns.
newest_window() {
    local deadline=$((SECONDS + 20)) id known program
    while ((SECONDS < deadline)); do
        for id in $(visible_windows ORBITRAID 2>/dev/null); do
            known=0
            for program in "${!WINDOWS[@]}"; do [[ ${WINDOWS[$program]} == "$id" ]] && known=1; done
            ((known)) || { echo "$id"; return 0; }
        done
        sleep 0.05
    done
    fail "no new ORBITRAID window appeared"
}

# enter_play PROGRAM: Return, sent once the first frame is shown (a key sent
# earlier can be lost in the window's first focus change); sent again if the
# play screen's text does not show. The empty window shows no text to check.
enter_play() {
    local try shot=$WINDOW_TEST_TMP/$1-entering.png
    for try in 1 2 3; do
        press_key_in "${WINDOWS[$1]}" Return
        [[ $1 == empty ]] && return 0
        sleep 0.5
        screenshot "${WINDOWS[$1]}" "$shot"
        (($(top_left_ink "$shot") > 0)) && return 0
    done
    fail "$1 did not reach the play screen"
}

# start_screen SCREEN: every program started, in its place on the display,
# shown its first frame and taken to SCREEN.
start_screen() {
    local screen=$1 program place=0
    PIDS=()
    WINDOWS=()
    for program in "${PROGRAMS[@]}"; do
        # shellcheck disable=SC2086  # the command's words are meant to split
        start_program "$WINDOW_TEST_TMP/$program-$screen.log" ${COMMAND[$program]}
        PIDS[$program]=$STARTED_PID
        WINDOWS[$program]=$(newest_window)
        xdotool windowmove "${WINDOWS[$program]}" $((place * WINDOW_STEP + 16)) 32
        wait_for_pixel "${WINDOWS[$program]}" 0 0 "$BACKGROUND" 30
        [[ $screen == play ]] && enter_play "$program"
        place=$((place + 1))
    done
}

# measure_turn SCREEN PROGRAM ROUND: resumes the program, measures it alone
# and stops it again; one line of RESULTS, "screen program round user%
# system% faults/s threads rss_MB server%".
measure_turn() {
    local screen=$1 program=$2 round=$3 pid=${PIDS[$2]} start end before after server_before server_after
    kill -CONT "$pid"
    sleep "$RESUME_SECONDS"
    start=$EPOCHREALTIME
    before=$(proc_counters "$pid")
    server_before=$(cpu_ticks "$XVFB_PID")
    sleep "$MEASURE_SECONDS"
    end=$EPOCHREALTIME
    after=$(proc_counters "$pid")
    server_after=$(cpu_ticks "$XVFB_PID")
    kill -STOP "$pid"
    awk -v screen="$screen" -v program="$program" -v round="$round" -v start="$start" -v end="$end" \
        -v before="$before" -v after="$after" -v sb="$server_before" -v sa="$server_after" \
        -v hz="$TICKS_PER_SECOND" 'BEGIN {
            split(before, b, " "); split(after, a, " ")
            wall = end - start
            printf "%s %s %d %.2f %.2f %.1f %d %.1f %.2f\n", screen, program, round,
                100 * (a[1] - b[1]) / hz / wall, 100 * (a[2] - b[2]) / hz / wall,
                (a[3] - b[3]) / wall, a[4], a[5] / 1024, 100 * (sa - sb) / hz / wall
        }' >>"$RESULTS"
    screenshot "${WINDOWS[$program]}" "$SHOTS/$program-$screen.png"
}

# close_screen SCREEN: resumes every program and closes it.
close_screen() {
    local program
    for program in "${PROGRAMS[@]}"; do kill -CONT "${PIDS[$program]}"; done
    for program in "${PROGRAMS[@]}"; do
        send_close "${WINDOWS[$program]}"
        wait_for_exit "${PIDS[$program]}" 20
        ((EXIT_STATUS == 0)) ||
            fail "$program ended with status $EXIT_STATUS: $(cat "$WINDOW_TEST_TMP/$program-$1.log")"
    done
}

# measure_screen SCREEN: warm-up together, then ROUNDS rounds of turns; each
# round starts with the next program, so that none is always first.
measure_screen() {
    local screen=$1 round k program
    start_screen "$screen"
    sleep "$WARM_UP_SECONDS"
    for program in "${PROGRAMS[@]}"; do kill -STOP "${PIDS[$program]}"; done
    for ((round = 1; round <= ROUNDS; round++)); do
        for ((k = 0; k < ${#PROGRAMS[@]}; k++)); do
            measure_turn "$screen" "${PROGRAMS[(k + round - 1) % ${#PROGRAMS[@]}]}" "$round"
        done
    done
    close_screen "$screen"
    for program in "${PROGRAMS[@]}"; do
        [[ $program == empty ]] && continue
        if [[ $screen == title ]] && (($(top_left_ink "$SHOTS/$program-title.png") != 0)); then
            fail "$program: text in the title screen's corner, where only the play screen has some"
        fi
        if [[ $screen == play ]] && (($(top_left_ink "$SHOTS/$program-play.png") == 0)); then
            fail "$program left the play screen"
        fi
    done
}

summarise() {
    local labels program
    labels=$(for program in "${PROGRAMS[@]}"; do printf '%s|' "${LABEL[$program]}"; done)
    awk -v rounds="$ROUNDS" -v seconds="$MEASURE_SECONDS" -v order="${PROGRAMS[*]}" -v labels="$labels" '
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
            printf "medians of %d turns of %d s per program and screen\n", rounds, seconds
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
            printf "\nthe game'"'"'s CPU as a multiple of each other program'"'"'s (median of the rounds'"'"' ratios, lowest-highest)\n"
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
xvfb_start "$((${#PROGRAMS[@]} * WINDOW_STEP + 32))x320x24"
XVFB_PID=${WINDOW_TEST_PIDS[0]}
: >"$RESULTS"
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
measure_screen title
measure_screen play
echo "machine load (1, 5, 15 min averages) before: $load_before  after: $(cut -d ' ' -f 1-3 /proc/loadavg)  cores: $(nproc)"
summarise
echo "screenshots: $SHOTS"
