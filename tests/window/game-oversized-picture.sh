#!/usr/bin/env bash
# A small file that declares a huge picture is refused from its header, before
# any memory is spent on it; a picture at the side limit is still a texture.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
maker=$BUILD_DIR/orbitraid-png-maker
[[ -x $maker ]] || fail "orbitraid-png-maker is not built in $BUILD_DIR"
xvfb_start

game=$(game_copy huge)
"$maker" "$game/t1.png" 8192 8192 zeros
note "t1.png: $(stat -c %s "$game/t1.png") bytes declaring 8192 x 8192 pixels"
expect_refusal "$game" t1.png "8192 x 8192 pixels, more than the limit of 1024 on a side"

game=$(game_copy at-limit)
for file in t1.png s3.png; do "$maker" "$game/$file" 1024 1024 zeros; done
start_program "$game/stderr.log" "$game/orbitraid"
pid=$STARTED_PID
window=$(wait_for_window ORBITRAID)
wait_for_pixel "$window" 5 5 "0 0 51" 60
send_close "$window"
expect_status "$pid" 0 "at the limit"
pass "pictures of 1024 x 1024 load and the game draws its first frame"
