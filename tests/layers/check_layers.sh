#!/bin/bash
# Checks that every include keeps to the layers (docs/architecture.md):
#   - the engine includes only the engine;
#   - the back ends (platform/) include no game code, no programs and no tools;
#   - the game's folders include no back end, program, tool or test;
#   - the board includes of the other game folders only its level (levels/level.h);
#   - the engine's insides (engine/src/) are included only by the engine and its tests.
# Usage: check_layers.sh [repository root]. Prints one line per include out of
# place and fails when there is any.
set -u
root="${1:-$(dirname "$0")/../..}"
cd "$root" || exit 2

game='board|levels|saved_state|menus|story|game'
found=0

# Prints "file:line: includes "what": why" for each quoted include under the
# folders `dirs` whose target matches `bad` and not `allowed`.
check() {
  local why=$1 bad=$2 allowed=$3
  shift 3
  local dirs=()
  for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
  [ ${#dirs[@]} -eq 0 ] && return
  while IFS=: read -r file line text; do
    local target
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
    [[ "$target" =~ $bad ]] || continue
    [ -n "$allowed" ] && [[ "$target" =~ $allowed ]] && continue
    echo "$file:$line: includes \"$target\": $why"
    found=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}" \
             --include='*.h' --include='*.cpp' --include='*.mm' | sort -t: -k1,1 -k2,2n)
}

check "the engine includes only the engine" '^[^/]+/' '^engine/' engine
check "a back end includes no game code, program or tool" "^($game|app|tools)/" '' platform
check "the game includes no back end, program, tool or test" '^(platform|app|tools|bench|tests)/' '' \
  board levels saved_state menus story game
check "the board includes of the game only its level" "^($game)/" '^(board/|levels/level\.h$)' board
check "the engine's insides are the engine's own" '^engine/src/' '' \
  platform board levels saved_state menus story game app tools bench \
  $(ls -d tests/*/ 2>/dev/null | grep -v '^tests/engine/$')

if [ $found -ne 0 ]; then
  echo "Includes out of their layers (see docs/architecture.md, \"Layers\")."
  exit 1
fi
echo "Every include keeps to its layer."
