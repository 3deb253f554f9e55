#include "tools/simulate/move_finder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace simulate {

namespace {

bool SameColor(const CellView& c, int color) { return c.colored && c.color == color; }

// Length of the run of `color` through (x, y) along (dx, dy), the cell itself
// counted as one; `mark` collects the run's cells when it is long enough.
int RunThrough(const BoardView& b, int x, int y, int dx, int dy, int color,
               std::vector<char>* mark) {
  int lo = 0, hi = 0;
  while (true) {
    int nx = x - (lo + 1) * dx, ny = y - (lo + 1) * dy;
    if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height || !SameColor(b.At(nx, ny), color))
      break;
    ++lo;
  }
  while (true) {
    int nx = x + (hi + 1) * dx, ny = y + (hi + 1) * dy;
    if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height || !SameColor(b.At(nx, ny), color))
      break;
    ++hi;
  }
  const int length = lo + hi + 1;
  if (length >= 3 && mark)
    for (int i = -lo; i <= hi; ++i)
      (*mark)[static_cast<size_t>((y + i * dy) * b.width + x + i * dx)] = 1;
  return length;
}

// Pieces the rainbow in cell `self` clears when swapped with `partner`: every
// clearable piece of the partner's colour (all of them for another rainbow),
// itself included. A partner without a colour gives it nothing to clear.
int RainbowReach(const BoardView& b, size_t self, const CellView& partner,
                 std::vector<char>& mark) {
  if (!partner.colored || !b.cells[self].clearable) return 0;
  int reached = 0;
  if (!mark[self]) {
    mark[self] = 1;
    ++reached;
  }
  for (size_t i = 0; i < b.cells.size(); ++i) {
    const CellView& c = b.cells[i];
    if (!c.clearable || mark[i]) continue;
    if (partner.rainbow || (c.colored && c.color == partner.color)) {
      mark[i] = 1;
      ++reached;
    }
  }
  return reached;
}

// Cells of `color` in a row from (x, y) along (dx, dy), (x, y) itself left out.
int Stretch(const BoardView& b, int x, int y, int dx, int dy, int color) {
  int n = 0;
  for (x += dx, y += dy;
       x >= 0 && y >= 0 && x < b.width && y < b.height && SameColor(b.At(x, y), color);
       x += dx, y += dy)
    ++n;
  return n;
}

// Whether a piece of `color` arriving at (x, y) from the neighbouring cell
// (x - dx, y - dy) lines up three. The cell it leaves gets the partner, of
// another colour, so the line cannot reach back through it.
bool Arrives(const BoardView& b, int x, int y, int dx, int dy, int color) {
  const int left = dx == 1 ? 0 : Stretch(b, x, y, -1, 0, color);
  const int right = dx == -1 ? 0 : Stretch(b, x, y, 1, 0, color);
  if (left + right >= 2) return true;
  const int up = dy == 1 ? 0 : Stretch(b, x, y, 0, -1, color);
  const int down = dy == -1 ? 0 : Stretch(b, x, y, 0, 1, color);
  return up + down >= 2;
}

// The board's test of a swap, without touching the board.
bool Accepted(const BoardView& b, int ax, int ay, int bx, int by) {
  const CellView& a = b.At(ax, ay);
  const CellView& c = b.At(bx, by);
  if (!a.movable || !c.movable) return false;
  if (a.rainbow || c.rainbow) return true;
  // Two of one colour change nothing, and a still board has no line.
  if (a.colored && c.colored && a.color == c.color) return false;
  const int dx = bx - ax, dy = by - ay;
  return (a.colored && Arrives(b, bx, by, dx, dy, a.color)) ||
         (c.colored && Arrives(b, ax, ay, -dx, -dy, c.color));
}

void TrySwap(BoardView& b, int ax, int ay, int bx, int by, std::vector<char>& mark,
             std::vector<Move>& out) {
  if (!Accepted(b, ax, ay, bx, by)) return;
  CellView& a = b.At(ax, ay);
  CellView& c = b.At(bx, by);
  // Count what the exchange lines up, then put the pieces back.
  std::swap(a, c);
  std::fill(mark.begin(), mark.end(), 0);
  for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{bx, by}}) {
    const CellView& cell = b.At(x, y);
    if (!cell.colored) continue;
    RunThrough(b, x, y, 1, 0, cell.color, &mark);
    RunThrough(b, x, y, 0, 1, cell.color, &mark);
  }
  int cleared = static_cast<int>(std::count(mark.begin(), mark.end(), 1));
  std::swap(a, c);
  // The rainbows fire from their new cells; what they reach depends only on
  // colours, so the board before the exchange serves.
  const auto index = [&b](int x, int y) { return static_cast<size_t>(y * b.width + x); };
  if (a.rainbow) cleared += RainbowReach(b, index(ax, ay), c, mark);
  if (c.rainbow) cleared += RainbowReach(b, index(bx, by), a, mark);
  out.push_back(Move{ax, ay, bx, by, cleared});
}

}  // namespace

void CheckBoardCells(const BoardView& board, const char* caller) {
  if (board.width >= 0 && board.height >= 0 &&
      board.cells.size() == static_cast<size_t>(board.width) * static_cast<size_t>(board.height))
    return;
  throw std::invalid_argument(std::string(caller) + ": a " + std::to_string(board.width) + "x" +
                              std::to_string(board.height) + " board needs " +
                              std::to_string(board.width * board.height) + " cells, not " +
                              std::to_string(board.cells.size()));
}

std::vector<Move> FindMovesCellByCell(const BoardView& board) {
  CheckBoardCells(board, "FindMovesCellByCell");
  BoardView b = board;  // exchanged in place and back
  std::vector<char> mark(b.cells.size(), 0);
  std::vector<Move> moves;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      if (x + 1 < b.width) TrySwap(b, x, y, x + 1, y, mark, moves);
      if (y + 1 < b.height) TrySwap(b, x, y, x, y + 1, mark, moves);
    }
  return moves;
}

const Move& GreedyPick(const std::vector<Move>& moves) {
  size_t best = 0;
  for (size_t i = 1; i < moves.size(); ++i)
    if (moves[i].cleared > moves[best].cleared) best = i;
  return moves[best];
}

BoardView BoardFromText(const std::vector<std::string>& rows) {
  BoardView b;
  b.height = static_cast<int>(rows.size());
  b.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  b.cells.resize(static_cast<size_t>(b.width * b.height));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width && x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
      const char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      CellView& c = b.At(x, y);
      if (ch >= '0' && ch <= '5') c = CellView{true, true, ch - '0', false, true};
      if (ch == '*') c = CellView{true, true, 6, true, true};
      if (ch == '#') c = CellView{false, true, 9, false, false};
      if (ch == 'b') c = CellView{false, false, -1, false, true, 2};
      if (ch == 's') c = CellView{false, false, -1, false, true, 9};
      if (ch == 'w') c = CellView{false, false, -1, false, true, 11};
      if (ch == 'r') c = CellView{true, true, 0, false, true, 3};
      if (ch == 'c') c = CellView{true, true, 0, false, true, 4};
    }
  return b;
}

}  // namespace simulate
