#!/usr/bin/env bash
# Copies the README's two pictures, as the last run of the end-to-end tests
# took them, from the build folder into docs/:
#
#   tests/e2e/update-docs.sh BUILD_DIR
#
# The title test takes the title screen, the battle test a match in progress;
# both are scaled 2x with each pixel a 2 x 2 block.
set -euo pipefail
shots=$1/e2e-shots
docs=$(cd "$(dirname "$0")/../.." && pwd)/docs
for from in title/readme-title.png battle/readme-match.png; do
    [[ -f $shots/$from ]] || {
        echo "update-docs.sh: no $shots/$from; run the e2e tests first (ctest -L e2e)" >&2
        exit 1
    }
done
mkdir -p "$docs"
cp "$shots/title/readme-title.png" "$docs/title.png"
cp "$shots/battle/readme-match.png" "$docs/match.png"
echo "updated $docs/title.png and $docs/match.png"
