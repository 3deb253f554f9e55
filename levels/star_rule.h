#pragma once

namespace Match3 {

// Stars earned by a score, from the level's three thresholds. The tests run in
// this order, so thresholds out of order give odd but fixed answers
// (3000/4000/1000 with a score of 2000 counts as three stars).
inline int StarCountFor(int score, int score1Star, int score2Star, int score3Star) {
  if (score1Star <= score && score < score2Star) return 1;
  if (score2Star <= score && score < score3Star) return 2;
  if (score >= score3Star) return 3;
  return 0;
}

}  // namespace Match3
