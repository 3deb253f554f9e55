#include <gtest/gtest.h>

#include <random>

#include "board/swap_finder.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

constexpr const char* kBoard =
    "YPRBG#BRY/"
    "RoBsYPwGP/"
    "BGSPRWYBR/"
    "PY_GBoPRG/"
    "GRBPsYGWB/"
    "YBWRGPSYP/"
    "RPYoBGRB#/"
    "BGRPwRYPG/"
    "PRGB_BGRY";

// Pieces under the board that are not leaving it: exactly one per cell.
int StayingPieces(const engine::SceneObject& board) {
  int n = 0;
  for (const engine::SceneObject* c : board.Children()) {
    const auto* p = c->GetBehaviour<Match3::GamePiece>();
    if (!p || c->IsDestroyed()) continue;
    if (p->IsClearable() && p->ClearableComponent()->IsBeingCleared()) continue;
    ++n;
  }
  return n;
}

class BoardSoak : public BoardTest {
protected:
  void Fresh() {
    if (engine_) {
      std::string error;
      ASSERT_TRUE(engine_->LoadSceneNow(engine_->SceneIndex("Board"), &error)) << error;
      grid_ = engine_->FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
      level_ = engine_->FindByPath("Level")->GetBehaviour<RecordingLevel>();
    }
    Grid().fillTime = 0.05f;
    Grid().fillPouse = 0.1f;
    Grid().framing = true;
    Build(kBoard);
    Settle(30);
  }
};

// A seeded bot makes random accepted swaps; after each move, once the board
// is still, every cell holds exactly one live piece.
TEST_F(BoardSoak, TenThousandRandomMoves) {
  Eng().GetLog().SetKeep(false);
  Fresh();
  std::mt19937 bot(20240601);
  int resets = 0;
  for (int move = 0; move < 10000; ++move) {
    if (move % 1000 == 999) Fresh();  // new obstacles now and then
    const std::vector<Match3::SwapMove> moves = Match3::AcceptedSwaps(Grid());
    if (moves.empty()) {
      Grid().DeleteAllPiecse();
      ++resets;
    } else {
      const Match3::SwapMove& m = moves[bot() % moves.size()];
      const int before = Rules().moves;
      Drag(m.ax, m.ay, m.bx, m.by);
      ASSERT_EQ(Rules().moves, before + 1) << "move " << move << " refused:\n" << Text();
    }
    int frames = 60 * 60;
    while (Grid().IsFilling() && frames-- > 0) Step();
    ASSERT_FALSE(Grid().IsFilling()) << "move " << move << " never came to rest";
    ASSERT_TRUE(BoardIsWhole(Grid())) << "move " << move << "\n" << Text();
    ASSERT_LT(Eng().LiveObjectCount(), 800u) << "move " << move;
    if (move % 100 == 0) {
      Step(30);  // let clear routines end
      ASSERT_EQ(StayingPieces(Grid().Object()), 81) << "move " << move;
    }
  }
  RecordProperty("resets", resets);
}

}  // namespace
}  // namespace board_test
