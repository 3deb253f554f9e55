// The buzzes a phone gives on the board: one when a line of four or five
// leaves a special piece, one for each special piece that goes off, none
// for plain lines, and none at all with the Sound switch off.
#include <gtest/gtest.h>

#include <vector>

#include "saved_state/saved_state.h"
#include "tests/board/board_fixture.h"
#include "tests/support/recording_haptics.h"

namespace board_test {
namespace {

constexpr int kMade = 25;
constexpr int kFired = 40;

// The move: a drag of the piece at (x, y) one row down, or (`clear`) the
// board's clear of that one cell.
struct BuzzCase {
  const char* name;
  const char* board;
  bool clear;
  int x, y;
  std::vector<int> buzzes;
};

std::ostream& operator<<(std::ostream& os, const BuzzCase& c) { return os << c.name; }

class BuzzTest : public BoardTest, public ::testing::WithParamInterface<BuzzCase> {
protected:
  void SetUp() override {
    BoardTest::SetUp();
    Grid().fillPouse = 100;  // nothing falls: only the move's own clears count
    Eng().SetHaptics(&haptics_);
  }
  void TearDown() override { Eng().SetHaptics(nullptr); }
  void Act() {
    const BuzzCase& c = GetParam();
    Build(c.board);
    if (c.clear)
      Grid().ClearPiece(c.x, c.y);
    else
      Drag(c.x, c.y, c.x, c.y + 1);
  }
  testsupport::RecordingHaptics haptics_;
};

TEST_P(BuzzTest, FeltWhenSpecialPiecesAreMadeOrGoOff) {
  Act();
  EXPECT_EQ(haptics_.buzzes, GetParam().buzzes);
}

TEST_P(BuzzTest, SilentWithTheSoundSwitchOff) {
  Match3::SavedState(Eng().Store()).SetSound(false);
  Act();
  EXPECT_TRUE(haptics_.buzzes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, BuzzTest,
    ::testing::Values(BuzzCase{"LineOfThree", "RRBG/GPRP/PGPY", false, 2, 0, {}},
                      BuzzCase{"LineOfFour", "RRBR/GPRP/PGPY", false, 2, 0, {kMade}},
                      BuzzCase{"LineOfFive", "RRBRR/GPRPG/PGPYP", false, 2, 0, {kMade}},
                      BuzzCase{"RowPieceCleared", "GPGPG/BsrYP/GPGPG", true, 2, 1, {kFired}},
                      BuzzCase{
                          "RowPieceCatchesARainbow", "YPG/r*B/GYP", true, 0, 1, {kFired, kFired}}));

}  // namespace
}  // namespace board_test
