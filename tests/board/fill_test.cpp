#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

// '+' in an expected board stands for a Normal piece of any colour: the
// pieces that enter from above draw their colours at random.
::testing::AssertionResult LooksLike(const std::string& board, const std::string& pattern) {
  std::string want = pattern;
  for (char& c : want)
    if (c == '/') c = '\n';
  want += '\n';
  if (board.size() != want.size())
    return ::testing::AssertionFailure() << "board\n" << board << "expected\n" << want;
  for (size_t i = 0; i < want.size(); ++i) {
    const bool ok = want[i] == '+' ? std::string("YPRBGK").find(board[i]) != std::string::npos
                                   : board[i] == want[i];
    if (!ok) return ::testing::AssertionFailure() << "board\n" << board << "expected\n" << want;
  }
  return ::testing::AssertionSuccess();
}

struct StepCase {
  const char* name;
  const char* board;
  const char* afterOneStep;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }

class FillStepTest : public BoardTest, public ::testing::WithParamInterface<StepCase> {};

// One step with the sweep in its first direction (lower-left tried first).
TEST_P(FillStepTest, OneStep) {
  Grid().fillPouse = 100;  // the steps are taken by hand
  Build(GetParam().board);
  EXPECT_FALSE(Grid().Inverse());
  EXPECT_TRUE(Grid().FillStep());
  EXPECT_TRUE(LooksLike(Text(), GetParam().afterOneStep));
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

INSTANTIATE_TEST_SUITE_P(
    Falls, FillStepTest,
    ::testing::Values(StepCase{"StraightFall", "R/./.", "+/R/."},
                      StepCase{"ColumnDescendsTogether", "Y/G/./.", "+/Y/G/."},
                      // The stump example: (1,3) slides past the stump into (2,4), and
                      // (1,2) falls into the cell it left in the same step.
                      StepCase{"SlidePastStump", "RGB/GBR/BRG/RY#/GB.", "R+B/GGR/BBG/RR#/GBY"},
                      StepCase{"LowerLeftFirst", "#R#/#G#/.B.", "#+#/#R#/GB."},
                      StepCase{"EmptyColumnUpToTheTopIsNotSlidInto", "R.B/G.Y/B.R", "R+B/G.Y/B.R"},
                      StepCase{"StumpOnTopGetsNoEntries", "R#B/G.Y/BGR", "+#B/GRY/BGR"},
                      StepCase{"HoleOnTopGetsNoEntries", "R_B/G.Y/BGR", "+_B/GRY/BGR"},
                      StepCase{"OneRowOnlyEntries", "R.B", "R+B"}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

using FillTest = BoardTest;

TEST_F(FillTest, TheSecondStepSweepsTheOtherWayAndTriesLowerRightFirst) {
  Build("#R#/#G#/#.#/.B.");
  int frames = 0;
  while (!Grid().Inverse() && frames++ < 120) Step();
  EXPECT_TRUE(LooksLike(Text(), "#+#/#R#/#G#/.B."));
  while (Grid().Inverse() && frames++ < 240) Step();
  EXPECT_TRUE(LooksLike(Text(), "#+#/#+#/#R#/.BG"));
}

TEST_F(FillTest, NothingToMoveMeansNoStep) {
  Grid().fillPouse = 100;
  Build("RG/GR");
  EXPECT_FALSE(Grid().FillStep());
}

struct PassCase {
  const char* board;
  float seconds;  // pouse + one fillTime per step, the last step moving nothing
};

std::ostream& operator<<(std::ostream& os, const PassCase& c) { return os << c.board; }

class FillPassTest : public BoardTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FillPassTest, APassLastsPausePlusOneFillTimePerStep) {
  Build(GetParam().board);  // fillPouse 0.5, fillTime 0.1
  int frames = 0;
  while (Grid().IsFilling() && frames < 600) {
    Step();
    ++frames;
  }
  const int expected = static_cast<int>(GetParam().seconds * 60 + 0.5f);
  EXPECT_GE(frames, expected);
  EXPECT_LE(frames, expected + 4);
  EXPECT_EQ(LogCount("!treaningLevel  && !stopClue"), 1);
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

INSTANTIATE_TEST_SUITE_P(Passes, FillPassTest,
                         ::testing::Values(PassCase{"RG/GR", 0.6f}, PassCase{"R/.", 0.7f},
                                           PassCase{"R./..", 0.8f}));

TEST_F(FillTest, APassClearsTheLinesThatFallingPiecesMakeAndFillsAgain) {
  Build("GRB/R.R/BGY");  // the red piece falls into the gap of a red row
  EXPECT_EQ(Rules().ClearedOf(Match3::PieceType::Normal), 0);
  Settle();
  EXPECT_GE(Rules().ClearedOf(Match3::PieceType::Normal), 3);
  EXPECT_EQ(Rules().moves, 0);  // cascades are no moves
  EXPECT_TRUE(BoardIsWhole(Grid()));
  EXPECT_EQ(Text().find('.'), std::string::npos);
}

}  // namespace
}  // namespace board_test
