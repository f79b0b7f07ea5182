#!/usr/bin/env bash
# A small file that declares a huge picture is refused from its header, before
# any memory is spent on it; a picture at the side limit is still a texture;
# a small picture behind compressed text chunks that would inflate to
# gigabytes loads as fast and in as little memory as any other.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
maker=$BUILD_DIR/orbitraid-png-maker
[[ -x $maker ]] || fail "orbitraid-png-maker is not built in $BUILD_DIR"
xvfb_start 640x480x24

game=$(game_copy huge)
"$maker" "$game/t1.png" 8192 8192 zeros
note "t1.png: $(stat -c %s "$game/t1.png") bytes declaring 8192 x 8192 pixels"
expect_refusal "$game" t1.png "8192 x 8192 pixels, more than the limit of 1024 on a side"

game=$(game_copy at-limit)
for file in t1.png s3.png; do "$maker" "$game/$file" 1024 1024 zeros; done
start_program "$game/stderr.log" "$game/orbitraid"
pid=$STARTED_PID
window=$(wait_for_first_frame 60)
close_game "$window" "$pid" "at the limit"
pass "pictures of 1024 x 1024 load and the game draws its first frame"

# 999 zTXt and iTXt chunks of some 8 KB, each inflating to nearly 8 MB: a
# reader that kept them would hold about 8 GB. The game keeps none, so its
# peak stays far below the bound; the close box then ends it at once.
MOST_RESIDENT_MB=1024
game=$(game_copy text-chunks)
"$maker" "$game/t1.png" 32 32 texts $((32 << 20))
note "t1.png: $(stat -c %s "$game/t1.png") bytes of compressed text chunks before a 32 x 32 picture"
start_program "$game/stderr.log" "$game/orbitraid"
pid=$STARTED_PID
window=$(wait_for_first_frame 60)
peak_mb=$(($(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status") / 1024))
((peak_mb < MOST_RESIDENT_MB)) || fail "text chunks: the game grew to $peak_mb MB before its first frame"
close_game "$window" "$pid" "text chunks"
pass "a picture behind compressed text chunks loads with a peak of $peak_mb MB; the close box ends the game"
