#pragma once

#include <optional>
#include <vector>

namespace Match3 {

// The hint search's view of one cell: the colour number of a piece that can
// take part in a line (it holds a live, coloured piece that is not a hole),
// or kNoHintPiece.
constexpr signed char kNoHintPiece = -1;

struct HintOffset {
  int dx, dy;
};

// One of the sixteen shapes in which a swap of two neighbours completes a line
// of three, anchored at the top-left corner of its bounding box (the scan
// cell). `base` gives the colour c and must hold a piece; `moved` is the
// piece the swap would push away (any colour); both `same` cells must be of
// colour c; `shines` are the line's three pieces at their present cells.
struct HintPattern {
  HintOffset base;
  HintOffset moved;
  HintOffset same[2];
  HintOffset shines[3];
};

constexpr int kHintPatternCount = 16;
const HintPattern& HintPatternAt(int index);

// The first shape found: the scan cell and the shape's place in the order.
struct HintFind {
  int x, y, pattern;
  friend bool operator==(const HintFind& a, const HintFind& b) {
    return a.x == b.x && a.y == b.y && a.pattern == b.pattern;
  }
};

// The board's cells as the search sees them, cell (x, y) at x * height + y.
struct HintBoard {
  int width = 0;
  int height = 0;
  std::vector<signed char> cells;
  signed char At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kNoHintPiece;
    return cells[static_cast<size_t>(x * height + y)];
  }
};

// The winning shape of the scan: rows from the top, columns from the left in
// each row, at each cell the shapes in their order; the first whose cells all
// hold wins. Empty when the board has no such move. Sixteen scan cells are
// tested at once, so a 9x9 board takes well under a microsecond; boards too
// large for the search's room are scanned cell by cell.
std::optional<HintFind> FindHint(const HintBoard& board);

// The same answer, found one cell at a time: what the fast search must agree with.
std::optional<HintFind> FindHintCellByCell(const HintBoard& board);

}  // namespace Match3
