#!/usr/bin/env bash
# Whatever locale the game is started in (C, one that is not installed, none
# at all), its error box shows the whole message, a folder's name beyond
# ASCII included, exactly as in a UTF-8 locale: Xlib would otherwise stop
# each line at its first character the locale cannot hold.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start 640x480x24

# The locale variables each run starts with (none set beyond these).
REFERENCE="LC_ALL=C.UTF-8"
CASES=(
    "LANG=C"
    "LANG=POSIX"
    "LC_ALL=de_DE.UTF-8"
    "LANG=en_US.ISO-8859-1"
    ""
)

folder="$WINDOW_TEST_TMP/Spiele Ørbit 游戏"
copy_game "$folder"
rm "$folder/t3.png"

# box_in LOCALE SHOT: the box the game shows with only those locale
# variables set, saved to SHOT, then dismissed.
box_in() {
    local locale=$1 shot=$2 box pid
    # shellcheck disable=SC2086 # one assignment or none
    start_program "$folder/stderr.log" env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES \
        $locale "$folder/orbitraid"
    pid=$STARTED_PID
    box=$(expect_box_line "$folder" t3.png "No such file" "${locale:-no locale}")
    screenshot "$box" "$shot"
    press_key_in "$box" Return
    expect_status "$pid" "$EXIT_BAD_DATA" "${locale:-no locale}"
}

box_in "$REFERENCE" "$WINDOW_TEST_TMP/reference.png"
for locale in "${CASES[@]}"; do
    shot="$WINDOW_TEST_TMP/box-${locale:-none}.png"
    box_in "$locale" "$shot"
    differing=$(compare -metric AE "$WINDOW_TEST_TMP/reference.png" "$shot" /dev/null 2>&1 || true)
    [[ $differing == 0 ]] ||
        fail "${locale:-no locale}: the box differs from the one in $REFERENCE (${differing} pixels differ)"
    pass "${locale:-no locale}: the box is the one shown in $REFERENCE, status $EXIT_STATUS"
done
