/*
 * Lists acceptable swaps without moving a piece. AcceptedSwaps pairs each cell with its right and
 * lower neighbours, and Accepts asks LineProbe whether either piece would complete a line in the
 * other's cell. The conditions mirror GameGrid::SwapPieces, so a change to the rules there has to
 * be made here too.
 */
#include "board/swap_finder.h"

#include "board/color_piece.h"
#include "board/game_piece.h"

namespace Match3 {

namespace {
// Whether the colour c would line up three or more through (x, y), with the
// cell (skipX, skipY) taken to hold `other` (the swapped-away partner).
class LineProbe {
public:
  explicit LineProbe(const GameGrid& grid) : grid_(grid) {}

  bool Forms(ColorType c, int x, int y, int skipX, int skipY, const GamePiece* other) const {
    const int h =
        Run(c, x, y, -1, 0, skipX, skipY, other) + Run(c, x, y, 1, 0, skipX, skipY, other);
    // The runs leave out (x, y) itself, so one match on each side gives h = 2, a line of three.
    if (h >= 2) return true;
    return Run(c, x, y, 0, -1, skipX, skipY, other) + Run(c, x, y, 0, 1, skipX, skipY, other) >= 2;
  }

private:
  bool Same(ColorType c, int x, int y, int skipX, int skipY, const GamePiece* other) const {
    // Without this substitution a red piece probed from (2, 0) to (3, 0) would still be seen at
    // (2, 0) and could count itself towards its own line.
    const GamePiece* p = (x == skipX && y == skipY) ? other : grid_.PieceAt(x, y);
    return p && p->IsColored() && p->ColorComponent()->Color() == c;
  }
  int Run(ColorType c, int x, int y, int dx, int dy, int skipX, int skipY,
          const GamePiece* other) const {
    int n = 0;
    for (x += dx, y += dy; x >= 0 && y >= 0 && x < grid_.xDim && y < grid_.yDim;
         x += dx, y += dy, ++n)
      if (!Same(c, x, y, skipX, skipY, other)) break;
    return n;
  }
  const GameGrid& grid_;
};

bool Accepts(const GameGrid& grid, const GamePiece* a, const GamePiece* b) {
  if (!a || !b || !a->IsMovable() || !b->IsMovable()) return false;
  if (a->Type() == PieceType::Rainbow || b->Type() == PieceType::Rainbow) return true;
  const LineProbe probe(grid);
  // Each piece is probed at its partner's cell, with the partner standing in the cell it left.
  if (a->IsColored() &&
      probe.Forms(a->ColorComponent()->Color(), b->X(), b->Y(), a->X(), a->Y(), b))
    return true;
  return b->IsColored() &&
         probe.Forms(b->ColorComponent()->Color(), a->X(), a->Y(), b->X(), b->Y(), a);
}
}  // namespace

std::vector<SwapMove> AcceptedSwaps(const GameGrid& grid) {
  std::vector<SwapMove> moves;
  if (grid.IsGameOver()) return moves;
  for (int y = 0; y < grid.yDim; ++y)
    for (int x = 0; x < grid.xDim; ++x) {
      const GamePiece* a = grid.PieceAt(x, y);
      // Looking only right and down meets each pair once; Accepts turns down a null neighbour.
      if (Accepts(grid, a, grid.PieceAt(x + 1, y))) moves.push_back({x, y, x + 1, y});
      if (Accepts(grid, a, grid.PieceAt(x, y + 1))) moves.push_back({x, y, x, y + 1});
    }
  return moves;
}

}  // namespace Match3
