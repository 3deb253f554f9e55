#!/bin/bash
# Checks that every include keeps to the layers (docs/architecture.md):
#   - the engine includes only the engine;
#   - the back ends (platform/) include no game code, no programs and no tools;
#   - the back ends take the engine's data only (the frame output and input,
#     sounds, the log, the services' interfaces), never the engine, its
#     builder of frame outputs, its gestures or its scene;
#   - the game's folders include no back end, program, tool or test;
#   - the board includes of the other game folders only its level (levels/level.h);
#   - the engine's insides (engine/src/) are included only by the engine and its tests,
#     never by its public headers;
#   - of the engine's public headers only engine/registry.h (read by the files that
#     register types) brings the JSON library.
# Usage: check_layers.sh [repository root]. Prints one line per include out of
# place and fails when there is any.
set -u
root="${1:-$(dirname "$0")/../..}"
cd "$root" || exit 2

game='board|levels|saved_state|menus|story|game'
found=0

# Prints "file:line: includes "what": why" for each include under the
# folders (or files) `dirs` whose target matches `bad` and not `allowed`;
# quoted includes only, or with QUOTES='"<' the library ones too.
check() {
  local why=$1 bad=$2 allowed=$3
  shift 3
  local dirs=()
  for d in "$@"; do [ -e "$d" ] && dirs+=("$d"); done
  [ ${#dirs[@]} -eq 0 ] && return
  local quotes=${QUOTES:-'"'}
  while IFS=: read -r file line text; do
    local target
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"$text")
    [[ "$target" =~ $bad ]] || continue
    [ -n "$allowed" ] && [[ "$target" =~ $allowed ]] && continue
    echo "$file:$line: includes \"$target\": $why"
    found=1
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[$quotes]" "${dirs[@]}" \
             --include='*.h' --include='*.cpp' --include='*.mm' | sort -t: -k1,1 -k2,2n)
}

check "the engine includes only the engine" '^[^/]+/' '^engine/' engine
check "a back end includes no game code, program or tool" "^($game|app|tools)/" '' platform
check "a back end reads the frame output, never the engine or its scene" \
  '^engine/(engine|frame_output_builder|pointer_gestures|registry|testing|behaviour|components|scene_object)\.h$' \
  '' platform
check "the game includes no back end, program, tool or test" '^(platform|app|tools|bench|tests)/' '' \
  board levels saved_state menus story game
check "the board includes of the game only its level" "^($game)/" '^(board/|levels/level\.h$)' board
check "the engine's insides are the engine's own" '^engine/src/' '' \
  platform board levels saved_state menus story game app tools bench \
  $(ls -d tests/*/ 2>/dev/null | grep -v '^tests/engine/$')
check "a public header of the engine shows none of its insides" '^engine/src/' '' engine/include
QUOTES='"<' check "of the engine's public headers only engine/registry.h brings JSON" '^nlohmann/' '' \
  $(ls engine/include/engine/*.h 2>/dev/null | grep -v '^engine/include/engine/registry\.h$')

if [ $found -ne 0 ]; then
  echo "Includes out of their layers (see docs/architecture.md, \"Layers\")."
  exit 1
fi
echo "Every include keeps to its layer."
