#!/usr/bin/env bash
# The browser build's test: builds the web libraries (kept between runs) and
# the page, then plays it in Debian's Chromium on a phone-sized touch screen.
#   bash scripts/test_web.sh            the browser test
#   bash scripts/test_web.sh --shots    also writes docs/web-map.png and docs/web-level.png
#   bash scripts/test_web.sh --figures  also prints the download size, the time to the
#                                       first frame and the frame cost next to the native game's
set -euo pipefail
cd "$(dirname "$0")/.."

shots=""
figures=""
for arg in "$@"; do
  case "$arg" in
    --shots) shots="$PWD/docs" ;;
    --figures) figures=1 ;;
    *) echo "usage: $0 [--shots] [--figures]" >&2; exit 2 ;;
  esac
done

bash scripts/build_web_deps.sh
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

# playwright-core drives Debian's Chromium (setup_web.sh); it downloads no browser.
(cd tests/platform/web && npm ci --no-audit --no-fund --loglevel=error)

cd tests/platform/web
PRICKLE_WEB_SHOTS="$shots" node --test browser_test.mjs app_test.mjs art_test.mjs
if [[ -n "$figures" ]]; then
  node figures.mjs
fi
