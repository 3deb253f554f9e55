#include "board/hint_search.h"

#include <cstring>

#include "board/search_lanes.h"

namespace Match3 {

namespace {

constexpr HintOffset kCorner{0, 0}, kBelow{0, 1}, kRight{1, 0};

// Tried in this order at every cell. The shapes of one base are listed
// together, so each base cell is tested once per group.
constexpr HintPattern kPatterns[kHintPatternCount] = {
    // Lines through the corner cell itself.
    {kCorner, {1, 0}, {{1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
    {kCorner, {2, 0}, {{1, 0}, {2, 1}}, {{0, 0}, {1, 0}, {2, 1}}},
    {kCorner, {0, 1}, {{1, 1}, {2, 1}}, {{0, 0}, {1, 1}, {2, 1}}},
    {kCorner, {2, 0}, {{1, 0}, {3, 0}}, {{0, 0}, {1, 0}, {3, 0}}},
    {kCorner, {1, 0}, {{2, 0}, {3, 0}}, {{0, 0}, {2, 0}, {3, 0}}},
    {kCorner, {0, 2}, {{0, 1}, {1, 2}}, {{0, 0}, {0, 1}, {1, 2}}},
    {kCorner, {1, 0}, {{1, 1}, {1, 2}}, {{0, 0}, {1, 1}, {1, 2}}},
    {kCorner, {0, 1}, {{1, 1}, {0, 2}}, {{0, 0}, {1, 1}, {0, 2}}},
    {kCorner, {0, 2}, {{0, 1}, {0, 3}}, {{0, 0}, {0, 1}, {0, 3}}},
    {kCorner, {0, 1}, {{0, 2}, {0, 3}}, {{0, 0}, {0, 2}, {0, 3}}},
    // Colour set by the cell below the corner.
    {kBelow, {1, 1}, {{1, 0}, {1, 2}}, {{0, 1}, {1, 0}, {1, 2}}},
    {kBelow, {2, 1}, {{2, 0}, {1, 1}}, {{2, 0}, {0, 1}, {1, 1}}},
    {kBelow, {0, 0}, {{1, 0}, {2, 0}}, {{0, 1}, {1, 0}, {2, 0}}},
    {kBelow, {0, 0}, {{1, 0}, {0, 2}}, {{1, 0}, {0, 1}, {0, 2}}},
    {kBelow, {1, 1}, {{1, 0}, {2, 1}}, {{0, 1}, {1, 0}, {2, 1}}},
    // Colour set by the cell right of the corner.
    {kRight, {1, 2}, {{1, 1}, {0, 2}}, {{1, 0}, {1, 1}, {0, 2}}},
};

// The scan by byte rows (search_lanes.h): each shape is tested at sixteen scan
// cells at once, comparing the colours at its four cells as sixteen-byte
// vectors; the first block of sixteen where any shape holds gives the first
// cell, and the shapes are tried there in order.
constexpr int kMaxCells = 1024;  // room for the board and its margins

std::optional<HintFind> ShapeAtCell(const HintBoard& board, int x, int y) {
  for (int i = 0; i < kHintPatternCount; ++i) {
    const HintPattern& p = kPatterns[i];
    const signed char c = board.At(x + p.base.dx, y + p.base.dy);
    if (c != kNoHintPiece && board.At(x + p.moved.dx, y + p.moved.dy) != kNoHintPiece &&
        board.At(x + p.same[0].dx, y + p.same[0].dy) == c &&
        board.At(x + p.same[1].dx, y + p.same[1].dy) == c)
      return HintFind{x, y, i};
  }
  return std::nullopt;
}

std::optional<HintFind> FindByLanes(const HintBoard& board) {
  const LaneLayout layout{board.width, board.height, 0};
  const int stride = layout.Stride();
  const int scanCells = layout.RowCells();
  // Colours of the laid-out board (margins hold no piece) and which of its
  // cells are scan cells; both padded so every block of sixteen can be read.
  alignas(kLane) signed char colour[kMaxCells + 2 * kLane];
  alignas(kLane) signed char scan[kMaxCells + 2 * kLane];
  const int cells = layout.Bytes();
  std::memset(colour, kNoHintPiece, static_cast<size_t>(cells));
  std::memset(scan, 0, static_cast<size_t>(cells));
  for (int x = 0; x < board.width; ++x) {
    const signed char* column = &board.cells[static_cast<size_t>(x * board.height)];
    for (int y = 0; y < board.height; ++y) {
      colour[layout.Index(x, y)] = column[y];
      scan[layout.Index(x, y)] = -1;
    }
  }
  const Lanes none = Lanes{} + kNoHintPiece;

  auto shift = [stride](HintOffset o) { return o.dx + o.dy * stride; };
  for (int block = 0; block < scanCells; block += kLane) {
    Lanes holds{};
    for (const HintPattern& p : kPatterns) {
      const Lanes base = LoadLanes(colour + block + shift(p.base));
      const Lanes moved = LoadLanes(colour + block + shift(p.moved));
      const Lanes same0 = LoadLanes(colour + block + shift(p.same[0]));
      const Lanes same1 = LoadLanes(colour + block + shift(p.same[1]));
      holds |= (base != none) & (moved != none) & (base == same0) & (base == same1);
    }
    holds &= LoadLanes(scan + block);
    if (!AnyLane(holds)) continue;
    const int cell = block + FirstLane(holds);
    return ShapeAtCell(board, cell % stride, cell / stride);
  }
  return std::nullopt;
}

}  // namespace

const HintPattern& HintPatternAt(int index) { return kPatterns[index]; }

std::optional<HintFind> FindHintCellByCell(const HintBoard& board) {
  for (int y = 0; y < board.height; ++y)
    for (int x = 0; x < board.width; ++x)
      if (auto found = ShapeAtCell(board, x, y)) return found;
  return std::nullopt;
}

std::optional<HintFind> FindHint(const HintBoard& board) {
  if (board.width <= 0 || board.height <= 0) return std::nullopt;
  if ((board.width + kLaneReach) * (board.height + kLaneReach) > kMaxCells)
    return FindHintCellByCell(board);
  return FindByLanes(board);
}

}  // namespace Match3
