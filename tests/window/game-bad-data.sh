#!/usr/bin/env bash
# The real game with one data file broken: it names the file on stderr, shows
# a message box instead of a half-drawn game, and once the box is dismissed
# (by key or by its button) ends with status 1. Each case runs a copy of the
# build folder's program and data in which one file is broken.
source "$(dirname "$0")/lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start

# How the file is broken, which file, how the box is dismissed.
CASES=(
    "missing t3.png key"
    "corrupt s1.png click"
    "truncated t1.png key"
    "empty t6.png click"
    "missing map click"
    "bad-codes map key"
)

break_file() {
    local how=$1 file=$2
    case $how in
        missing) rm -f "$file" ;;
        empty) : >"$file" ;;
        truncated) head -c $(($(stat -c %s "$file") / 2)) "$file" >"$file.part" && mv "$file.part" "$file" ;;
        corrupt) for _ in {1..20}; do echo "this is not a picture"; done >"$file" ;;
        bad-codes) head -c 2048 /dev/zero | tr '\0' '\377' >"$file" ;;
        *) fail "unknown breakage $how" ;;
    esac
}


run_case() {
    local how=$1 file=$2 dismiss=$3 game=$WINDOW_TEST_TMP/$1-$2 started box shown
    copy_game "$game"
    break_file "$how" "$game/$file"
    started=$(milliseconds)
    start_program "$game/stderr.log" "$game/orbitraid"
    local pid=$STARTED_PID

    box=$(wait_for_message_box ORBITRAID 30)
    shown=$(milliseconds)
    # Started from elsewhere, the game still looks beside itself.
    grep -qF "orbitraid: cannot use the data file $game/$file: " "$game/stderr.log" ||
        fail "$how $file: stderr does not name the file: $(cat "$game/stderr.log")"
    for window in $(visible_windows ORBITRAID); do
        is_dialog "$window" || fail "$how $file: the game window is shown beside the box"
    done
    screenshot "$box" "$game/box.png"

    case $dismiss in
        key) press_key_in "$box" Return ;;
        click) click_message_box_button "$box" ;;
    esac
    wait_for_exit "$pid" 10
    ! grep -qE 'Sanitizer|runtime error' "$game/stderr.log" ||
        fail "$how $file: the sanitizers found a fault: $(cat "$game/stderr.log")"
    [[ $EXIT_STATUS == "$EXIT_BAD_DATA" ]] ||
        fail "$how $file: exit status $EXIT_STATUS, expected $EXIT_BAD_DATA; stderr: $(cat "$game/stderr.log")"
    pass "$how $file: named on stderr, box after $((shown - started)) ms, dismissed by $dismiss," \
        "status $EXIT_STATUS after $(($(milliseconds) - started)) ms in all"
}

for entry in "${CASES[@]}"; do
    # shellcheck disable=SC2086
    run_case $entry
done
