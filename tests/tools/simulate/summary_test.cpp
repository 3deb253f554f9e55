/*
 * Pins down the simulator's statistics with values worked out by hand: the Wilson interval,
 * interpolated percentiles, and the tally of a batch of plays.
 */
#include "tools/simulate/summary.h"

#include <gtest/gtest.h>

namespace simulate {
namespace {

TEST(Summary, WilsonIntervalStaysInsideZeroAndOne) {
  struct Case {
    int k, n;
    double lo, hi;
  };
  // With z = 1.96, 0 of 10 has the upper bound 3.8416 / 13.8416 = 0.2775.
  for (const Case& c : {Case{5, 10, 0.2366, 0.7634}, Case{0, 10, 0.0, 0.2775},
                        Case{10, 10, 0.7225, 1.0}, Case{1, 1000, 0.0002, 0.0056}}) {
    const auto ci = WilsonInterval(c.k, c.n);
    EXPECT_NEAR(ci[0], c.lo, 1e-4) << c.k << "/" << c.n;
    EXPECT_NEAR(ci[1], c.hi, 1e-4) << c.k << "/" << c.n;
  }
  // Exact on purpose: a tolerance would let a bound slip just outside the range.
  EXPECT_EQ(WilsonInterval(0, 10)[0], 0.0);
  EXPECT_EQ(WilsonInterval(10, 10)[1], 1.0);
}

TEST(Summary, PercentilesInterpolateBetweenNeighbours) {
  const std::vector<double> scores = {10, 1, 9, 2, 8, 3, 7, 4, 6, 5};
  // The rank is 0.1 * (10 - 1) = 0.9 in sorted order, so 1 + 0.9 * (2 - 1) = 1.9.
  EXPECT_DOUBLE_EQ(Percentile(scores, 0.1), 1.9);
  EXPECT_DOUBLE_EQ(Percentile(scores, 0.5), 5.5);
  EXPECT_DOUBLE_EQ(Percentile(scores, 0.9), 9.1);
  EXPECT_DOUBLE_EQ(Percentile({42}, 0.9), 42);
  EXPECT_DOUBLE_EQ(Percentile({}, 0.5), 0);
}

TEST(Summary, CountsStarsAmongWinsAndUndecidedPlaysApart) {
  std::vector<PlayResult> plays(4);
  plays[0].decided = plays[0].won = true;
  plays[0].stars = 3;
  plays[1].decided = plays[1].won = true;
  plays[1].stars = 0;  // won below the first threshold
  plays[2].decided = true;
  plays[2].stars = 2;  // a loss has no stars, whatever the display showed
  plays[3].stuck = true;
  plays[3].resets = 2;
  const Summary s = Summarize("L", "random", 1, plays, 0.5);
  EXPECT_EQ(s.wins, 2);
  EXPECT_EQ(s.losses, 1);
  EXPECT_EQ(s.stuck, 1);
  // Indexed by star count: one win with none, one with three.
  EXPECT_EQ(s.stars, (std::array<int, 4>{1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(s.resetsPerPlay, 0.5);
  // 4 plays in 0.5 seconds.
  EXPECT_DOUBLE_EQ(s.playsPerSecond, 8);
}

}  // namespace
}  // namespace simulate
