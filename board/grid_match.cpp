// The line search and the sweep that clears every line on the board.

#include "board/color_piece.h"
#include "board/feedback.h"
#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace Match3 {

bool GameGrid::Matches(int x, int y, ColorType c) const {
  const GamePiece* p = PieceAt(x, y);
  return p && p->IsColored() && p->ColorComponent()->Color() == c;
}

bool GameGrid::FindMatch(GamePiece* piece, int newX, int newY, std::vector<GamePiece*>& out) const {
  out.clear();
  if (!piece || !piece->IsColored()) return false;
  const ColorType c = piece->ColorComponent()->Color();
  // Most cells are in no line: a line of three holds one of the three windows
  // of three cells through (newX, newY) across or along, the piece itself
  // counted at (newX, newY).
  const auto same = [&](int x, int y) { return InBoard(x, y) && Matches(x, y, c); };
  const auto windowed = [&](int dx, int dy) {
    const bool before = same(newX - dx, newY - dy), after = same(newX + dx, newY + dy);
    return (before && (after || same(newX - 2 * dx, newY - 2 * dy))) ||
           (after && same(newX + 2 * dx, newY + 2 * dy));
  };
  if (!windowed(1, 0) && !windowed(0, 1)) return false;

  // Walks from (x, y) in steps of (dx, dy), nearest first, while cells match.
  auto walk = [&](int x, int y, int dx, int dy) {
    for (; InBoard(x, y) && Matches(x, y, c); x += dx, y += dy) out.push_back(PieceAt(x, y));
  };

  // Horizontal line, then one vertical arm through a member's own column.
  out.push_back(piece);
  walk(newX - 1, newY, -1, 0);
  walk(newX + 1, newY, 1, 0);
  if (out.size() >= 3) {
    const size_t line = out.size();
    for (size_t i = 0; i < line; ++i) {
      const int column = out[i]->X();
      walk(column, newY - 1, 0, -1);
      walk(column, newY + 1, 0, 1);
      if (out.size() - line >= 2) break;
      out.resize(line);
    }
    return true;
  }

  // Vertical line, then one horizontal arm through a member's own row.
  out.resize(1);
  walk(newX, newY - 1, 0, -1);
  walk(newX, newY + 1, 0, 1);
  if (out.size() >= 3) {
    const size_t line = out.size();
    for (size_t i = 0; i < line; ++i) {
      const int row = out[i]->Y();
      walk(newX - 1, row, -1, 0);
      walk(newX + 1, row, 1, 0);
      if (out.size() - line >= 2) break;
      out.resize(line);
    }
    return true;
  }
  out.clear();
  return false;
}

std::vector<GamePiece*> GameGrid::GetMatch(GamePiece* piece, int newX, int newY) {
  std::vector<GamePiece*> match;
  FindMatch(piece, newX, newY, match);
  return match;
}

PieceType GameGrid::SpecialKindFor(size_t matchSize) const {
  if (matchSize >= 5) return PieceType::Rainbow;
  if (matchSize != 4) return PieceType::Count;
  // A line of four follows the direction of the player's swap, not of the
  // line; without a swap in hand it is always a row piece.
  const GamePiece* pressed = _pressedPiece.Get();
  const GamePiece* entered = _enteredPiece.Get();
  if (!pressed || !entered) return PieceType::RowClear;
  return pressed->Y() == entered->Y() ? PieceType::RowClear : PieceType::ColumnClear;
}

bool GameGrid::ClearAllValidMatches() {
  // A sweep inside a sweep (a level reacting to a cleared piece) must not
  // reuse the outer sweep's list.
  std::vector<GamePiece*> nested;
  std::vector<GamePiece*>& match = _sweepDepth == 0 ? _matchBuffer : nested;
  ++_sweepDepth;
  bool cleared = false;
  for (int y = 0; y < yDim; ++y) {
    for (int x = 0; x < xDim; ++x) {
      GamePiece* p = PieceAt(x, y);
      if (!p || !p->IsClearable()) continue;
      if (!FindMatch(p, x, y, match)) continue;

      const GamePiece* drawn =
          match[static_cast<size_t>(Rng().Range(0, static_cast<int>(match.size())))];
      int sx = drawn->X(), sy = drawn->Y();
      const PieceType kind = SpecialKindFor(match.size());
      const ColorType firstColour = match.front()->ColorComponent()->Color();

      const GamePiece* pressed = _pressedPiece.Get();
      const GamePiece* entered = _enteredPiece.Get();
      for (GamePiece* m : match) {
        const int mx = m->X(), my = m->Y();
        if (!ClearPiece(mx, my)) continue;
        cleared = true;
        // The special piece lands where the player's piece was cleared.
        if (m == pressed || m == entered) {
          sx = mx;
          sy = my;
        }
      }
      if (kind == PieceType::Count) continue;
      if (!_piecePrefabDict[static_cast<size_t>(kind)].IsSet()) {
        // Keep the Empty piece: without it the cell could never fill again.
        engine::Log& log = GetEngine().GetLog();
        if (log.Enabled())
          log.Write(std::string("GameGrid: no template for piece kind ") + PieceTypeName(kind) +
                    "; no special piece made");
        continue;
      }
      if (GamePiece* old = PieceAt(sx, sy)) Destroy(&old->Object());
      GamePiece* special = SpawnNewPiece(sx, sy, kind);
      RaiseFeedback(*this, FeedbackEvent::SpecialMade);
      if (!special || !special->IsColored()) continue;
      if (kind == PieceType::Rainbow)
        special->ColorComponent()->SetColor(ColorType::Any);
      else
        special->ColorComponent()->SetColor(firstColour);
    }
  }
  --_sweepDepth;
  return cleared;
}

}  // namespace Match3
