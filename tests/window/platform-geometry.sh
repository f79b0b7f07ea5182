#!/usr/bin/env bash
# The window as the X server sees it: size, place, title, fixed size, the
# close protocol, the first frame's pixels, the pointer and the GL buffers.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start

start_probe input
window=$PROBE_WINDOW

info=$(xwininfo -id "$window")
for expected in "Width: 320" "Height: 240" "Absolute upper-left X:  32" "Absolute upper-left Y:  32"; do
    grep -qF "$expected" <<<"$info" || fail "xwininfo lacks '$expected':
$info"
done
pass "client area 320 x 240 at (32, 32)"

properties=$(xprop -id "$window")
for expected in 'WM_NAME(STRING) = "ORBITRAID"' "program specified minimum size: 320 by 240" \
    "program specified maximum size: 320 by 240" "WM_DELETE_WINDOW"; do
    grep -qF "$expected" <<<"$properties" || fail "xprop lacks '$expected':
$properties"
done
pass "caption, fixed size and close protocol"

for corner in "0 0" "319 0" "0 239" "319 239"; do
    # shellcheck disable=SC2086
    [[ $(read_pixel "$window" $corner) == "$PROBE_BACKGROUND" ]] || fail "pixel $corner is not the background"
done
screenshot "$window" "$WINDOW_TEST_TMP/first-frame.png"
pass "the first frame fills the client area"

[[ $(xdotool getmouselocation --shell | grep -E '^[XY]=' | tr '\n' ' ') == "X=192 Y=152 " ]] ||
    fail "pointer is not at the window's (160, 120): $(xdotool getmouselocation)"
grep -qx "pointer 160 120" "$PROBE_LOG" || fail "the probe did not start with the pointer at (160, 120)"
pass "pointer starts at the centre of the client area"

grep -qx "buffers double 1 depth 0 stencil 0 alpha 0 accum 0" "$PROBE_LOG" ||
    fail "unexpected GL buffers: $(grep buffers "$PROBE_LOG")"
pass "double-buffered, no depth, stencil, alpha or accumulation buffer"

send_close "$window"
expect_closed_cleanly
pass "closed with status 0"
