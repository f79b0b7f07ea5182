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

STAGES=(deps build unit window pacing)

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
