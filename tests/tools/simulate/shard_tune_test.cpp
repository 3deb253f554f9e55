// Runs spread over shards and merged again; tuning a level's numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/simulate/simulate_run.h"
#include "tools/simulate/tune.h"

namespace simulate {
namespace {

using simulate_test::Lines;
using simulate_test::Outcome;
using simulate_test::RunCommand;

std::filesystem::path TempDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&name)));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Shards, FourShardsMergedEqualOneRun) {
  const std::vector<std::string> run = {"--all", "--plays", "10",         "--seed",
                                        "3",     "--bot",   "random,goal"};
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), run.begin(), run.end());
    extra.insert(extra.begin(), "simulate");
    return RunCommand(extra, TEST_CONTENT_DIR);
  };
  const auto whole = Lines(with({"--json"}));
  const auto dir = TempDir("prickle-shards");
  std::vector<std::string> merge = {"merge", "--json"};
  for (int i = 1; i <= 4; ++i) {
    const Outcome shard = with({"--shard", std::to_string(i) + "/4", "--jobs", "2"});
    ASSERT_EQ(shard.code, 0) << shard.err;
    const auto file = dir / ("shard" + std::to_string(i) + ".json");
    std::ofstream(file) << shard.out;
    merge.push_back(file.string());
  }
  EXPECT_EQ(Lines(RunCommand(merge, "")), whole);
  // A share left out is named, not summarized.
  merge.pop_back();
  const Outcome partial = RunCommand(merge, "");
  EXPECT_EQ(partial.code, 1);
  EXPECT_NE(partial.err.find("plays missing"), std::string::npos) << partial.err;
  // A report without its plays cannot be joined.
  std::ofstream(dir / "plain.json") << with({"--json"}).out;
  const Outcome plain = RunCommand({"merge", (dir / "plain.json").string()}, "");
  EXPECT_EQ(plain.code, 1);
  EXPECT_NE(plain.err.find("not a shard's report"), std::string::npos) << plain.err;
  std::filesystem::remove_all(dir);
}

TEST(Tune, SetNumbersChangesOnlyTheNamedNumbers) {
  const std::string text =
      "{\"numMoves\": 20, \"targetScore\": 1200,\n  \"score2Star\":1000, \"label\": \"numMoves\"}";
  std::string changed = text, error;
  ASSERT_TRUE(SetNumbers(&changed, {{"numMoves", 7}, {"score2Star", 1250}}, &error)) << error;
  EXPECT_EQ(changed,
            "{\"numMoves\": 7, \"targetScore\": 1200,\n  \"score2Star\":1250, \"label\": "
            "\"numMoves\"}");
  for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
           {"score3Star", "no number \"score3Star\""}}) {
    std::string same = text;
    EXPECT_FALSE(SetNumbers(&same, {{name, 1}}, &error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  std::string twice = "{\"numMoves\": 1, \"x\": {\"numMoves\": 2}}";
  EXPECT_FALSE(SetNumbers(&twice, {{"numMoves", 5}}, &error));
  EXPECT_NE(error.find("more than once"), std::string::npos) << error;
}

// A 20-move level with a target of 1200: tuned for one win in two, it gets
// there within the tolerance, and --write changes only the tuned numbers.
TEST(Tune, ReachesItsTargetWinRateAndWritesOnlyItsNumbers) {
  const auto dir = TempDir("prickle-tune");
  std::filesystem::copy(TEST_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  const auto scene = dir / "scenes" / "Level01.json";
  const std::string before = ReadText(scene);
  const Outcome r = RunCommand({"tune", "--scene", "Level01", "--win-rate", "0.5", "--plays", "60",
                                "--tolerance", "0.12", "--write"},
                               dir.string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("within the target's 50%"), std::string::npos) << r.out;
  const std::string after = ReadText(scene);
  // Putting the file's new numbers into the old text gives the new text.
  std::vector<std::pair<std::string, int>> numbers;
  const nlohmann::json j = nlohmann::json::parse(after);
  const nlohmann::json& level = j["objects"][2]["behaviours"][0];
  for (const char* field : {"numMoves", "score1Star", "score2Star", "score3Star"})
    numbers.push_back({field, level[field].get<int>()});
  std::string expected = before, error;
  ASSERT_TRUE(SetNumbers(&expected, numbers, &error)) << error;
  EXPECT_EQ(after, expected);
  EXPECT_NE(after, before);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace simulate
