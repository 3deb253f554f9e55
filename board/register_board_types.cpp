/*
 * Tells the engine's registry which board types exist, tying each name to a C++ type, data member
 * or method. RegisterBoardTypes is the way in: it registers the enums, the pieces, ColorPiece, the
 * grid and last the hint helpers. Field names a data member, Op a method and Record a plain
 * struct, while Check adds a test to the field just before it. Scene files spell these strings, so
 * a C++ member can be renamed freely as long as its string stays, but a changed string no longer
 * matches the files that use it.
 */
#include "board/board_limits.h"
#include "board/board_text.h"
#include "board/clear_color_piece.h"
#include "board/clear_line_piece.h"
#include "board/clearable_piece.h"
#include "board/color_piece.h"
#include "board/game_grid.h"
#include "board/game_piece.h"
#include "board/meta_corutene.h"
#include "board/movable_piece.h"
#include "engine/registry.h"
#include "levels/level.h"

namespace Match3 {

namespace {
void RegisterEnums(engine::Registry& r) {
  // The list is written by hand and covers all thirteen kinds, Count included. A new PieceType
  // needs an entry here as well as its enumerator and a higher kPieceTypeCount.
  r.Enum<PieceType>("Match3.PieceType", {{"Empty", PieceType::Empty},
                                         {"Normal", PieceType::Normal},
                                         {"Bubble", PieceType::Bubble},
                                         {"RowClear", PieceType::RowClear},
                                         {"ColumnClear", PieceType::ColumnClear},
                                         {"Rainbow", PieceType::Rainbow},
                                         {"Count", PieceType::Count},
                                         {"Stump", PieceType::Stump},
                                         {"AbsolutelyEmpty", PieceType::AbsolutelyEmpty},
                                         {"Stone", PieceType::Stone},
                                         {"Stone2", PieceType::Stone2},
                                         {"WoodBox", PieceType::WoodBox},
                                         {"WoodBox2", PieceType::WoodBox2}});
  // Any has to be nameable because a rainbow's template starts with it.
  r.Enum<ColorType>("Match3.ColorType", {{"Yellow", ColorType::Yellow},
                                         {"Purple", ColorType::Purple},
                                         {"Red", ColorType::Red},
                                         {"Blue", ColorType::Blue},
                                         {"Green", ColorType::Green},
                                         {"Pink", ColorType::Pink},
                                         {"Any", ColorType::Any},
                                         {"Count", ColorType::Count}});
}

void RegisterPieces(engine::Registry& r) {
  // Only the score is set from data; the piece's coordinates are given at run time, for instance
  // by MovablePiece through SetX and SetY.
  r.Type<GamePiece>("Match3.GamePiece").Field("score", &GamePiece::score);
  // No fields: the length of a glide comes with each call, as when SwapPieces passes the grid's
  // fillTime.
  r.Type<MovablePiece>("Match3.MovablePiece");
  // Only the nested record is registered here; ColorPiece itself follows in RegisterBoardTypes.
  r.Record<ColorPiece::ColorSprite>("Match3.ColorPiece.ColorSprite")
      .Field("color", &ColorPiece::ColorSprite::color)
      .Field("sprite", &ColorPiece::ColorSprite::sprite);
  r.Type<ClearablePiece>("Match3.ClearablePiece")
      .Field("clearAnimation", &ClearablePiece::clearAnimation)
      .Field("clueAnimation", &ClearablePiece::clueAnimation)
      .Field("ParticleDestroyPieces", &ClearablePiece::ParticleDestroyPieces)
      .Field("particleBias", &ClearablePiece::particleBias)
      .Field("PieceIteration1", &ClearablePiece::PieceIteration1)
      .Field("PieceIteration2", &ClearablePiece::PieceIteration2)
      .Field("stoneNum", &ClearablePiece::stoneNum)
      .Op("ClearCoroutineVoid", &ClearablePiece::ClearCoroutineVoid)
      .Op("Clue", &ClearablePiece::Clue);
  // The second template argument names the base, so the ClearablePiece fields are not listed
  // again.
  r.Type<ClearLinePiece, ClearablePiece>("Match3.ClearLinePiece")
      .Field("isRow", &ClearLinePiece::isRow);
  // It has no field of its own here: the colour to clear is set during play, when SwapPieces calls
  // SetColor with the partner's colour.
  r.Type<ClearColorPiece, ClearablePiece>("Match3.ClearColorPiece");
}

// Checks the size of a board written as text. An empty result means the text is accepted;
// otherwise the result is the message to show.
std::string BoardTextFits(const engine::Json& text) {
  if (!text.is_string()) return "";  // the field's reader has said so already
  int width = 0, height = 0;
  BoardTextSize(text.get<std::string>(), &width, &height);
  // Both sides must fit, and a side of exactly kMaxBoardSide still passes. One column more is
  // refused, however few rows there are.
  if (width <= kMaxBoardSide && height <= kMaxBoardSide) return "";
  return "the board text is " + std::to_string(width) + "x" + std::to_string(height) +
         " cells; a board has at most " + std::to_string(kMaxBoardSide) + " on each side";
}

void RegisterGrid(engine::Registry& r) {
  using G = GameGrid;
  r.Record<G::PiecePrefab>("Match3.GameGrid.PiecePrefab")
      .Field("type", &G::PiecePrefab::type)
      .Field("prefab", &G::PiecePrefab::prefab);
  r.Record<G::PiecePosition>("Match3.GameGrid.PiecePosition")
      .Field("type", &G::PiecePosition::type)
      .Field("cType", &G::PiecePosition::cType)
      .Field("x", &G::PiecePosition::x)
      .Field("y", &G::PiecePosition::y);
  // A separate type from PiecePosition despite the same four field names, so a field added to one
  // has to be registered for that one alone.
  r.Record<G::PiecePosition2>("Match3.GameGrid.PiecePosition2")
      .Field("type", &G::PiecePosition2::type)
      .Field("cType", &G::PiecePosition2::cType)
      .Field("x", &G::PiecePosition2::x)
      .Field("y", &G::PiecePosition2::y);
  // The capital letter of the last word is a Cyrillic one, in the type name and in the string
  // alike. Typed with a Latin C, neither would match.
  r.Record<G::skipPaddingСoordinates>("Match3.GameGrid.skipPaddingСoordinates")
      .Field("xCoord", &G::skipPaddingСoordinates::xCoord)
      .Field("yCoord", &G::skipPaddingСoordinates::yCoord);

  // The limit kMaxBoardSide is applied twice, to xDim and yDim and to the board text, so a size is
  // held to it whichever way it is given. Keep each Check directly after its Field when adding
  // entries. nameSceneLoad also chooses how GridOff ends: a name loads that scene, an empty one
  // turns to the PlotController instead.
  r.Type<G>("Match3.GameGrid")
      .Field("xDim", &G::xDim)
      .Check(engine::WholeNumberFrom(0, kMaxBoardSide))
      .Field("yDim", &G::yDim)
      .Check(engine::WholeNumberFrom(0, kMaxBoardSide))
      .Field("fillTime", &G::fillTime)
      .Field("fillPouse", &G::fillPouse)
      .Field("greedOffTime", &G::greedOffTime)
      .Field("level", &G::level)
      .Field("piecePrefabs", &G::piecePrefabs)
      .Field("backgroundPrefab", &G::backgroundPrefab)
      .Field("initialPieces", &G::initialPieces)
      .Field("initialPieces2", &G::initialPieces2)
      .Field("spawnUnavailablePieces", &G::spawnUnavailablePieces)
      .Field("skipPaddings", &G::skipPaddings)
      .Field("brickPeacePrefab", &G::brickPeacePrefab)
      .Field("framing", &G::framing)
      .Field("treaningLevel", &G::treaningLevel)
      .Field("nameSceneLoad", &G::nameSceneLoad)
      .Field("MetaCor", &G::MetaCor)
      .Field("shineClue", &G::shineClue)
      .Field("shineBiasX", &G::shineBiasX)
      .Field("shineBiasY", &G::shineBiasY)
      .Field("obsCount", &G::obsCount)
      .Field("initialPiecesText", &G::initialPiecesText)
      .Check(BoardTextFits)
      .Field("scoreFloatPrefab", &G::scoreFloatPrefab)
      .Field("entryCoverPrefab", &G::entryCoverPrefab)
      .Field("cascadeCalloutPrefab", &G::cascadeCalloutPrefab)
      .Op("clue", &G::clue)
      .Op("StopClue0", &G::StopClue0)
      .Op("destroyShine", &G::destroyShine)
      .Op("SearchPossibleMatches", &G::SearchPossibleMatches)
      .Op("SpawnUnavailablePieces", &G::SpawnUnavailablePieces)
      .Op("SpawnUnavailablePieces0", &G::SpawnUnavailablePieces0)
      .Op("DeleteAllPiecse", &G::DeleteAllPiecse)
      .Op("GameOver", &G::GameOver)
      .Op("initial2", &G::initial2)
      .Op("ReleasePiece", &G::ReleasePiece)
      .Op("ClearRow", &G::ClearRow)
      .Op("ClearColumn", &G::ClearColumn);
}
}  // namespace

// Registers this subsystem's behaviour types, enums and records by the names
// scene files use.
void RegisterBoardTypes(engine::Registry& registry) {
  RegisterEnums(registry);
  RegisterPieces(registry);
  // "color" is the colour a template starts with (a rainbow's is Any).
  registry.Type<ColorPiece>("Match3.ColorPiece")
      .Field("colorSprites", &ColorPiece::colorSprites)
      .Field("color", &ColorPiece::_color);
  RegisterGrid(registry);
  // The hint helpers are registered in a function of their own, called from here so that one call
  // covers them too.
  RegisterBoardHintTypes(registry);
}

}  // namespace Match3
