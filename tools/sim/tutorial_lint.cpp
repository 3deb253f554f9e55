/*
 * Compares the swaps a tutorial board accepts with the pieces that its step's dialog marks, and
 * returns the mismatches as warnings. LintTutorialBoards gathers the plot controllers from the
 * scene and hands each step with both a dialog and a board to CheckStep. That turns the dialog's
 * piece names into cells and sorts the accepted swaps into taught ones and stray ones. Hidden
 * boards are switched on for this and stay on, so the scene is not the same afterwards.
 */
#include "tools/sim/tutorial_lint.h"

#include <algorithm>
#include <set>
#include <utility>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "board/swap_finder.h"
#include "board/tutorial_host.h"
#include "story/dialog.h"
#include "story/plot_controller.h"
#include "story/taught_move.h"
#include "tools/sim/scene_objects.h"
#include "tools/sim/scene_walk.h"

namespace sim {

namespace {

using Cell = std::pair<int, int>;

std::string CellText(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The cells of the board whose pieces the dialog marks, by the names the
// board gives its first pieces.
std::set<Cell> MarkedCells(const Match3::GameGrid& board, const Match3::Dialog& dialog) {
  std::set<Cell> cells;
  for (int x = 0; x < board.xDim; ++x)
    for (int y = 0; y < board.yDim; ++y) {
      const Match3::GamePiece* piece = board.PieceAt(x, y);
      // Matching is by object name alone, so if several pieces share a marked name, all their
      // cells are returned. Cells without a piece are passed over.
      if (piece && std::find(dialog.findHighlight.begin(), dialog.findHighlight.end(),
                             piece->Object().Name()) != dialog.findHighlight.end())
        cells.insert({x, y});
    }
  return cells;
}

void CheckStep(engine::SceneObject& boardObject, const Match3::Dialog& dialog,
               const std::string& file, std::vector<DesignFinding>& findings) {
  // A later step's board waits hidden; showing it builds its pieces.
  if (!boardObject.ActiveFlag()) boardObject.SetActive(true);
  const auto* board = boardObject.GetBehaviour<Match3::GameGrid>();
  // Leaves without a finding when there is nothing to compare. The board is looked up only after
  // the object has been made active, and it stays active even when the check ends here.
  if (!board || !board->treaningLevel || dialog.findHighlight.empty()) return;
  const std::set<Cell> marked = MarkedCells(*board, dialog);
  const std::string where = file + ": " + engine::ObjectPathOf(&boardObject) +
                            ": Match3.GameGrid.initialPiecesText: warning: ";
  bool taught = false;
  // The piece lookups below are dereferenced directly, so this relies on AcceptedSwaps giving only
  // cells that hold pieces.
  for (const Match3::SwapMove& m : Match3::AcceptedSwaps(*board)) {
    // A swap the board refuses for its lesson is no line on offer.
    if (!Match3::TutorialAllowsSwap(*board, *board->PieceAt(m.ax, m.ay),
                                    *board->PieceAt(m.bx, m.by)))
      continue;
    const auto isMarkedRainbow = [&](int x, int y) {
      // The marked test must come first: a marked cell is known to hold a piece, while another
      // cell might be empty.
      return marked.count({x, y}) && board->PieceAt(x, y)->Type() == Match3::PieceType::Rainbow;
    };
    // A marked rainbow is taught with any neighbour.
    if ((marked.count({m.ax, m.ay}) && marked.count({m.bx, m.by})) || isMarkedRainbow(m.ax, m.ay) ||
        isMarkedRainbow(m.bx, m.by)) {
      // The loop goes on after a taught swap, because later swaps may still be strays. With (1, 2)
      // and (1, 3) marked, that swap sets taught, while one of (1, 3) and (2, 3) is reported
      // unless (1, 3) is a rainbow.
      taught = true;
      continue;
    }
    findings.push_back(
        {false,
         where + "swapping " + CellText(m.ax, m.ay) + " and " + CellText(m.bx, m.by) +
             " also makes a line, but the step teaches the swap of the pieces " +
             engine::ObjectPathOf(&dialog.Object()) +
             " marks: change the board so that only the marked swap matches, or give the board a "
             "Match3.TaughtMove naming the dialog"});
  }
  // Also reached when the board accepts no swap at all.
  if (!taught)
    findings.push_back({false, where + "no swap of the pieces " +
                                   engine::ObjectPathOf(&dialog.Object()) +
                                   " marks makes a line: the step cannot be played as taught"});
}

}  // namespace

// Controllers are collected first and checked afterwards, because CheckStep activates boards,
// which builds pieces, and that should not happen in the middle of the walk.
std::vector<DesignFinding> LintTutorialBoards(engine::Engine& engine, const std::string& file) {
  std::vector<DesignFinding> findings;
  std::vector<Match3::PlotController*> plots;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    if (auto* plot = o->GetBehaviour<Match3::PlotController>()) plots.push_back(plot);
    return false;
  });
  for (Match3::PlotController* plot : plots)
    for (const Match3::PlotController::dialog& step : plot->dialogs) {
      engine::SceneObject* dialogObject = step.dialogsObj.Get();
      const auto* dialog = dialogObject ? dialogObject->GetBehaviour<Match3::Dialog>() : nullptr;
      // Steps lacking a dialog object, its Dialog behaviour or a board are passed over without a
      // finding.
      if (dialog && step.gameGrid) CheckStep(*step.gameGrid, *dialog, file, findings);
    }
  return findings;
}

}  // namespace sim
