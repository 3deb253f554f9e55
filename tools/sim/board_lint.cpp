/*
 * Looks at a board as its level starts and puts into words what would go wrong on it.
 * LintStartBoard sorts the cells into a StartBoard, reports ready-made lines, then a full board
 * without a useful swap, then goal obstacles that no piece can get beside. That last check rests
 * on Reached, which must be computed before HitFromBeside is asked about single obstacles.
 * LintObstacleKinds is independent of this and only compares piece counts with the listed kinds.
 * Both return their findings and leave it to the caller to say where the board is.
 */
#include "tools/sim/board_lint.h"

#include <algorithm>

#include "board/color_piece.h"
#include "board/game_piece.h"
#include "tools/simulate/grid_view.h"

namespace sim {

namespace {

using Match3::PieceType;

// The same five kinds that LintObstacleKinds goes through; a kind added to one list has to be
// added to the other.
bool IsObstacle(PieceType t) {
  return t == PieceType::Bubble || t == PieceType::Stone || t == PieceType::Stone2 ||
         t == PieceType::WoodBox || t == PieceType::WoodBox2;
}

bool TakesPartInLines(PieceType t) {
  return t == PieceType::Normal || t == PieceType::RowClear || t == PieceType::ColumnClear;
}

std::string At(int x, int y) {
  return "row " + std::to_string(y) + ", column " + std::to_string(x);
}

// The order of the names must follow the values of ColorType, since the colour's number is the
// index. A number outside the table gives "one", so the sentence still reads.
const char* ColourName(Match3::ColorType c) {
  static const char* const kNames[] = {"Yellow", "Purple", "Red", "Blue", "Green", "Pink"};
  const int i = static_cast<int>(c);
  return i >= 0 && i < 6 ? kNames[i] : "one";
}

// What a cell holds at the start, as reaching it is concerned.
enum class Cell { Free, Piece, Obstacle, Blocker, Unset };

// Holds a reference to the board beside its own sorted cells, so the board must outlive it and
// stay unchanged while it is in use.
class StartBoard {
public:
  explicit StartBoard(const Match3::GameGrid& board)
      : board_(board), w_(board.xDim), h_(board.yDim) {
    cells_.resize(static_cast<size_t>(w_ * h_));
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Match3::GamePiece* p = board.PieceAt(x, y);
        Cell& c = cells_[Index(x, y)];
        // The order of the tests matters: obstacles are recognised before the general test for
        // pieces that cannot move, which would otherwise make them Blockers that never open. An
        // obstacle that can move counts as a Piece.
        if (!p)
          c = Cell::Unset;
        else if (p->Type() == PieceType::Empty)
          c = Cell::Free;
        else if (IsObstacle(p->Type()))
          c = p->IsMovable() ? Cell::Piece : Cell::Obstacle;
        else if (p->Type() == PieceType::Stump || p->Type() == PieceType::AbsolutelyEmpty ||
                 !p->IsMovable())
          c = Cell::Blocker;
        else
          c = Cell::Piece;
      }
  }

  bool Full() const {
    return std::none_of(cells_.begin(), cells_.end(), [](Cell c) { return c == Cell::Free; });
  }

  // Lines of three or more of one colour that the board text itself lays.
  void FindLines(std::vector<BoardFinding>* found) const {
    for (int horizontal = 1; horizontal >= 0; --horizontal) {
      // One loop serves both directions: a is the row and b the column when going across, and the
      // other way round when going down.
      const int outer = horizontal ? h_ : w_, inner = horizontal ? w_ : h_;
      for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner;) {
          int run = 1;
          while (b + run < inner && SameColour(horizontal, a, b, b + run)) ++run;
          // A cell without a colour ends as a run of 1, because SameColour is false for it. The
          // colour test on the first cell also guards the ColorComponent call in the message.
          if (run >= 3 && Coloured(horizontal ? b : a, horizontal ? a : b)) {
            const int x = horizontal ? b : a, y = horizontal ? a : b;
            const Match3::GamePiece* p = board_.PieceAt(x, y);
            found->push_back(
                {true, At(x, y) + ": a line of " + std::to_string(run) + " " +
                           ColourName(p->ColorComponent()->Color()) + " pieces " +
                           (horizontal ? "across" : "down") +
                           " is on the board at the start, so it is cleared at once for free "
                           "points and the board no longer is its text; change one of them"});
          }
          // Skips the whole run, so a line of 5 is reported once and not again as a 4 and a 3
          // within it.
          b += run;
        }
    }
  }

  // Which cells a piece of the game can ever stand in: a fixed point of
  // entering from above, falling and sliding, with obstacles opening as a
  // clear beside them breaks them. It errs on the side of reaching, so what
  // it calls unreachable is.
  std::vector<bool> Reached() const {
    // open says a piece could stand in the cell, reached that one can get there. Both flags only
    // go from false to true, so the loop must end.
    std::vector<bool> reached(cells_.size(), false), open(cells_.size(), false);
    for (size_t i = 0; i < cells_.size(); ++i) {
      open[i] = cells_[i] == Cell::Free || cells_[i] == Cell::Piece;
      reached[i] = cells_[i] == Cell::Piece;
    }
    // Example of one column holding a piece, a fixed Stone and a free cell: the first pass opens
    // the Stone's cell because the piece is beside it, the second reaches that cell and then the
    // free one below, and the third changes nothing.
    for (bool changed = true; changed;) {
      changed = false;
      for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
          const size_t i = Index(x, y);
          if (!open[i] || reached[i]) continue;
          // The top row is fed from outside the board. This also keeps y - 1 below from becoming
          // negative.
          bool fed = y == 0;
          for (int dx = -1; dx <= 1 && !fed; ++dx) {
            const int nx = x + dx;
            fed = nx >= 0 && nx < w_ && open[Index(nx, y - 1)] && reached[Index(nx, y - 1)];
          }
          if (fed) reached[i] = changed = true;
        }
      // An obstacle with a reached cell beside it is hit until it breaks,
      // and then its cell is free (a WoodBox2 only from its own row).
      for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
          const size_t i = Index(x, y);
          if (cells_[i] != Cell::Obstacle || open[i]) continue;
          if (HitFromBeside(reached, x, y)) open[i] = changed = true;
        }
    }
    return reached;
  }

  // The two horizontal neighbours come first in the tables, so stopping after k = 1 limits a
  // WoodBox2 to its own row. The cell must hold a piece, since its type is read without a null
  // check.
  bool HitFromBeside(const std::vector<bool>& reached, int x, int y) const {
    const bool rowOnly = board_.PieceAt(x, y)->Type() == PieceType::WoodBox2;
    const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
    for (int k = 0; k < (rowOnly ? 2 : 4); ++k) {
      const int nx = x + dx[k], ny = y + dy[k];
      if (nx >= 0 && nx < w_ && ny >= 0 && ny < h_ && reached[Index(nx, ny)]) return true;
    }
    return false;
  }

  Cell CellAt(int x, int y) const { return cells_[Index(x, y)]; }

private:
  // Row by row: on a board 5 wide, column 2 of row 3 is cell 17.
  size_t Index(int x, int y) const { return static_cast<size_t>(y * w_ + x); }
  // Colour values from 6 up do not form lines; the bound matches the table in ColourName.
  bool Coloured(int x, int y) const {
    const Match3::GamePiece* p = board_.PieceAt(x, y);
    return p && TakesPartInLines(p->Type()) && p->ColorComponent() &&
           static_cast<int>(p->ColorComponent()->Color()) < 6;
  }
  bool SameColour(bool horizontal, int a, int b1, int b2) const {
    const int x1 = horizontal ? b1 : a, y1 = horizontal ? a : b1;
    const int x2 = horizontal ? b2 : a, y2 = horizontal ? a : b2;
    if (!Coloured(x1, y1) || !Coloured(x2, y2)) return false;
    return board_.PieceAt(x1, y1)->ColorComponent()->Color() ==
           board_.PieceAt(x2, y2)->ColorComponent()->Color();
  }

  const Match3::GameGrid& board_;
  int w_, h_;
  std::vector<Cell> cells_;
};

}  // namespace

std::vector<BoardFinding> LintStartBoard(const Match3::GameGrid& board,
                                         const std::vector<PieceType>& goalKinds) {
  std::vector<BoardFinding> found;
  // Sizes of zero or less are turned away before StartBoard allocates its cells from their
  // product.
  if (board.treaningLevel || board.xDim <= 0 || board.yDim <= 0) return found;
  const StartBoard start(board);
  // Must run before the swap check, which is skipped once a line was found: that line is cleared
  // first and changes the board.
  start.FindLines(&found);
  // A board with free cells gets random pieces first; only a full one is known.
  if (start.Full() && found.empty() && simulate::FindMoves(simulate::ViewOf(board)).empty())
    found.push_back({true,
                     "no swap on the start board makes a line, so the board is cleared and "
                     "refilled at once and its pieces score for free; change a piece so that "
                     "one swap makes a line"});
  // The result includes every obstacle that can be opened on the way, so one behind another is not
  // reported if the outer one can be broken.
  const std::vector<bool> reached = start.Reached();
  for (int y = 0; y < board.yDim; ++y)
    for (int x = 0; x < board.xDim; ++x) {
      if (start.CellAt(x, y) != Cell::Obstacle) continue;
      const PieceType kind = board.PieceAt(x, y)->Type();
      if (std::find(goalKinds.begin(), goalKinds.end(), kind) == goalKinds.end()) continue;
      if (start.HitFromBeside(reached, x, y)) continue;
      found.push_back({true, At(x, y) + ": the " + Match3::PieceTypeName(kind) +
                                 " there can never be hit: no piece can reach a cell beside it " +
                                 (kind == PieceType::WoodBox2 ? "in its row " : "") +
                                 "(pieces enter from the top, fall, and slide diagonally past "
                                 "stumps, holes and obstacles), so the level cannot be won by "
                                 "clearing it; open a way to it or take it off the board"});
    }
  return found;
}

// Yields warnings only. With two Stones on the board and only Bubble listed, of which there is
// none, it gives two: Bubble listed but absent, Stone present but not listed.
std::vector<BoardFinding> LintObstacleKinds(Match3::GameGrid& board,
                                            const std::vector<PieceType>& goalKinds) {
  std::vector<BoardFinding> found;
  for (PieceType kind : {PieceType::Bubble, PieceType::Stone, PieceType::Stone2, PieceType::WoodBox,
                         PieceType::WoodBox2}) {
    const size_t count = board.GetPiecesOfType(kind).size();
    const bool listed = std::find(goalKinds.begin(), goalKinds.end(), kind) != goalKinds.end();
    if (count > 0 && !listed)
      found.push_back({false, "the board holds " + std::to_string(count) + " " +
                                  Match3::PieceTypeName(kind) +
                                  ", which obstacleTypes does not list: the level is won with " +
                                  (count == 1 ? "it" : "them") + " still on the board; list " +
                                  Match3::PieceTypeName(kind) + " or take " +
                                  (count == 1 ? "it" : "them") + " off"});
    if (count == 0 && listed)
      found.push_back({false, std::string("obstacleTypes lists ") + Match3::PieceTypeName(kind) +
                                  ", but none is on the board at the start, so it counts "
                                  "nothing; take it out of the list or place one"});
  }
  return found;
}

}  // namespace sim
