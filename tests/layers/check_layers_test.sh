#!/bin/bash
# The layer check finds each kind of include out of place in a small made-up
# tree, and lets the includes the layers allow pass.
set -u
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {  # put FILE INCLUDE...
  mkdir -p "$tree/$(dirname "$1")"
  local file=$1
  shift
  for target in "$@"; do echo "#include \"$target\""; done >"$tree/$file"
}
put engine/src/frame.cpp "engine/engine.h" "engine/src/scene_graph.h" "board/game_grid.h"
put engine/include/engine/engine.h "platform/sdl/fonts.h" "engine/src/scene_graph.h"
printf '#include <nlohmann/json.hpp>\n' >"$tree/engine/include/engine/log.h"
printf '#include <nlohmann/json.hpp>\n' >"$tree/engine/include/engine/registry.h"
put platform/sdl/window.cpp "engine/engine.h" "menus/pouse.h" "tools/sim/options.h" "platform/sdl/fonts.h"
put platform/services/store.cpp "app/common/options.h"
put platform/sdl/painter.cpp "engine/frame_output_builder.h" "engine/frame_output.h" "engine/frame_input.h"
put board/grid.cpp "board/game_piece.h" "levels/level.h" "levels/feedback_buzz.h" "story/taught_move.h"
put levels/level.cpp "board/game_grid.h" "platform/sdl/fonts.h"
put menus/map.cpp "engine/src/scene_graph.h"
put tests/engine/inside_test.cpp "engine/src/scene_graph.h"
put tests/board/grid_test.cpp "engine/src/scene_graph.h"

out=$(bash "$check" "$tree")
status=$?
expected='board/grid.cpp:3: includes "levels/feedback_buzz.h": the board includes of the game only its level
board/grid.cpp:4: includes "story/taught_move.h": the board includes of the game only its level
engine/include/engine/engine.h:1: includes "platform/sdl/fonts.h": the engine includes only the engine
engine/include/engine/engine.h:2: includes "engine/src/scene_graph.h": a public header of the engine shows none of its insides
engine/include/engine/log.h:1: includes "nlohmann/json.hpp": of the engine'"'"'s public headers only engine/registry.h brings JSON
engine/src/frame.cpp:3: includes "board/game_grid.h": the engine includes only the engine
levels/level.cpp:2: includes "platform/sdl/fonts.h": the game includes no back end, program, tool or test
menus/map.cpp:1: includes "engine/src/scene_graph.h": the engine'"'"'s insides are the engine'"'"'s own
platform/services/store.cpp:1: includes "app/common/options.h": a back end includes no game code, program or tool
platform/sdl/painter.cpp:1: includes "engine/frame_output_builder.h": a back end reads the frame output, never the engine or its scene
platform/sdl/window.cpp:1: includes "engine/engine.h": a back end reads the frame output, never the engine or its scene
platform/sdl/window.cpp:2: includes "menus/pouse.h": a back end includes no game code, program or tool
platform/sdl/window.cpp:3: includes "tools/sim/options.h": a back end includes no game code, program or tool
tests/board/grid_test.cpp:1: includes "engine/src/scene_graph.h": the engine'"'"'s insides are the engine'"'"'s own'
found=$(grep -v '^Includes out of' <<<"$out" | sort)
if [ $status -ne 1 ] || [ "$found" != "$(sort <<<"$expected")" ]; then
  echo "status $status, found:"
  echo "$found"
  echo "expected:"
  echo "$expected"
  exit 1
fi

rm -rf "$tree"/*
put engine/src/frame.cpp "engine/engine.h" "engine/src/scene_graph.h"
put board/grid.cpp "levels/level.h" "engine/engine.h"
put platform/sdl/window.cpp "engine/frame_output.h" "engine/frame_input.h" "engine/log.h" \
  "engine/sound_command.h" "engine/haptics.h"
bash "$check" "$tree" >/dev/null || { echo "a tree that keeps to its layers was refused"; exit 1; }
echo "The layer check finds what it should."
