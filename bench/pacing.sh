#!/usr/bin/env bash
# Frame pacing of the real platform on a virtual display: the spread of the
# intervals between presented frames under light frame work, the CPU the
# process uses while pacing, the time from start to the first presented frame
# and the peak memory. Prints figures; judges nothing.
#
#   bench/pacing.sh [BUILD_DIR] [FRAMES]      (defaults: build, 600)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/tests/window/lib.sh"
window_test_init "${1:-$ROOT/build}"
FRAMES=${2:-600}
xvfb_start

log=$WINDOW_TEST_TMP/pace.log
started=$(date +%s%3N)
"$BUILD_DIR/orbitraid-window-probe" pace "$FRAMES" >"$log"

first_frame=$(awk '$1 == "first-frame-epoch-ms" {print $2}' "$log")
echo "frames presented:            $FRAMES"
echo "start to first frame:        $((first_frame - started)) ms (includes loading SDL and Mesa)"

# Intervals as the game's millisecond clock sees them (what "16 or 17 ms"
# means), then by the microsecond clock: median, spread, histogram.
awk '$1 == "interval" {n++; count[$3]++; if ($3 == 16 || $3 == 17) paced++}
    END {
        printf "intervals measured:          %d\n", n
        printf "at 16 or 17 ms (ms clock):   %.1f %%\n", 100 * paced / n
        printf "histogram (ms: frames):     "
        for (ms = 0; ms <= 1000; ms++) if (ms in count) printf " %d:%d", ms, count[ms]
        printf "\n"
    }' "$log"
awk '$1 == "interval" {print $2}' "$log" | sort -n | awk '
    { us[NR] = $1; if ($1 >= 15500 && $1 < 17500) near++ }
    END {
        n = NR
        printf "median interval (us clock):  %.2f ms\n", us[int((n + 1) / 2)] / 1000
        printf "1st / 99th percentile:       %.2f / %.2f ms\n", us[int(n * 0.01) + 1] / 1000, us[int(n * 0.99)] / 1000
        printf "shortest / longest:          %.2f / %.2f ms\n", us[1] / 1000, us[n] / 1000
        printf "within 15.5 to 17.5 ms:      %.1f %%\n", 100 * near / n
    }'

awk '$1 == "cpu-seconds" {
        printf "CPU while pacing:            %.1f %% of one core (%.2f s over %.2f s, after 60 warm-up frames)\n",
            100 * $2 / $4, $2, $4
    }
    $1 == "peak-rss-kb" { printf "peak resident memory:        %.1f MB\n", $2 / 1024 }' "$log"
