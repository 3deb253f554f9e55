#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "board/hint_search.h"
#include "board/search_lanes.h"

namespace {

using Match3::FindHint;
using Match3::FindHintCellByCell;
using Match3::HintBoard;
using Match3::kNoHintPiece;

// A random board: `holes` of every hundred cells hold no piece (holes,
// stumps, blockers without a colour), the rest one of `colours` colours
// (colour 6 is the rainbow's own, matching only itself).
HintBoard RandomBoard(std::mt19937& rng, int width, int height, int colours, int holes) {
  HintBoard b{width, height, std::vector<signed char>(static_cast<size_t>(width * height))};
  std::uniform_int_distribution<int> percent(0, 99), colour(0, colours - 1);
  for (auto& c : b.cells)
    c = percent(rng) < holes ? kNoHintPiece : static_cast<signed char>(colour(rng));
  return b;
}

// The fast search must give the cell-by-cell scan's answer on every board: the same
// cell, the same shape, the same "no move"; sizes from 1x1 past the fast search's
// room (those fall back to the cell-by-cell scan), few and many colours, many holes.
TEST(HintSearch, AgreeWithTheCellByCellScanOnRandomBoards) {
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> side(1, 15), colours(2, 7), holes(0, 60);
  int found = 0, none = 0;
  // PRICKLE_RANDOM_BOARDS sets another count (millions were checked this way).
  const char* count = std::getenv("PRICKLE_RANDOM_BOARDS");
  const int boards = count ? std::atoi(count) : 300000;
  for (int i = 0; i < boards; ++i) {
    const HintBoard b = RandomBoard(rng, side(rng), side(rng), colours(rng), holes(rng));
    const auto want = FindHintCellByCell(b);
    const auto got = FindHint(b);
    ASSERT_EQ(got.has_value(), want.has_value()) << "board " << i;
    if (want) {
      ASSERT_EQ(*got, *want) << "board " << i << " (" << b.width << "x" << b.height << ")";
      ++found;
    } else {
      ++none;
    }
  }
  // Both kinds of board were seen often.
  EXPECT_GT(found, boards / 30);
  EXPECT_GT(none, boards / 30);
}

// Hand-made cases: the shape order at one cell, rows before columns, shapes
// that reach past the right edge, holes, and rainbows matching only rainbows.
TEST(HintSearch, HandMadeBoards) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;  // '.' holds no piece, a digit is a colour
    std::optional<Match3::HintFind> want;
  };
  const Case cases[] = {
      {"no move", {"012", "120", "201"}, std::nullopt},
      {"holes block every shape", {"0.0", "10."}, std::nullopt},
      {"0 1 0 0 along a row", {"0100"}, Match3::HintFind{0, 0, 4}},
      {"0 0 1 0: the earlier shape wins at one cell", {"0010"}, Match3::HintFind{0, 0, 3}},
      {"reaching past the right edge fails", {"010"}, std::nullopt},
      {"the second row when the first has none", {"3412", "0100"}, Match3::HintFind{0, 1, 4}},
      {"rainbows line up with rainbows only", {"6566"}, Match3::HintFind{0, 0, 4}},
  };
  for (const Case& c : cases) {
    const int width = static_cast<int>(std::string(c.rows[0]).size());
    const int height = static_cast<int>(c.rows.size());
    HintBoard b{width, height, std::vector<signed char>(static_cast<size_t>(width * height))};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const char ch = c.rows[static_cast<size_t>(y)][x];
        b.cells[static_cast<size_t>(x * height + y)] =
            ch == '.' ? kNoHintPiece : static_cast<signed char>(ch - '0');
      }
    EXPECT_EQ(FindHint(b), c.want) << c.name;
    EXPECT_EQ(FindHintCellByCell(b), c.want) << c.name;
  }
}

// The lanes' bits, gathered by multiplication (the page's build) and by the
// processor's instruction, name the same lanes; and the bit count is right.
TEST(SearchLanes, BitsOfTheLanes) {
  std::mt19937 rng(17);
  for (int i = 0; i < 10000; ++i) {
    const std::uint32_t want = rng() & 0xffff;
    Match3::Lanes v{};
    for (int lane = 0; lane < Match3::kLane; ++lane)
      v[lane] = static_cast<signed char>(want >> lane & 1 ? -1 : 0);
    ASSERT_EQ(Match3::GatherLaneBits(v), want) << i;
    ASSERT_EQ(Match3::LaneBits(v), want) << i;
    const std::uint64_t word = (std::uint64_t{rng()} << 32) | rng();
    ASSERT_EQ(Match3::CountBits(word), __builtin_popcountll(word)) << i;
  }
}

}  // namespace
