/*
 * Checks the two ways of reading a level number from a scene name, which differ only when there is
 * no usable number, and the building of a scene name from a number.
 */
#include "levels/level_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct NameCase {
  std::string name;
  int fromRuns;
  std::optional<int> fromDigits;
};

TEST(LevelNumber, BothFormsReadTheDigitsOfASceneName) {
  // All digits are joined across gaps, so "Level1_2" reads as 12, and letters after them are
  // ignored. 2147483647 is the largest 32-bit int and still works in both forms.
  const NameCase cases[] = {
      {"Level07", 7, 7},
      {"Level12a", 12, 12},
      {"Level1_2", 12, 12},
      {"Level05a", 5, 5},
      {"Menu", 0, std::nullopt},
      {"", 0, std::nullopt},
      {"Level2147483647", 2147483647, 2147483647},
      // Too large for an int: no crash, the pattern form gives 0, the
      // character form gives nothing.
      {"Level2147483648", 0, std::nullopt},
      {"Level99999999999999999999999", 0, std::nullopt},
      {"Level9_99999999999", 0, std::nullopt},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Match3::LevelNumberFromRuns(c.name), c.fromRuns);
    EXPECT_EQ(Match3::LevelNumberFromDigits(c.name), c.fromDigits);
  }
}

TEST(LevelNumber, NextLevelNamesUseTwoDigitsBelowTen) {
  EXPECT_EQ(Match3::LevelNameFor(1), "Level01");
  EXPECT_EQ(Match3::LevelNameFor(8), "Level08");
  EXPECT_EQ(Match3::LevelNameFor(9), "Level09");
  EXPECT_EQ(Match3::LevelNameFor(10), "Level10");
  EXPECT_EQ(Match3::LevelNameFor(13), "Level13");
  // One past the largest int: the number after the highest readable level must not wrap to a
  // negative name.
  EXPECT_EQ(Match3::LevelNameFor(2147483648LL), "Level2147483648");
}

}  // namespace
