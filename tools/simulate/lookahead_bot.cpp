#include "tools/simulate/lookahead_bot.h"

#include <algorithm>
#include <utility>

#include "board/piece_types.h"

namespace simulate {

namespace {

using Match3::PieceType;

// The second move is worth a little less: the pieces that fall in may spoil it.
constexpr double kNextMoveWeight = 0.4;
constexpr double kHitWeight = 6.0;
constexpr double kClearWeight = 0.5;

bool IsKind(const CellView& c, PieceType t) { return c.kind == static_cast<int>(t); }

CellView EmptyCell() {
  CellView c;
  c.kind = static_cast<int>(PieceType::Empty);
  return c;
}

// A piece still to come: it moves and clears, but its colour is not known.
CellView UnknownPiece() {
  CellView c;
  c.movable = true;
  c.clearable = true;
  return c;
}

bool IsEmpty(const CellView& c) { return IsKind(c, PieceType::Empty); }

// Marks every cell in a straight line of three or more of one colour; true
// when there is one.
bool MarkLines(const BoardView& b, std::vector<char>* marked) {
  bool any = false;
  const auto run = [&](int x, int y, int dx, int dy) {
    const CellView& c = b.At(x, y);
    if (!c.colored || c.rainbow) return;
    int n = 1;
    while (x + n * dx < b.width && y + n * dy < b.height) {
      const CellView& d = b.At(x + n * dx, y + n * dy);
      if (!d.colored || d.rainbow || d.color != c.color) break;
      ++n;
    }
    if (n < 3) return;
    any = true;
    for (int i = 0; i < n; ++i)
      (*marked)[static_cast<size_t>((y + i * dy) * b.width + x + i * dx)] = 1;
  };
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      if (x == 0 || !b.At(x - 1, y).colored || b.At(x - 1, y).color != b.At(x, y).color)
        run(x, y, 1, 0);
      if (y == 0 || !b.At(x, y - 1).colored || b.At(x, y - 1).color != b.At(x, y).color)
        run(x, y, 0, 1);
    }
  return any;
}

bool IsGoalObstacle(const Goal& goal, const CellView& c) {
  return std::find(goal.obstacleKinds.begin(), goal.obstacleKinds.end(), c.kind) !=
         goal.obstacleKinds.end();
}

// Clears the marked cells, and the rows and columns of the line pieces among
// them; counts the cleared pieces and the hits on the goal's obstacles.
void ClearMarked(BoardView* b, std::vector<char>& marked, const Goal& goal, AfterEffects* fx) {
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < b->height; ++y)
    for (int x = 0; x < b->width; ++x)
      if (marked[static_cast<size_t>(y * b->width + x)]) todo.push_back({x, y});
  for (size_t i = 0; i < todo.size(); ++i) {
    const auto [x, y] = todo[i];
    CellView& cell = b->At(x, y);
    if (!cell.clearable || IsEmpty(cell)) continue;
    const bool row = IsKind(cell, PieceType::RowClear),
               column = IsKind(cell, PieceType::ColumnClear);
    cell = EmptyCell();
    ++fx->cleared;
    // A line piece takes its whole row or column with it.
    if (row)
      for (int cx = 0; cx < b->width; ++cx) todo.push_back({cx, y});
    if (column)
      for (int cy = 0; cy < b->height; ++cy) todo.push_back({x, cy});
    for (int k = 0; k < 4; ++k) {
      const int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= b->width || ny >= b->height) continue;
      CellView& n = b->At(nx, ny);
      if (!IsGoalObstacle(goal, n)) continue;
      ++fx->obstacleHits;
      if (IsKind(n, PieceType::Bubble) || IsKind(n, PieceType::WoodBox) ||
          IsKind(n, PieceType::WoodBox2))
        n = EmptyCell();
    }
  }
}

// Pieces that move fall down their column into the free cells below them;
// what stays free at the top of a run waits for a new piece.
void Fall(BoardView* b) {
  for (int x = 0; x < b->width; ++x) {
    int to = b->height - 1;  // the lowest free cell not yet filled, in the current run
    for (int y = b->height - 1; y >= -1; --y) {
      const bool fixed = y >= 0 && !IsEmpty(b->At(x, y)) && !b->At(x, y).movable;
      if (y < 0 || fixed) {
        // The run ends at a fixed cell (or the top): its free cells get new pieces, but
        // under a fixed cell nothing falls in (a slide might): they stay unknown.
        for (int f = to; f > y; --f)
          if (IsEmpty(b->At(x, f))) b->At(x, f) = UnknownPiece();
        to = y - 1;
        continue;
      }
      if (IsEmpty(b->At(x, y))) continue;
      if (y != to) {
        b->At(x, to) = b->At(x, y);
        b->At(x, y) = EmptyCell();
      }
      --to;
    }
  }
}

}  // namespace

BoardView BoardAfter(const BoardView& board, const Move& move, const Goal& goal,
                     AfterEffects* effects) {
  AfterEffects fx;
  BoardView b = board;
  std::swap(b.At(move.ax, move.ay), b.At(move.bx, move.by));
  std::vector<char> marked(b.cells.size());
  // A rainbow takes every piece of its partner's colour.
  const CellView& a = b.At(move.ax, move.ay);
  const CellView& c = b.At(move.bx, move.by);
  if (a.rainbow || c.rainbow) {
    const CellView& partner = a.rainbow ? c : a;
    for (size_t i = 0; i < b.cells.size(); ++i)
      if (b.cells[i].colored && b.cells[i].color == partner.color) marked[i] = 1;
    marked[static_cast<size_t>(a.rainbow ? move.ay * b.width + move.ax
                                         : move.by * b.width + move.bx)] = 1;
    ClearMarked(&b, marked, goal, &fx);
    Fall(&b);
    std::fill(marked.begin(), marked.end(), 0);
  }
  for (int round = 0; round < 20 && MarkLines(b, &marked); ++round) {
    ClearMarked(&b, marked, goal, &fx);
    Fall(&b);
    std::fill(marked.begin(), marked.end(), 0);
  }
  if (effects) *effects = fx;
  return b;
}

const Move& BestLookaheadMove(const std::vector<Move>& moves, const BoardView& board,
                              const Goal& goal) {
  std::vector<std::pair<double, size_t>> ranked;
  ranked.reserve(moves.size());
  for (size_t i = 0; i < moves.size(); ++i) ranked.push_back({GoalValue(board, moves[i], goal), i});
  // The best first; ties keep the list's order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  const size_t breadth = std::min(ranked.size(), static_cast<size_t>(kLookaheadBreadth));
  size_t best = ranked[0].second;
  double bestValue = -1;
  for (size_t r = 0; r < breadth; ++r) {
    const Move& m = moves[ranked[r].second];
    AfterEffects fx;
    const BoardView after = BoardAfter(board, m, goal, &fx);
    const std::vector<Move> next = FindMoves(after);
    // What the whole swap does, falls and their lines included, beside what the goal rule
    // sees of its own lines.
    double value = ranked[r].first +
                   (goal.obstacleKinds.empty() ? 0.0 : kHitWeight) * fx.obstacleHits +
                   kClearWeight * fx.cleared;
    if (!next.empty())
      value += kNextMoveWeight * GoalValue(after, BestGoalMove(next, after, goal), goal);
    if (value > bestValue || (value == bestValue && ranked[r].second < best)) {
      best = ranked[r].second;
      bestValue = value;
    }
  }
  return moves[best];
}

}  // namespace simulate
