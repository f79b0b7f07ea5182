#!/usr/bin/env bash
# Serves the browser page to this machine only, so it can be played locally:
# prints the address to open and serves until Ctrl+C.
#
#   tools/web-serve.sh [FOLDER]   default: the page tools/web-page.sh made
#
# A page must come from a web server, not a file: the browser fetches the
# program and its data only over HTTP.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WEB_BUILD=${ORBITRAID_WEB_DIR:-$ROOT/build-web}
folder=${1:-}
if [[ -z $folder ]]; then
    folder=$(find "$WEB_BUILD" -maxdepth 1 -type d -name 'orbitraid-*-web' | sort | tail -n 1)
fi
[[ -n $folder && -f $folder/index.html ]] || {
    echo "web-serve: no page to serve; make it first with tools/web-page.sh" >&2
    exit 1
}
# Port 0: the system picks a free one, which the server prints as it starts.
exec python3 -u - "$folder" <<'PYTHON'
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map[".wasm"] = "application/wasm"
with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
    print(f"web-serve: play at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PYTHON
