#!/usr/bin/env bash
# Installs what the project needs, builds it with warnings as errors and runs
# every test: the unit tests, then the tests in real windows (each of those
# starts and stops its own virtual display); last, it prints the frame pacing
# figures.
#
#   tools/test.sh                 every stage, in order
#   tools/test.sh unit window     only the stages named (the build must exist)
#
# A stage is a function named stage_<name>, listed in STAGES. To add one (a
# sanitizer build, fuzzing runs, benchmarks), write the function and add its
# name to STAGES. The build folder is ./build unless ORBITRAID_BUILD_DIR says
# otherwise; stages that need a build of their own make it beside it.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${ORBITRAID_BUILD_DIR:-$ROOT/build}
JOBS=2

STAGES=(deps build unit window pacing sim bench sanitize fuzz)

stage_deps() {
    "$ROOT/tools/install-deps.sh"
}

stage_build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DORBITRAID_WERROR=ON -DORBITRAID_TESTS=ON
    cmake --build "$BUILD_DIR" -j"$JOBS"
}

stage_unit() {
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" --label-exclude window
}

# One at a time: these time real input and frames on a shared machine.
stage_window() {
    ctest --test-dir "$BUILD_DIR" --output-on-failure --label-regex window
}

# Figures only: frame pacing of the real window on a virtual display.
stage_pacing() {
    "$ROOT/bench/pacing.sh" "$BUILD_DIR"
}

# Whole matches without a window, the human's side played by the runner's
# bot: the summary, the runner's speed and a chart of the first match; fails
# if the heap grows from match to match.
stage_sim() {
    "$BUILD_DIR/orbitraid-sim" --matches 20 --seed 1 --check-memory --chart "$BUILD_DIR/sim-chart.png"
    echo "chart of the first match: $BUILD_DIR/sim-chart.png"
}

# Figures only: CPU time of a play frame and of its parts (read the medians),
# then what the game costs in a real window against probes that draw the same
# picture (about two minutes).
stage_bench() {
    "$BUILD_DIR/orbitraid-bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
    "$ROOT/bench/window-cost.sh" "$BUILD_DIR"
}

# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer over the unit
# tests, then a soak of 200 headless matches in one process, capped at 3000
# play frames each, that also fails if the heap grows from match to match, and
# 10 whole matches, where rockets fly and a side collapses.
stage_sanitize() {
    local dir=$BUILD_DIR-asan
    cmake -S "$ROOT" -B "$dir" -DORBITRAID_WERROR=ON -DORBITRAID_TESTS=ON -DORBITRAID_BENCH=OFF \
        -DORBITRAID_SANITIZE=ON
    cmake --build "$dir" -j"$JOBS"
    local -x ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
    ctest --test-dir "$dir" --output-on-failure -j"$JOBS" --label-exclude window
    "$dir/orbitraid-sim" --matches 200 --seed 2 --max-frames 3000 --check-memory
    "$dir/orbitraid-sim" --matches 10 --seed 3 --check-memory
}

# libFuzzer on the map file and on the PNG path, 60 seconds each, from the
# committed seeds; what the fuzzer finds new stays in the build folder.
stage_fuzz() {
    local dir=$BUILD_DIR-fuzz target
    cmake -S "$ROOT" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORBITRAID_FUZZ=ON \
        -DORBITRAID_TESTS=OFF -DORBITRAID_BENCH=OFF
    cmake --build "$dir" -j"$JOBS" --target orbitraid-fuzz-map orbitraid-fuzz-png
    for target in map png; do
        mkdir -p "$dir/corpus/$target" "$dir/artifacts"
        "$dir/orbitraid-fuzz-$target" -max_total_time=60 -max_len=65536 -timeout=20 -rss_limit_mb=3072 \
            -artifact_prefix="$dir/artifacts/$target-" -print_final_stats=1 \
            "$dir/corpus/$target" "$ROOT/fuzz/corpus/$target"
    done
}

run_stage() {
    local name=$1 started=$SECONDS
    declare -F "stage_$name" >/dev/null || {
        echo "test.sh: no stage '$name' (stages: ${STAGES[*]})" >&2
        return 2
    }
    echo "==== stage $name"
    "stage_$name"
    echo "==== stage $name passed in $((SECONDS - started)) s"
}

main() {
    local stages=("$@")
    ((${#stages[@]} > 0)) || stages=("${STAGES[@]}")
    local stage
    for stage in "${stages[@]}"; do
        run_stage "$stage"
    done
}

main "$@"
