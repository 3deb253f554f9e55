// The hint search: finds one swap that would complete a line of three and
// puts a shine on each of the three pieces of that line.

#include <iterator>
#include <string>

#include "board/clearable_piece.h"
#include "board/color_piece.h"
#include "board/game_grid.h"
#include "engine/scene_object.h"

namespace Match3 {

namespace {

const std::string kShineTag = "Shine";

struct Offset {
  int dx, dy;
};

// One swap of two neighbours that completes a line of three, anchored at the
// top-left corner of the shape. `base` sets the colour c and must hold a
// piece; `moved` is the piece the swap would push away (any colour); both
// `same` cells must be of colour c. `shines` are the three pieces of the line
// that the swap would make, at their present cells.
struct Pattern {
  Offset base;
  Offset moved;
  Offset same[2];
  Offset shines[3];
};

constexpr Offset kCorner{0, 0}, kBelow{0, 1}, kRight{1, 0};

// Tried in this order at every cell. The shapes of one base are listed
// together, so each base cell is tested once per group.
constexpr Pattern kPatterns[] = {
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

bool SameOffset(Offset a, Offset b) { return a.dx == b.dx && a.dy == b.dy; }

constexpr signed char kNoPiece = -1;

}  // namespace

void GameGrid::clue() {
  // A hint is already showing: leave the board as it is.
  if (FindTagged(kShineTag)) return;
  avaible = false;

  // Nothing on the board changes while it is scanned, so the piece test is
  // taken once per cell: the colour of a piece that passes it, or kNoPiece.
  _hintCells.resize(static_cast<size_t>(xDim) * static_cast<size_t>(yDim));
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y)
      _hintCells[static_cast<size_t>(x * yDim + y)] =
          ManagerNull(x, y) ? static_cast<signed char>(PieceAt(x, y)->ColorComponent()->Color())
                            : kNoPiece;
  auto code = [this](int x, int y) {
    if (x < 0 || y < 0 || x >= xDim || y >= yDim) return kNoPiece;
    return _hintCells[static_cast<size_t>(x * yDim + y)];
  };

  // Rows outer, columns inner: the first shape found is at the lowest row,
  // then the lowest column.
  for (int y = 0; y < yDim; ++y) {
    for (int x = 0; x < xDim; ++x) {
      x1 = x + 1;
      y1 = y + 1;
      x2 = x + 2;
      y2 = y + 2;
      x3 = x + 3;
      y3 = y + 3;
      signed char c = kNoPiece;
      for (size_t i = 0; i < std::size(kPatterns); ++i) {
        const Pattern& p = kPatterns[i];
        if (i == 0 || !SameOffset(p.base, kPatterns[i - 1].base))
          c = code(x + p.base.dx, y + p.base.dy);
        if (c == kNoPiece || code(x + p.moved.dx, y + p.moved.dy) == kNoPiece) continue;
        if (code(x + p.same[0].dx, y + p.same[0].dy) != c) continue;
        if (code(x + p.same[1].dx, y + p.same[1].dy) != c) continue;
        for (const Offset& s : p.shines) ClueAction(x + s.dx, y + s.dy);
        return;
      }
    }
  }

  LogLine("clue end");
  DeleteAllPiecse();
}

bool GameGrid::secondExamination(int x, int y) {
  GamePiece* piece = PieceAt(x, y);
  return piece && piece->Type() == PieceType::Normal;
}

bool GameGrid::ManagerNull(int x, int y) {
  if (x >= xDim || y >= yDim) return false;
  GamePiece* piece = PieceAt(x, y);  // null for an unset cell
  return piece && piece->Type() != PieceType::AbsolutelyEmpty && piece->IsColored();
}

bool GameGrid::Observer(int x, int y, ColorType colortype) {
  // A Rainbow's colour is Any, which only equals another Any.
  return ManagerNull(x, y) && PieceAt(x, y)->ColorComponent()->Color() == colortype;
}

void GameGrid::ClueAction(int x, int y) {
  GamePiece* piece = PieceAt(x, y);
  if (!piece || piece->Type() == PieceType::AbsolutelyEmpty) return;
  const engine::Vec3 at = piece->Object().Position();
  engine::SceneObject* shine =
      MakeFromTemplate(shineClue, engine::Vec3{at.x + shineBiasX, at.y + shineBiasY, at.z},
                       Object().Rotation(), nullptr);
  // The search and the clean-up find shines by their tag, whatever the
  // template says.
  if (shine && !shine->HasTag(kShineTag)) shine->AddTag(kShineTag);
  // The hinted piece itself nods, so the hint reads on its own cell.
  if (ClearablePiece* clearable = piece->ClearableComponent()) clearable->Clue();
}

void GameGrid::StopClue0() { destroyShine(); }

void GameGrid::destroyShine() {
  for (engine::SceneObject* shine : FindAllTagged(kShineTag)) Destroy(shine);
}

}  // namespace Match3
