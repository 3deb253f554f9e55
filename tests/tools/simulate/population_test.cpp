/*
 * Tests how a simulated run gets its mix of players and how it reports them. A Population is
 * parsed either from the text of a players file or from a skill range; PlayerOf then draws one
 * player from it for a play's seed. The last test runs the whole simulate command and checks that
 * its table of skill bands does not depend on the number of jobs and agrees with the JSON line.
 */
#include "tools/simulate/population.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/simulate/play.h"
#include "tools/simulate/simulate.h"

namespace simulate {
namespace {

TEST(Population, PlayersFileReadsTypesAndNamesItsMistakes) {
  Population p;
  std::string error;
  ASSERT_TRUE(
      ParsePlayers("# name share skill pace patience\ncasual 3 0.5 - 3\nexpert 1 0.95 1.2 9\n",
                   "p.txt", &p, &error))
      << error;
  ASSERT_EQ(p.types.size(), 2u);
  EXPECT_EQ(p.types[1].name, "expert");
  EXPECT_EQ(p.types[1].paceSeconds, 1.2);
  // A '-' in the pace column is read as -1, which cannot be mistaken for a real think time, since
  // those run from 0 to 60.
  EXPECT_EQ(p.types[0].paceSeconds, -1);
  EXPECT_EQ(p.types[1].patience, 9);
  const struct {
    std::string text, error;
  } cases[] = {
      {"a 1 0.5 -\n", "p.txt:1: expected 'NAME SHARE SKILL PACE PATIENCE'"},
      {"\na 0 0.5 - 3\n", "p.txt:2: the share is a number above 0, not '0'"},
      {"a 1 1.5 - 3\n", "p.txt:1: the skill is a number from 0 to 1, not '1.5'"},
      {"a 1 0.5 slow 3\n", "p.txt:1: the think time is seconds from 0 to 60, or '-', not 'slow'"},
      {"a 1 0.5 - 2.5\n", "p.txt:1: the patience is a whole number of attempts from 1 to 1000"},
      {"a 1 0.5 - 3\na 1 0.6 - 3\n", "p.txt:2: the player 'a' is given twice"},
      {"# nobody\n", "p.txt: no players in the file"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParsePlayers(c.text, "p.txt", &p, &error)) << c.text;
    // rfind from position 0 matches only at the start, so each case gives the beginning of the
    // message and the rest may go on.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  for (const char* bad : {"0.9:0.3", "0.5", "-0.1:0.5", "0.2:1.5", "a:b"})
    EXPECT_FALSE(ParseSkillRange(bad, &p, &error)) << bad;
}

TEST(Population, EachPlayDrawsItsPlayerFromItsSeedInProportion) {
  Population types;
  std::string error;
  ASSERT_TRUE(ParsePlayers("few 1 0.5 - 3\nmany 3 0.9 - 3\n", "p", &types, &error));
  Population range;
  ASSERT_TRUE(ParseSkillRange("0.4:0.6", &range, &error));
  int many = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::uint64_t seed = PlaySeed(1, i);
    const Player p = PlayerOf(types, seed);
    many += p.type == 1;
    // Drawing again from the same seed must give the same player, or a play could not be repeated
    // from its seed alone.
    EXPECT_EQ(PlayerOf(types, seed).type, p.type);
    const Player r = PlayerOf(range, seed);
    EXPECT_GE(r.skill, 0.4);
    EXPECT_LE(r.skill, 0.6);
    EXPECT_GE(r.patience, 2);
    EXPECT_LE(r.patience, 10);
  }
  // The shares are 1 and 3, so "many" should get 3 / 4 of the plays. Over 4000 draws the standard
  // deviation is about 0.007, so 0.03 leaves room for chance but not for ignored shares.
  EXPECT_NEAR(many / 4000.0, 0.75, 0.03);
}

TEST(Population, RunReportsEveryBandAndKeepsItsJobsOut) {
  const auto run = [](const std::string& jobs) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulate({"simulate", "--content", PRICKLE_CONTENT_DIR, "--scene", "Level11",
                           "--plays", "300", "--bot", "goal", "--skill", "0.3:1", "--jobs", jobs},
                          out, err),
              0)
        << err.str();
    std::string text = out.str();
    // Only the part from the band heading on is compared.
    return text.substr(text.find("players by skill band"));
  };
  const std::string bands = run("1");
  EXPECT_EQ(bands, run("3"));
  for (const char* band : {"skill 0.30-0.44", "skill 0.86-1.00", "attempts per win"})
    EXPECT_NE(bands.find(band), std::string::npos) << bands;

  // The same bands in the JSON line, for a notebook: every play in one band,
  // the skills rising, the wins as the text counts them.
  std::ostringstream out, err;
  ASSERT_EQ(RunSimulate({"simulate", "--content", PRICKLE_CONTENT_DIR, "--scene", "Level11",
                         "--plays", "300", "--bot", "goal", "--skill", "0.3:1", "--json"},
                        out, err),
            0)
      << err.str();
  const nlohmann::json line = nlohmann::json::parse(out.str());
  const nlohmann::json& players = line.at("players");
  ASSERT_EQ(players.size(), 5u) << out.str();
  int plays = 0, wins = 0;
  for (size_t b = 0; b < players.size(); ++b) {
    const nlohmann::json& band = players[b];
    plays += band.at("plays").get<int>();
    wins += band.at("wins").get<int>();
    // The range 0.3 to 1 is cut into five equal bands: 0.7 / 5 = 0.14 each.
    EXPECT_NEAR(band.at("skill_high").get<double>() - band.at("skill_low").get<double>(), 0.14,
                1e-9);
    if (b > 0) {
      // Each band starts where the one before ends, so no skill falls in a gap between them.
      EXPECT_DOUBLE_EQ(band.at("skill_low").get<double>(),
                       players[b - 1].at("skill_high").get<double>());
    }
    const double rate = band.at("win_rate").get<double>();
    EXPECT_LE(band.at("win_rate_ci95")[0].get<double>(), rate);
    EXPECT_GE(band.at("win_rate_ci95")[1].get<double>(), rate);
  }
  EXPECT_EQ(plays, 300);
  EXPECT_EQ(wins, line.at("wins").get<int>());
  // The text table and the JSON come from separate runs with the same arguments apart from the
  // jobs and the output form, so the top band must hold the same number of plays in both.
  EXPECT_NE(bands.find(std::to_string(players[4].at("plays").get<int>()) + " plays"),
            std::string::npos)
      << bands;
}

}  // namespace
}  // namespace simulate
