#!/usr/bin/env bash
# Runs the real-window stage of tools/test.sh (the platform's window tests and
# the end-to-end games) again and again, every other run with a second core
# kept busy by `yes`, and counts the failures with their causes. A test that
# fails by timing or chance shows up here.
#
#   tools/stability.sh [RUNS]     20 runs by default; the build must exist
#
# Each run's output is kept in BUILD_DIR/stability/run-NN.log; the summary
# names the tests that failed and the first line each printed about why.
# Exit status 0 only when every run passed.
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${ORBITRAID_BUILD_DIR:-$ROOT/build}
RUNS=${1:-20}
LOGS=$BUILD_DIR/stability
BUSY_PID=

stop_busy() {
    if [[ -n $BUSY_PID ]]; then
        kill "$BUSY_PID" 2>/dev/null
        wait "$BUSY_PID" 2>/dev/null
        BUSY_PID=
    fi
}
trap stop_busy EXIT

# causes LOG: one line per failed test: its name and the first thing it said
# about the failure (a script's FAIL line, a helper's complaint, the line
# after a GoogleTest "Failure", or ctest's verdict).
causes() {
    local log=$1 test reason
    while read -r test; do
        reason=$(awk -v t="$test" '
            index($0, "Test #") && index($0, ": " t " ") { inside = 1; verdict = $0; sub(/.*\*\*\*/, "", verdict); next }
            inside && /^ +Start +[0-9]+: / { exit }
            inside && /^(FAIL: |orbitraid-e2e-[a-z]+: )/ { found = $0; exit }
            inside && /: Failure$/ { getline found; exit }
            END { print (found != "" ? found : verdict) }' "$log")
        echo "$test: ${reason:-no reason printed}"
    done < <(sed -n '/The following tests FAILED:/,$p' "$log" | sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p')
}

main() {
    [[ -d $BUILD_DIR ]] || {
        echo "stability.sh: no build in $BUILD_DIR; run tools/test.sh build first" >&2
        return 2
    }
    mkdir -p "$LOGS"
    local run load started seconds status failed_runs=0 summary=() all_causes=()
    for ((run = 1; run <= RUNS; run++)); do
        load=quiet
        if ((run % 2 == 0)); then
            load=busy
            yes >/dev/null &
            BUSY_PID=$!
        fi
        started=$SECONDS
        local log
        log=$(printf '%s/run-%02d.log' "$LOGS" "$run")
        ORBITRAID_BUILD_DIR=$BUILD_DIR "$ROOT/tools/test.sh" window >"$log" 2>&1
        status=$?
        seconds=$((SECONDS - started))
        stop_busy
        if ((status == 0)); then
            summary+=("$(printf 'run %2d  %-5s  %4d s  passed' "$run" "$load" "$seconds")")
        else
            failed_runs=$((failed_runs + 1))
            summary+=("$(printf 'run %2d  %-5s  %4d s  FAILED (%s)' "$run" "$load" "$seconds" "$log")")
            while read -r cause; do all_causes+=("run $run ($load): $cause"); done < <(causes "$log")
        fi
        echo "${summary[-1]}"
    done
    echo
    echo "==== stability: $RUNS runs of the window stage, every other one with a core kept busy"
    printf '%s\n' "${summary[@]}"
    echo "failed runs: $failed_runs of $RUNS"
    ((${#all_causes[@]} == 0)) || printf '  %s\n' "${all_causes[@]}"
    ((failed_runs == 0))
}

main "$@"
