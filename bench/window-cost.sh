#!/usr/bin/env bash
# What the game costs the machine in a real window, against floors that draw
# the game's own picture: the same start-up, textures, visible cells, marker,
# text and pacing (bench/window/FloorProbe.cpp). Per screen it prints the CPU
# the process uses (of one core, user and system), the frames it shows per
# second (a preloaded library, bench/window/SwapLog.c, logs their times) and
# how evenly, its CPU per frame, its minor page faults per second, its threads
# and resident memory, the CPU of the X server that shows its frames, and
# the texture binds and draw calls of its frames (counted by the same
# library); then the game's CPU per frame as a multiple of each floor's.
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
WINDOW_STEP=336      # the windows' spacing on the display
PAGE_KB=$(($(getconf PAGESIZE) / 1024))
TICKS_PER_SECOND=$(getconf CLK_TCK)
SHOTS=$BUILD_DIR/window-cost
TURNS=$WINDOW_TEST_TMP/turns
RESULTS=$WINDOW_TEST_TMP/results
SWAP_LOG_LIBRARY=$BUILD_DIR/orbitraid-swap-log.so

PROGRAMS=(game calls sorted empty)
declare -A COMMAND=(
    [game]="$BUILD_DIR/orbitraid"
    [calls]="$BUILD_DIR/orbitraid-floor-probe calls"
    [sorted]="$BUILD_DIR/orbitraid-floor-probe sorted"
    [empty]="$BUILD_DIR/orbitraid-floor-probe empty"
)
declare -A LABEL=(
    [game]="the game"
    [calls]="floor, cell by cell"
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
[[ -f $SWAP_LOG_LIBRARY ]] || fail "$SWAP_LOG_LIBRARY is not built"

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
    poll_until 20 "a new ORBITRAID window" _unowned_window
    echo "$FOUND"
}
_unowned_window() {
    local id known program
    for id in $(visible_windows ORBITRAID 2>/dev/null); do
        known=0
        for program in "${!WINDOWS[@]}"; do [[ ${WINDOWS[$program]} == "$id" ]] && known=1; done
        if ((known == 0)); then
            FOUND=$id
            return 0
        fi
    done
    return 1
}

# enter_play PROGRAM: Return, sent once the first frame is shown (a key sent
# earlier can be lost in the window's first focus change); sent again if the
# play screen's text does not show. The empty window shows no text to check.
enter_play() {
    local _ shot=$WINDOW_TEST_TMP/$1-entering.png
    for _ in 1 2 3; do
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
        start_program "$WINDOW_TEST_TMP/$program-$screen.log" env LD_PRELOAD="$SWAP_LOG_LIBRARY" \
            ORBITRAID_SWAP_LOG="$WINDOW_TEST_TMP/$program-$screen.swaps" ${COMMAND[$program]}
        PIDS[$program]=$STARTED_PID
        WINDOWS[$program]=$(newest_window)
        xdotool windowmove "${WINDOWS[$program]}" $((place * WINDOW_STEP + 16)) 32
        wait_for_pixel "${WINDOWS[$program]}" 0 0 "$BACKGROUND" 30
        [[ $screen == play ]] && enter_play "$program"
        place=$((place + 1))
    done
}

# measure_turn SCREEN PROGRAM ROUND: resumes the program, measures it alone
# and stops it again; one line of TURNS, "screen program round start_us
# end_us user_ticks system_ticks faults threads rss_kb server_ticks".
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
    awk -v line="$screen $program $round" -v start="$start" -v end="$end" -v before="$before" -v after="$after" \
        -v server=$((server_after - server_before)) 'BEGIN {
            split(before, b, " "); split(after, a, " ")
            printf "%s %.0f %.0f %d %d %d %d %d %d\n", line, start * 1e6, end * 1e6,
                a[1] - b[1], a[2] - b[2], a[3] - b[3], a[4], a[5], server
        }' >>"$TURNS"
    screenshot "${WINDOWS[$program]}" "$SHOTS/$program-$screen.png"
}

# count_frames SCREEN: adds to each of the screen's TURNS, now that its
# programs have ended and written their swap logs, the frames shown within
# the turn, how many of the intervals between them were 16 or 17 ms (15.5
# to 17.5 ms), and the texture binds and draw calls of those frames, in all
# and in the frame with the most; the result goes to RESULTS.
count_frames() {
    local screen=$1 turn program
    while read -r turn; do
        read -r _ program _ <<<"$turn"
        awk -v turn="$turn" 'BEGIN { split(turn, t, " "); start = t[4]; end = t[5] }
            $1 >= start && $1 <= end {
                frames++
                if (previous && $1 - previous >= 15500 && $1 - previous < 17500) paced++
                previous = $1
                binds += $2; draws += $3
                if ($2 > most_binds) most_binds = $2
                if ($3 > most_draws) most_draws = $3
            }
            END { printf "%s %d %d %d %d %d %d\n", turn, frames, paced, binds, draws, most_binds, most_draws }' \
            "$WINDOW_TEST_TMP/$program-$screen.swaps"
    done < <(awk -v screen="$screen" '$1 == screen' "$TURNS") >>"$RESULTS"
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
    count_frames "$screen"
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

# The table of medians over the turns, then the headline: the game's CPU per
# frame shown as a multiple of each other program's, turn by turn. Per frame,
# because a program that cannot keep the pace on a busy machine shows fewer
# frames and so uses less CPU; at the full 60 frames a second both ratios are
# the same.
summarise() {
    local labels program
    labels=$(for program in "${PROGRAMS[@]}"; do printf '%s|' "${LABEL[$program]}"; done)
    awk -v rounds="$ROUNDS" -v seconds="$MEASURE_SECONDS" -v hz="$TICKS_PER_SECOND" \
        -v order="${PROGRAMS[*]}" -v labels="$labels" '
        function median(values,    v, n, i, j, t) {
            n = split(values, v, " ")
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
            }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        function add(name, value) { key = s SUBSEP p SUBSEP name; list[key] = (key in list) ? list[key] " " value : value }
        function get(name) { return median(list[s SUBSEP p SUBSEP name]) }
        # screen program round start_us end_us user system faults threads rss_kb server frames paced
        # binds draws most_binds most_draws
        {
            s = $1; p = $2; r = $3; wall = ($5 - $4) / 1e6
            cpu = 100 * ($6 + $7) / hz / wall
            add("cpu", cpu); add("user", 100 * $6 / hz / wall); add("system", 100 * $7 / hz / wall)
            add("faults", $8 / wall); add("threads", $9); add("rss", $10 / 1024); add("server", 100 * $11 / hz / wall)
            add("fps", $12 / wall); add("paced", $12 > 1 ? 100 * $13 / ($12 - 1) : 0)
            if ($8 / wall > maxfaults[s, p]) maxfaults[s, p] = $8 / wall
            per_frame[s, p, r] = $12 > 0 ? 1000 * ($6 + $7) / hz / $12 : 0
            add("per_frame", per_frame[s, p, r])
            add("binds", $12 > 0 ? $14 / $12 : 0); add("draws", $12 > 0 ? $15 / $12 : 0)
            if ($16 > most_binds[s, p]) most_binds[s, p] = $16
            if ($17 > most_draws[s, p]) most_draws[s, p] = $17
        }
        END {
            n = split(order, programs, " "); split(labels, label, "|")
            split("title play", screens, " ")
            printf "medians of %d turns of %d s per program and screen\n", rounds, seconds
            printf "%-6s %-24s %20s %12s %12s %15s %7s %8s %8s\n", "", "", "CPU % of one core", "frames", "CPU ms",
                "minor faults/s", "", "resident", "X server"
            printf "%-6s %-24s %6s %6s %6s %6s %5s %12s %7s %7s %7s %8s %8s\n", "screen", "program", "total", "user", "system",
                "per s", "16/17", "per frame", "median", "max", "threads", "MB", "CPU %"
            for (k = 1; k <= 2; k++) for (i = 1; i <= n; i++) {
                s = screens[k]; p = programs[i]
                printf "%-6s %-24s %6.1f %6.1f %6.1f %6.1f %4.0f%% %12.2f %7.0f %7.0f %7d %8.0f %8.1f\n", s, label[i],
                    get("cpu"), get("user"), get("system"), get("fps"), get("paced"), get("per_frame"),
                    get("faults"), maxfaults[s, p], get("threads"), get("rss"), get("server")
            }
            printf "(16/17: the share of intervals between frames of 16 or 17 ms, from 15.5 to 17.5)\n"
            printf "\n%-6s %-24s %16s %16s\n", "", "", "binds a frame", "draws a frame"
            printf "%-6s %-24s %8s %7s %8s %7s\n", "screen", "program", "mean", "most", "mean", "most"
            for (k = 1; k <= 2; k++) for (i = 1; i <= n; i++) {
                s = screens[k]; p = programs[i]
                printf "%-6s %-24s %8.1f %7d %8.1f %7d\n", s, label[i], get("binds"), most_binds[s, p], get("draws"),
                    most_draws[s, p]
            }
            printf "(mean: the median over the turns of a turn'"'"'s mean; most: the most in one frame of any turn;\n"
            printf " draws: glBegin, glDrawArrays and glDrawElements calls; a frame runs from one swap to the next)\n"
            printf "\nthe game'"'"'s CPU per frame as a multiple of each other program'"'"'s (median of the turns, lowest-highest)\n"
            for (i = 2; i <= n; i++) {
                printf "  %-24s", label[i]
                for (k = 1; k <= 2; k++) {
                    s = screens[k]; ratios = ""; lo = ""; hi = ""
                    for (r = 1; r <= rounds; r++) {
                        if (per_frame[s, programs[i], r] <= 0) continue
                        q = per_frame[s, "game", r] / per_frame[s, programs[i], r]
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
xvfb_start "$((${#PROGRAMS[@]} * WINDOW_STEP + 32))x320x24"
XVFB_PID=${WINDOW_TEST_PIDS[0]}
: >"$TURNS"
: >"$RESULTS"
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
measure_screen title
measure_screen play
echo "machine load (1, 5, 15 min averages) before: $load_before  after: $(cut -d ' ' -f 1-3 /proc/loadavg)  cores: $(nproc)"
summarise
echo "screenshots: $SHOTS"
