#!/usr/bin/env bash
# Builds the browser version of the game and serves it on this machine:
# open http://127.0.0.1:8080/ in a desktop browser. For a phone on the same
# network, serve on every address of this machine and open this machine's
# address on the phone:
#   PRICKLE_WEB_HOST=0.0.0.0 bash scripts/serve_web.sh
# PRICKLE_WEB_PORT picks another port. Files go out gzipped; the page installs as
# an app and then plays offline (docs/web-hosting.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build_web_deps.sh
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
host="${PRICKLE_WEB_HOST:-127.0.0.1}"
port="${PRICKLE_WEB_PORT:-8080}"
echo "Serving the game on http://$host:$port/ (Ctrl+C stops)"
exec python3 platform/web/serve_site.py build/web/site "$host" "$port"
