#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/game_piece.h"
#include "board/hint_search.h"
#include "board/piece_types.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/play_records.h"
#include "engine/resources.h"
#include "engine/routine.h"

namespace engine {
class Registry;
}

namespace Match3 {

class Level;
class MetaCorutene;

// The board of a level scene: the table of cells, the templates of the piece
// kinds and every operation on the board. Cells are (x, y): x the column from
// 0 at the left, y the row from 0 at the top.
class GameGrid : public engine::Behaviour {
public:
  struct PiecePrefab {
    PieceType type = PieceType::Empty;
    engine::Template prefab;
  };
  struct PiecePosition {
    PieceType type = PieceType::Empty;
    ColorType cType = ColorType::Yellow;
    int x = 0;
    int y = 0;
  };
  struct PiecePosition2 {
    PieceType type = PieceType::Empty;
    ColorType cType = ColorType::Yellow;
    int x = 0;
    int y = 0;
  };
  struct skipPaddingСoordinates {
    float xCoord = 0;
    float yCoord = 0;
  };

  // ---- fields, in declaration order ----
  int xDim = 0;
  int yDim = 0;
  float fillTime = 0;
  float fillPouse = 0.5f;
  float greedOffTime = 0.5f;
  engine::Ref<Level> level;
  std::vector<PiecePrefab> piecePrefabs;
  engine::Template backgroundPrefab;
  std::vector<PiecePosition> initialPieces;
  std::vector<PiecePosition2> initialPieces2;
  bool spawnUnavailablePieces = false;

private:
  // Built from piecePrefabs at creation; indexed by kind (unset = no template).
  std::array<engine::Template, kPieceTypeCount> _piecePrefabDict{};
  // xDim x yDim cells, cell (x, y) at x * yDim + y.
  std::vector<engine::Ref<GamePiece>> _pieces;
  bool _inverse = false;
  engine::Ref<GamePiece> _pressedPiece;
  engine::Ref<GamePiece> _enteredPiece;
  bool _gameOver = false;

public:
  std::vector<skipPaddingСoordinates> skipPaddings;

private:
  bool _isFilling = false;  // behind the property IsFilling

public:
  engine::Template brickPeacePrefab;
  bool framing = false;
  bool skipPadding = false;
  bool treaningLevel = false;
  std::string nameSceneLoad;
  engine::Ref<MetaCorutene> MetaCor;

private:
  bool avaible = false;
  bool delAll = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  bool stopClue = false;

public:
  engine::Template shineClue;
  float shineBiasX = 0.3f;
  float shineBiasY = -0.1f;
  int obsCount = 0;
  // Designer-set: the initial pieces written one character per cell, rows
  // top to bottom (legend in board/board_text.h); added to initialPieces
  // when the board is built.
  std::string initialPiecesText;
  // Designer-set: the points of each clear float up from where it happened
  // (a text label, its text set to "+N"); a cascade of three or more steps
  // gets a short callout over the board (its text set to "×N"). Unset: none.
  engine::Template scoreFloatPrefab;
  // Designer-set: drawn over the pieces on the frame's row above the board,
  // where new pieces enter, so none shows above the board. Unset: none.
  engine::Template entryCoverPrefab;
  engine::Template cascadeCalloutPrefab;

  // ---- properties and queries ----
  bool IsFilling() const { return _isFilling; }
  // The swaps the board took since its scene began, kept while the engine
  // keeps finished plays (a person's play, to be watched again).
  const std::vector<engine::PlayRecord::Swap>& TakenSwaps() const { return _takenSwaps; }
  // Pieces the board's clears have taken since it was built.
  long long ClearedPieces() const { return _clearedPieces; }
  bool IsGameOver() const { return _gameOver; }
  // The occupant of a cell; null for an unset cell (tutorial boards) or a
  // cell outside the board.
  GamePiece* PieceAt(int x, int y) const {
    if (x < 0 || x >= xDim || y < 0 || y >= yDim) return nullptr;
    const size_t i = static_cast<size_t>(x * yDim + y);
    return i < _pieces.size() ? _pieces[i].Get() : nullptr;
  }
  GamePiece* PressedPiece() const { return _pressedPiece.Get(); }
  // The piece a tap has marked for tap-then-tap, shown a little larger; null
  // lets the mark go.
  GamePiece* MarkedPiece() const { return _markedPiece.Get(); }
  void MarkPiece(GamePiece* piece);
  GamePiece* EnteredPiece() const { return _enteredPiece.Get(); }
  bool Inverse() const { return _inverse; }

  // ---- construction and layout ----
  void OnCreate() override;  // builds the board and starts the first fill
  engine::Vec2 GetWorldPosition(int x, int y) const;
  GamePiece* SpawnNewPiece(int x, int y, PieceType type);

  // ---- filling ----
  engine::Routine Fill();
  bool FillStep();
  void initial2();
  void reSwaping(GamePiece* piece1);

  // ---- swapping and matching ----
  void PressPiece(GamePiece* piece);
  void EnterPiece(GamePiece* piece);
  void ReleasePiece();
  static bool IsAdjacent(GamePiece* piece1, GamePiece* piece2);
  void SwapPieces(GamePiece* piece1, GamePiece* piece2);
  std::vector<GamePiece*> GetMatch(GamePiece* piece, int newX, int newY);  // empty: none
  bool ClearAllValidMatches();
  bool ClearPiece(int x, int y);

  // ---- clearing, special pieces and obstacles ----
  void ClearObstacles(int x, int y);
  bool ClearPieceObst(int x, int y);
  engine::Routine ClearPieceCorutene();
  void ClearRow(int row);
  void ClearColumn(int column);
  void ClearColor(ColorType color);
  std::vector<GamePiece*> GetPiecesOfType(PieceType type);

  // ---- effects beside the rules ----
  // A piece leaves the board for good: its points join this frame's floats.
  void NoteClearedPoints(const GamePiece& piece);
  int CascadeSteps() const { return _cascadeSteps; }
  // The cascade step a clear made now belongs to (1: the player's own move).
  int CascadeStepOfAClearNow() const;

  // ---- hints ----
  void clue();
  // The shape the hint search would show now, without showing it: its scan
  // cell and its place in the order (for the first-move pointer and benches).
  std::optional<HintFind> FindHintShape();
  bool secondExamination(int x, int y);
  bool ManagerNull(int x, int y);
  bool Observer(int x, int y, ColorType colortype);
  void ClueAction(int x, int y);
  void StopClue0();
  void destroyShine();

  // ---- boards without moves and shutdown ----
  void SearchPossibleMatches();
  void SpawnUnavailablePieces();
  void SpawnUnavailablePieces0();
  void DeleteAllPiecse();
  engine::Routine GridOff();
  void GameOver();

private:
  engine::Ref<GamePiece>& Cell(int x, int y) { return _pieces[static_cast<size_t>(x * yDim + y)]; }
  bool InBoard(int x, int y) const { return x >= 0 && x < xDim && y >= 0 && y < yDim; }
  // True when the piece is the current occupant of the cell it names.
  bool InTable(const GamePiece* piece) const;
  void TakeInitialPiecesText();
  void BuildBackground();
  void BuildFrame();
  void PlaceInitialPieces();
  void BrickUpHoles();
  void CoverEntryRow();
  // The line search, written into `out`; false when there is no line.
  bool FindMatch(GamePiece* piece, int newX, int newY, std::vector<GamePiece*>& out) const;
  bool Matches(int x, int y, ColorType c) const;
  bool TryDiagonalSlide(GamePiece* piece, int x, int y);
  void MovePieceInto(GamePiece* piece, int x, int y, int nx, int ny);
  bool RowHasEmpty(int y) const;
  // An Empty placeholder that can be moved as a new one (see MovePieceInto).
  bool IsPlainEmpty(const GamePiece& piece) const;
  // Renews the placeholder in cell (x, y); false (it is destroyed) if it cannot be.
  bool LeaveEmptyAt(GamePiece& empty, int x, int y);
  bool EnterFromAbove(int x);
  void HitObstacle(int x, int y, bool fromAboveOrBelow);
  void TutorialHandOver();
  PieceType SpecialKindFor(size_t matchSize) const;

  engine::Ref<GamePiece> _markedPiece;
  // Points cleared since the effects were last shown, by cell.
  struct ClearedPoints {
    int x, y, points;
  };
  std::vector<ClearedPoints> _clearedPoints;
  int _cascadeSteps = 0;
  engine::Routine ShowClearEffects();
  std::vector<GamePiece*> _matchBuffer;  // reused by ClearAllValidMatches
  std::vector<engine::PlayRecord::Swap> _takenSwaps;
  long long _clearedPieces = 0;
  int _sweepDepth = 0;  // nested sweeps use their own buffer
  // The hint search's view of the board, one code per cell; reused by clue().
  HintBoard _hintBoard;
};

void RegisterBoardTypes(engine::Registry& registry);
// The hint, reset and watchdog types (board/register_hint_types.cpp).
void RegisterBoardHintTypes(engine::Registry& registry);

}  // namespace Match3
