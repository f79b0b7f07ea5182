#!/usr/bin/env bash
# Installed in a folder with a very long path, the error box still fits a
# 640 x 480 screen: its lines are wrapped and the folder shortened in the
# middle. The line on stderr keeps the whole path.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start 640x480x24

# Wide letters, so that the box is as wide as such a path can make it.
folder=$WINDOW_TEST_TMP
for i in $(seq 1 30); do folder+=/WWMM-Wide-Folder-Name-$i; done
note "the game in a folder of ${#folder} characters"
mkdir -p "$folder"
copy_game "$folder"
rm "$folder/t3.png"

start_program "$folder/stderr.log" "$folder/orbitraid"
pid=$STARTED_PID
box=$(expect_box_line "$folder" t3.png "No such file" "long path")
read -r x y width height < <(xwininfo -id "$box" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
         /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
((x >= 0 && y >= 0 && x + width <= 640 && y + height <= 480)) ||
    fail "the box is ${width} x ${height} at ($x, $y), beyond the 640 x 480 screen"
press_key_in "$box" Return
expect_status "$pid" "$EXIT_BAD_DATA" "long path"
pass "the box is ${width} x ${height} at ($x, $y); status $EXIT_STATUS"
