#!/usr/bin/env bash
# The browser page played in Debian's Chromium, headless: builds the page and
# the test pages (tools/web-page.sh --seeded, into WEB_DIR), installs the
# browser driver pinned by package-lock.json, and plays them (play.mjs),
# judging the pictures with the end-to-end helpers of the native build.
#
#   tests/web/run.sh BUILD_DIR WEB_DIR
#
# Screenshots go to BUILD_DIR/web-shots.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD_DIR=$(cd "$1" && pwd)
WEB_DIR=$2

for program in orbitraid-e2e-shot orbitraid-e2e-forecast; do
    [[ -x $BUILD_DIR/$program ]] || {
        echo "web: $BUILD_DIR/$program is not built" >&2
        exit 1
    }
done

ORBITRAID_WEB_DIR=$WEB_DIR "$ROOT/tools/web-page.sh" --seeded >/dev/null
# Exactly the versions of the lock file; the browser is Debian's, so the
# driver downloads none.
(cd "$HERE" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$HERE/play.mjs" "$WEB_DIR/test-pages" "$BUILD_DIR" "$BUILD_DIR/web-shots"
