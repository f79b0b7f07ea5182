#!/usr/bin/env bash
# A build with the tests stops at its configuration, naming the Debian
# package to install, when something a test needs is missing: each case hides
# one thing from CMake and configures the project afresh. With nothing
# hidden, the same configuration goes through.
#
#   missing-dependencies.sh SOURCE_DIR C_COMPILER CXX_COMPILER
set -euo pipefail

SOURCE=$1
SCRATCH=$(mktemp -d -t orbitraid-configure.XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT
COMPILERS=(-DCMAKE_C_COMPILER="$2" -DCMAKE_CXX_COMPILER="$3")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# configure NAME CMAKE_ARGS...: a fresh configuration with the tests on;
# leaves its status in STATUS and its output in SCRATCH/NAME.log.
configure() {
    local name=$1
    shift
    STATUS=0
    cmake -S "$SOURCE" -B "$SCRATCH/$name" -DORBITRAID_TESTS=ON "${COMPILERS[@]}" "$@" \
        >"$SCRATCH/$name.log" 2>&1 || STATUS=$?
}

# What is hidden, how, and the package the error must name.
CASES=(
    "GoogleTest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|libgtest-dev"
    "Xlib|-DCMAKE_DISABLE_FIND_PACKAGE_X11=ON|libx11-dev"
    "the virtual display|-DORBITRAID_PROGRAM_Xvfb=$SCRATCH/none/Xvfb|xvfb"
    "the input tool|-DORBITRAID_PROGRAM_xdotool=$SCRATCH/none/xdotool|xdotool"
    "a window manager|-DORBITRAID_PROGRAM_jwm=$SCRATCH/none/jwm|jwm"
    "the benchmark library|-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON|libbenchmark-dev"
)
for entry in "${CASES[@]}"; do
    IFS='|' read -r what argument package <<<"$entry"
    configure case "$argument"
    ((STATUS != 0)) || fail "without $what the configuration went through"
    # CMake wraps the message at spaces.
    tr -s ' \n' '  ' <"$SCRATCH/case.log" | grep -q "Debian package $package " ||
        fail "without $what the configuration failed without naming $package:
$(grep -A4 'CMake Error' "$SCRATCH/case.log")"
    echo "ok - without $what: stops, naming $package"
    rm -rf "$SCRATCH/case"
done

configure complete
((STATUS == 0)) || fail "with nothing hidden the configuration failed:
$(grep -A4 'CMake Error' "$SCRATCH/complete.log")"
echo "ok - with everything there the configuration goes through"
