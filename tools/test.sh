#!/usr/bin/env bash
# Installs what the project needs, checks every script with shellcheck,
# builds it with warnings as errors and runs every test: the unit tests, then
# the tests in real windows (each of those starts and stops its own virtual
# display); then figures (frame pacing, the headless runner, benchmarks), the
# sanitizer build and fuzzing. Each stage prints its time, and a table of all
# of them comes at the end, also when a stage fails.
#
#   tools/test.sh                 every stage, in order
#   tools/test.sh unit window     only the stages named (the build must exist)
#
# A stage is a function named stage_<name>, listed in STAGES. To add one,
# write the function and add its name to STAGES. The build folder is ./build
# unless ORBITRAID_BUILD_DIR says otherwise; stages that need a build of their
# own make it beside it. Every build goes through the compiler cache when
# ccache is installed (see use_compiler_cache).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${ORBITRAID_BUILD_DIR:-$ROOT/build}
JOBS=2

STAGES=(deps lint build unit window pacing loading sim bench sanitize fuzz windows package web)

# Filled by use_compiler_cache: the CMake arguments that put ccache in front
# of the compilers.
CACHE_ARGS=()

# The cache lives outside the clone, so that a fresh clone on the same
# machine reuses what an earlier run compiled. Paths under the clone are
# hashed relative to it and the build folder is left out of the hash, so a
# clone in another folder hits the same entries.
use_compiler_cache() {
    command -v ccache >/dev/null || return 0
    export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orbitraid-ccache}
    export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=true
    CACHE_ARGS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}

# configure DIR CMAKE_ARGS...: configures a build folder of the project.
configure() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" "${CACHE_ARGS[@]}" "$@"
}

stage_deps() {
    "$ROOT/tools/install-deps.sh"
}

# Runs shellcheck over every script the repository tracks: the .sh files and the
# other files that start with a shebang (.shellcheckrc holds its settings).
stage_lint() {
    local scripts
    mapfile -t scripts < <(cd "$ROOT" && {
        git ls-files '*.sh'
        git ls-files -z | xargs -0 grep -l --binary-files=without-match '^#!' --
    } | sort -u)
    echo "shellcheck on ${#scripts[@]} scripts"
    (cd "$ROOT" && shellcheck "${scripts[@]}")
}

stage_build() {
    configure "$BUILD_DIR" -DORBITRAID_WERROR=ON -DORBITRAID_TESTS=ON
    cmake --build "$BUILD_DIR" -j"$JOBS"
}

stage_unit() {
    every_written_test_registered "$BUILD_DIR" written_cases
    run_every_test "$BUILD_DIR" unit -j"$JOBS" --label-exclude window
}

# One at a time: these play real input and frames on a shared machine.
stage_window() {
    every_written_test_registered "$BUILD_DIR" written_window_scripts
    run_every_test "$BUILD_DIR" window --label-regex window
}

# Folders whose GoogleTest cases run inside one CTest test of their own (a
# program started under its own display), not one CTest test each.
WHOLE_PROGRAM_TEST_DIRS=(window/gl e2e/scenarios)

# written_cases: the GoogleTest cases written in tests/, as patterns of the
# CTest names they must have: Suite.Name, and a parameterized case once per
# instance, Prefix/Suite.Name/Parameter.
written_cases() {
    local excluded=() dir
    for dir in "${WHOLE_PROGRAM_TEST_DIRS[@]}"; do excluded+=(--exclude-dir="$(basename "$dir")"); done
    grep -rhoE --include='*.cpp' "${excluded[@]}" '^TEST(_F|_P)?\( *[A-Za-z0-9_]+, *[A-Za-z0-9_]+' "$ROOT/tests" |
        sed -E 's/^TEST_P\( *([^,]+), *(.*)/^[^ ]+\/\1\\.\2\//; s/^TEST(_F)?\( *([^,]+), *(.*)/^\2\\.\3$/'
}

# written_window_scripts: the real-window scripts, as the CTest names they
# must have: window/platform-NAME.sh is window.platform.NAME, game-NAME.sh
# window.game.NAME.
written_window_scripts() {
    local script
    for script in "$ROOT"/tests/window/platform-*.sh "$ROOT"/tests/window/game-*.sh; do
        script=$(basename "$script" .sh)
        echo "^window\\.${script%%-*}\\.${script#*-}\$"
    done
}

# every_written_test_registered BUILD_DIR LISTER: fails naming each test the
# LISTER function finds written in tests/ that the build does not know, so
# that none can drop out unseen.
every_written_test_registered() {
    local registered pattern missing=()
    registered=$(ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p')
    while read -r pattern; do
        grep -Eq "$pattern" <<<"$registered" || missing+=("$pattern")
    done < <("$2")
    ((${#missing[@]} == 0)) || {
        echo "test.sh: tests written but not registered in $1 (their names' patterns):" >&2
        printf '  %s\n' "${missing[@]}" >&2
        return 1
    }
}

# run_every_test BUILD_DIR NAME CTEST_ARGS...: runs the tests the arguments
# select; fails if any fails, none is selected, or any of them did not run
# (skipped, disabled, left out), from what CTest reports of each test.
run_every_test() {
    local dir=$1 report=$1/test-report-$2.xml selected ran
    shift 2
    ctest --test-dir "$dir" --output-on-failure --no-tests=error --output-junit "$report" "$@"
    selected=$(ctest --test-dir "$dir" -N "$@" | sed -n 's/^Total Tests: //p')
    ran=$(grep -c '<testcase .* status="run"' "$report" || true)
    ((ran == selected)) || {
        echo "test.sh: $ran of the $selected tests selected ran; those that did not:" >&2
        grep '<testcase ' "$report" | grep -v 'status="run"' | sed 's/^[[:space:]]*/  /' >&2
        return 1
    }
    echo "test.sh: all $ran tests selected ran"
}

# Figures only: frame pacing of the real window on a virtual display.
stage_pacing() {
    "$ROOT/bench/pacing.sh" "$BUILD_DIR"
}

# Figures only: time to the first frame and peak memory of the real program
# with the worst textures it accepts, beside its own.
stage_loading() {
    "$ROOT/bench/texture-load.sh" "$BUILD_DIR" 3
}

# Whole matches without a window, the human's side played by the runner's
# bot: the summary, the runner's speed and a chart of the first match; fails
# if the heap grows from match to match.
stage_sim() {
    "$BUILD_DIR/orbitraid-sim" --matches 20 --seed 1 --check-memory --chart "$BUILD_DIR/sim-chart.png"
    echo "chart of the first match: $BUILD_DIR/sim-chart.png"
}

# Figures only: CPU time of a play frame and of its parts (read the medians),
# the sound's CPU, memory, start-up and delay to the device, then what the
# game costs in a real window against probes that draw the same picture
# (about two minutes).
stage_bench() {
    "$BUILD_DIR/orbitraid-bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
    "$BUILD_DIR/orbitraid-sound-bench"
    "$ROOT/bench/window-cost.sh" "$BUILD_DIR"
}

# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer over the unit
# tests, then a soak of 200 headless matches in one process, capped at 3000
# play frames each, that also fails if the heap grows from match to match, and
# 10 whole matches, where rockets fly and a side collapses. Only what runs
# here is built: no benchmarks, no real-window tests.
stage_sanitize() {
    local dir=$BUILD_DIR-asan
    configure "$dir" -DORBITRAID_WERROR=ON -DORBITRAID_TESTS=ON -DORBITRAID_BENCH=OFF \
        -DORBITRAID_WINDOW_TESTS=OFF -DORBITRAID_SANITIZE=ON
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
    configure "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORBITRAID_FUZZ=ON \
        -DORBITRAID_TESTS=OFF -DORBITRAID_BENCH=OFF
    cmake --build "$dir" -j"$JOBS" --target orbitraid-fuzz-map orbitraid-fuzz-png
    for target in map png; do
        mkdir -p "$dir/corpus/$target" "$dir/artifacts"
        "$dir/orbitraid-fuzz-$target" -max_total_time=60 -max_len=65536 -timeout=20 -rss_limit_mb=3072 \
            -artifact_prefix="$dir/artifacts/$target-" -print_final_stats=1 \
            "$dir/corpus/$target" "$ROOT/fuzz/corpus/$target"
    done
}

# The Windows zip: cross-built with MinGW-w64 (SDL2, libpng and zlib built
# from Debian's sources once, into a cache outside the clone), unpacked and
# played under Wine on a virtual display with a fresh Wine prefix; prints the
# game's CPU use and frame intervals under Wine and natively.
stage_windows() {
    cmake --build "$BUILD_DIR" -j"$JOBS" --target orbitraid orbitraid-e2e-drive orbitraid-e2e-shot orbitraid-x11-close \
        orbitraid-x11-repeat orbitraid-x11-pixel orbitraid-x11-frames orbitraid-sound-scan
    local zip
    zip=$("$ROOT/tools/windows-zip.sh" | tail -n 1)
    echo "zip: $zip, $(stat -c %s "$zip") bytes"
    bash "$ROOT/tests/wine/play.sh" "$BUILD_DIR" "$zip"
}

# The Debian package, built beside the build folder: lintian, the desktop
# entry, AppStream data and manual page validated, installed into a
# throwaway root and played there through the orbitraid command, on a bare
# display and under openbox, fluxbox and jwm, then purged. Uses the build's
# window-test helpers.
stage_package() {
    "$ROOT/tests/package/check-package.sh" "$BUILD_DIR"
}

# The browser page: built with Emscripten (SDL2, libpng and zlib built from
# Debian's sources once, into a cache outside the clone), served from
# 127.0.0.1 and played in Debian's Chromium headless through puppeteer-core,
# judged with the build's end-to-end helpers; then its figures (sizes, time
# to the first frame, frames a second, the browser's CPU beside the native
# game's).
stage_web() {
    cmake --build "$BUILD_DIR" -j"$JOBS" --target orbitraid orbitraid-e2e-shot orbitraid-e2e-forecast \
        orbitraid-x11-close orbitraid-x11-pixel orbitraid-x11-repeat
    bash "$ROOT/tests/web/run.sh" "$BUILD_DIR" "$BUILD_DIR-web"
    bash "$ROOT/bench/web.sh" "$BUILD_DIR" "$BUILD_DIR-web"
}

# Each stage's name, outcome and seconds, for the table at the end.
RESULTS=()

run_stage() {
    local name=$1 started=$SECONDS status=0
    declare -F "stage_$name" >/dev/null || {
        echo "test.sh: no stage '$name' (stages: ${STAGES[*]})" >&2
        return 2
    }
    echo "==== stage $name"
    # In a subshell that stops at the first failing command, so that a failed
    # stage still gets its line in the table and its settings stay its own.
    set +e
    (
        set -e
        "stage_$name"
    )
    status=$?
    set -e
    local seconds=$((SECONDS - started))
    if ((status == 0)); then
        RESULTS+=("$name passed $seconds")
        echo "==== stage $name passed in $seconds s"
    else
        RESULTS+=("$name FAILED $seconds")
        echo "==== stage $name FAILED (status $status) after $seconds s"
    fi
    return "$status"
}

print_table() {
    ((${#RESULTS[@]} > 0)) || return 0
    local name outcome seconds total=0
    echo
    echo "==== stage times"
    printf '  %-12s %-7s %8s\n' stage result time
    for entry in "${RESULTS[@]}"; do
        read -r name outcome seconds <<<"$entry"
        total=$((total + seconds))
        printf '  %-12s %-7s %5d:%02d\n' "$name" "$outcome" $((seconds / 60)) $((seconds % 60))
    done
    printf '  %-12s %-7s %5d:%02d\n' total "" $((total / 60)) $((total % 60))
}

main() {
    local stages=("$@")
    ((${#stages[@]} > 0)) || stages=("${STAGES[@]}")
    trap print_table EXIT
    local stage
    for stage in "${stages[@]}"; do
        use_compiler_cache # again after each stage: the deps stage may just have installed it
        run_stage "$stage"
    done
}

main "$@"
