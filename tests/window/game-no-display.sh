#!/usr/bin/env bash
# Without any display the game says so in one line, tells how to run it on a
# virtual display, and ends with a non-zero status at once.
source "$(dirname "$0")/lib.sh"
window_test_init "$1" "${2:-}"

unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
status=0
"$BUILD_DIR/orbitraid" >"$WINDOW_TEST_TMP/stdout.log" 2>"$WINDOW_TEST_TMP/stderr.log" </dev/null || status=$?
[[ $status != 0 ]] || fail "the game ended with status 0 without a display"
[[ ! -s $WINDOW_TEST_TMP/stdout.log ]] || fail "the game wrote to stdout: $(cat "$WINDOW_TEST_TMP/stdout.log")"
[[ $(wc -l <"$WINDOW_TEST_TMP/stderr.log") == 1 ]] ||
    fail "expected one line on stderr, got: $(cat "$WINDOW_TEST_TMP/stderr.log")"
if ! grep -q "no display" "$WINDOW_TEST_TMP/stderr.log" || ! grep -qF "xvfb-run -a ./orbitraid" "$WINDOW_TEST_TMP/stderr.log"; then
    fail "the line does not explain: $(cat "$WINDOW_TEST_TMP/stderr.log")"
fi
pass "status $status and one line: $(cat "$WINDOW_TEST_TMP/stderr.log")"
