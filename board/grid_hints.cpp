// The hint search: finds one swap that would complete a line of three and
// puts a shine on each of the three pieces of that line.

#include <string>

#include "board/clearable_piece.h"
#include "board/color_piece.h"
#include "board/game_grid.h"
#include "board/hint_search.h"
#include "engine/scene_object.h"
#include "levels/feedback.h"

namespace Match3 {

namespace {

const std::string kShineTag = "Shine";

}  // namespace

std::optional<HintFind> GameGrid::FindHintShape() {
  // Nothing on the board changes while it is scanned, so the piece test is
  // taken once per cell: the colour of a piece that passes it, or none.
  _hintBoard.width = xDim;
  _hintBoard.height = yDim;
  _hintBoard.cells.resize(static_cast<size_t>(xDim) * static_cast<size_t>(yDim));
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y)
      _hintBoard.cells[static_cast<size_t>(x * yDim + y)] =
          ManagerNull(x, y) ? static_cast<signed char>(PieceAt(x, y)->ColorComponent()->Color())
                            : kNoHintPiece;

  return FindHint(_hintBoard);
}

void GameGrid::clue() {
  // A hint is already showing: leave the board as it is.
  if (FindTagged(kShineTag)) return;
  avaible = false;

  // The scan leaves its position in x1..y3: the cell where a shape was found,
  // or the last cell of the board.
  const std::optional<HintFind> found = FindHintShape();
  const int scanX = found ? found->x : xDim - 1;
  const int scanY = found ? found->y : yDim - 1;
  if (xDim > 0 && yDim > 0) {
    x1 = scanX + 1;
    y1 = scanY + 1;
    x2 = scanX + 2;
    y2 = scanY + 2;
    x3 = scanX + 3;
    y3 = scanY + 3;
  }
  if (found) {
    for (const HintOffset& s : HintPatternAt(found->pattern).shines)
      ClueAction(found->x + s.dx, found->y + s.dy);
    RaiseFeedback(*this, FeedbackEvent::Hint);
    return;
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
