/*
 * Judges a swap by looking up the two pieces' object names in the dialog's highlight list.
 */
#include "story/taught_move.h"

#include <algorithm>

#include "board/game_piece.h"
#include "engine/scene_object.h"
#include "story/dialog.h"

namespace Match3 {

bool TaughtMove::Allows(const GamePiece& a, const GamePiece& b) const {
  const Dialog* teacher = dialog.Get();
  // With no dialog or no highlighted names nothing is being taught, so every swap passes.
  if (!teacher || teacher->findHighlight.empty()) return true;
  const auto& names = teacher->findHighlight;
  auto marked = [&](const GamePiece& p) {
    return std::find(names.begin(), names.end(), p.Object().Name()) != names.end();
  };
  auto markedRainbow = [&](const GamePiece& p) {
    return p.Type() == PieceType::Rainbow && marked(p);
  };
  return (marked(a) && marked(b)) || markedRainbow(a) || markedRainbow(b);
}

}  // namespace Match3
