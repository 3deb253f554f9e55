#!/usr/bin/env bash
# Builds and runs every test: a Release build, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the browser version
# played in headless Chromium on a phone-sized touch screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/setup_web.sh

jobs=$(nproc 2>/dev/null || echo 2)

# The three builds take about 2.5 GB; a full disk otherwise shows up only as
# a compiler failing to write some file in the middle of the build.
mkdir -p build
free_mb=$(df -Pm build | awk 'NR == 2 { print $4 }')
if [ -n "$free_mb" ] && [ "$free_mb" -lt 3000 ]; then
  echo "Warning: only $free_mb MB free for build/; the builds need about 2,500 MB." >&2
fi

# The browser version's libraries take minutes to build the first time, most
# of it one long single-threaded configure step, so they build beside the
# native builds. They are kept in build/web-deps for later runs.
mkdir -p build
deps_log=build/web-deps.log
setsid bash scripts/build_web_deps.sh >"$deps_log" 2>&1 &
deps_pid=$!
trap 'kill -- -"$deps_pid" 2>/dev/null || true' EXIT

echo "== Format"
# Every C++ file as the committed .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== Sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== Browser build and test"
if ! wait "$deps_pid"; then
  cat "$deps_log" >&2
  echo "The browser version's libraries did not build (log: $deps_log)" >&2
  exit 1
fi
trap - EXIT
cat "$deps_log"
bash scripts/test_web.sh

echo "All tests passed."
