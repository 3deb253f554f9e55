#include <algorithm>
#include <string>

#include "board/board_limits.h"
#include "board/board_text.h"
#include "board/color_piece.h"
#include "board/game_grid.h"
#include "engine/engine.h"

namespace Match3 {

namespace {
std::string CellName(const char* prefix, int x, int y) {
  // No separator: on wide boards two cells can share a name (1,12 and 11,2).
  return prefix + std::to_string(x) + std::to_string(y);
}
}  // namespace

bool GameGrid::InTable(const GamePiece* piece) const {
  // A piece keeps its coordinates after another has taken its cell, so it counts as on the board
  // only while the table points back at it.
  return piece && PieceAt(piece->X(), piece->Y()) == piece;
}

engine::Vec2 GameGrid::GetWorldPosition(int x, int y) const {
  // Rows grow downwards while world y grows upwards. With xDim and yDim 8, cell (0,0) lies at p.x
  // - 4, p.y + 4 and cell (7,7) at p.x + 3, p.y - 3; row -1 is one unit above the top row.
  const engine::Vec3 p = Object().Position();
  return {p.x - static_cast<float>(xDim) * 0.5f + static_cast<float>(x),
          p.y + static_cast<float>(yDim) * 0.5f - static_cast<float>(y)};
}

GamePiece* GameGrid::SpawnNewPiece(int x, int y, PieceType type) {
  if (!InBoard(x, y)) return nullptr;
  const int kind = static_cast<int>(type);
  const engine::Template* t =
      kind >= 0 && kind < kPieceTypeCount ? &_piecePrefabDict[static_cast<size_t>(kind)] : nullptr;
  engine::Log& log = GetEngine().GetLog();
  // A kind without a template leaves the cell unset rather than pointing at a
  // piece that has moved on or is being cleared.
  if (!t || !t->IsSet()) {
    Cell(x, y) = nullptr;
    if (log.Enabled())
      log.Write(std::string("GameGrid: no template for piece kind ") + PieceTypeName(type) +
                "; cell " + std::to_string(x) + "," + std::to_string(y) + " left unset");
    return nullptr;
  }
  const engine::Vec2 w = GetWorldPosition(x, y);
  engine::SceneObject* o = MakeFromTemplate(*t, {w.x, w.y, 0}, 0, &Object());
  GamePiece* piece = o ? o->GetBehaviour<GamePiece>() : nullptr;
  if (!piece) {
    if (o) Destroy(o);
    Cell(x, y) = nullptr;
    if (log.Enabled())
      log.Write(std::string("GameGrid: the template for piece kind ") + PieceTypeName(type) +
                " has no Match3.GamePiece");
    return nullptr;
  }
  Cell(x, y) = piece;
  piece->Init(x, y, this, type);
  return piece;
}

void GameGrid::TakeInitialPiecesText() {
  if (initialPiecesText.empty()) return;
  // One positive size is enough to keep both: with xDim 8 and yDim 0 the text does not size the
  // board.
  if (xDim <= 0 && yDim <= 0) BoardTextSize(initialPiecesText, &xDim, &yDim);
  std::vector<std::string> problems;
  // The text comes first, so entries listed one by one refine it.
  std::vector<PiecePosition> entries = ParseBoardText(initialPiecesText, &problems);
  entries.insert(entries.end(), initialPieces.begin(), initialPieces.end());
  initialPieces = std::move(entries);
  for (const std::string& line : problems) LogLine(line);
}

void GameGrid::BuildBackground() {
  // Tiles, bricks and covers are only there to be seen: no rule reads them.
  if (!GetEngine().Drawn()) return;
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y) {
      const engine::Vec2 w = GetWorldPosition(x, y);
      if (engine::SceneObject* tile =
              MakeFromTemplate(backgroundPrefab, {w.x, w.y, 0}, 0, &Object()))
        tile->SetName(CellName("background", x, y));
    }
}

void GameGrid::BuildFrame() {
  if (!GetEngine().Drawn()) return;
  for (int x = -1; x <= xDim; ++x)
    for (int y = -1; y <= yDim; ++y) {
      const engine::Vec2 w = GetWorldPosition(x, y);
      engine::SceneObject* brick = MakeFromTemplate(brickPeacePrefab, {w.x, w.y, 0}, 0, &Object());
      // Every cell gets a brick; only the ring around the board stays visible.
      if (brick && x != -1 && x != xDim && y != -1 && y != yDim) brick->SetActive(false);
    }
}

void GameGrid::PlaceInitialPieces() {
  for (const PiecePosition& entry : initialPieces) {
    if (!InBoard(entry.x, entry.y)) continue;
    GamePiece* piece = SpawnNewPiece(entry.x, entry.y, entry.type);
    if (!piece) continue;
    piece->Object().SetName(CellName("GamePiece initial1", entry.x, entry.y));
    if (piece->Type() == PieceType::AbsolutelyEmpty) {
      if (engine::SceneObject* tile = Find(CellName("background", entry.x, entry.y))) Destroy(tile);
    }
    const PieceType kind = piece->Type();
    if ((kind == PieceType::Normal || kind == PieceType::RowClear ||
         kind == PieceType::ColumnClear) &&
        piece->IsColored())
      piece->ColorComponent()->SetColor(entry.cType);
  }
}

void GameGrid::BrickUpHoles() {
  // A hole is part of the frame's wall, not a missing tile: the landscape
  // shows only around the board, whatever the board's outline.
  if (!GetEngine().Drawn()) return;
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y) {
      GamePiece* piece = PieceAt(x, y);
      if (!piece || piece->Type() != PieceType::AbsolutelyEmpty) continue;
      const engine::Vec2 w = GetWorldPosition(x, y);
      if (engine::SceneObject* brick =
              MakeFromTemplate(brickPeacePrefab, {w.x, w.y, 0}, 0, &Object()))
        brick->SetName(CellName("hole", x, y));
    }
}

void GameGrid::CoverEntryRow() {
  if (!entryCoverPrefab.IsSet() || !GetEngine().Drawn()) return;
  // Only the entry row is drawn over the pieces: the rest of the frame stays
  // under them, with the tiles, in the picture the renderer keeps.
  for (int x = 0; x < xDim; ++x) {
    const engine::Vec2 w = GetWorldPosition(x, -1);
    if (engine::SceneObject* cover =
            MakeFromTemplate(entryCoverPrefab, {w.x, w.y, 0}, 0, &Object()))
      cover->SetName(CellName("entry cover", x, -1));
  }
}

void GameGrid::OnCreate() {
  TakeInitialPiecesText();
  if (xDim < 0) xDim = 0;
  if (yDim < 0) yDim = 0;
  if (xDim > kMaxBoardSide || yDim > kMaxBoardSide) {
    LogLine("The board " + std::to_string(xDim) + "x" + std::to_string(yDim) +
            " is cut to at most " + std::to_string(kMaxBoardSide) + " cells on each side");
    xDim = std::min(xDim, kMaxBoardSide);
    yDim = std::min(yDim, kMaxBoardSide);
  }
  if (!skipPaddings.empty()) skipPadding = true;

  _piecePrefabDict.fill(engine::Template{});
  std::array<bool, kPieceTypeCount> taken{};
  for (const PiecePrefab& p : piecePrefabs) {
    const int kind = static_cast<int>(p.type);
    if (kind < 0 || kind >= kPieceTypeCount) continue;
    const size_t slot = static_cast<size_t>(kind);
    if (taken[slot]) continue;  // the first entry of a kind wins
    taken[slot] = true;
    _piecePrefabDict[slot] = p.prefab;
  }

  BuildBackground();
  if (framing) BuildFrame();

  _pieces.assign(static_cast<size_t>(xDim) * static_cast<size_t>(yDim), nullptr);
  PlaceInitialPieces();
  if (framing) {
    BrickUpHoles();
    CoverEntryRow();
  }

  if (!treaningLevel)
    for (int x = 0; x < xDim; ++x)
      for (int y = 0; y < yDim; ++y)
        if (!PieceAt(x, y)) SpawnNewPiece(x, y, PieceType::Empty);

  StartRoutine(Fill(), "Fill");
}

}  // namespace Match3
