// Runs spread over shards and merged again; tuning a level's numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/simulate/simulate_run.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/options.h"
#include "tools/simulate/tune.h"

namespace simulate {
namespace {

using simulate_test::Lines;
using simulate_test::Outcome;
using simulate_test::RunCommand;

// Joins the name, gtest's seed and the address of the argument into one path. That path can come
// up again, so whatever stands there is deleted first; two folders in use at once therefore need
// different names. The caller removes the folder when done.
std::filesystem::path TempDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&name)));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Binary mode keeps every byte, since the tests compare whole files and search them for exact
// text. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays the same settings once whole and once as four shards, then compares the merged report with
// the whole one as parsed JSON. The seed is fixed, so a difference can only come from the
// splitting or the merging.
TEST(Shards, FourShardsMergedEqualOneRun) {
  const std::vector<std::string> run = {"--all", "--plays", "10",         "--seed",
                                        "3",     "--bot",   "random,goal"};
  // The second insert puts the command word ahead of the shared settings: RunCommand looks at
  // args[0] and slips the content folders in right after it.
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), run.begin(), run.end());
    extra.insert(extra.begin(), "simulate");
    return RunCommand(extra, TEST_CONTENT_DIR);
  };
  // Lines drops the timing figures, which would differ between any two runs, so the rest can be
  // compared for equality.
  const auto whole = Lines(with({"--json"}));
  const auto dir = TempDir("prickle-shards");
  std::vector<std::string> merge = {"merge", "--json"};
  for (int i = 1; i <= 4; ++i) {
    // The jobs differ from the whole run's on purpose of no figure: the merged lines must be equal
    // all the same. A shard prints JSON without being asked for it.
    const Outcome shard = with({"--shard", std::to_string(i) + "/4", "--jobs", "2"});
    ASSERT_EQ(shard.code, 0) << shard.err;
    const auto file = dir / ("shard" + std::to_string(i) + ".json");
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before merge reads it.
    std::ofstream(file) << shard.out;
    merge.push_back(file.string());
  }
  // Merge works from the report files alone, so the content folder is left empty; RunCommand does
  // not pass it on for this command.
  EXPECT_EQ(Lines(RunCommand(merge, "")), whole);
  // A share left out is named, not summarized.
  merge.pop_back();
  // With the fourth file popped, merge gets shards 1 to 3 of 4 and has to fail.
  const Outcome partial = RunCommand(merge, "");
  EXPECT_EQ(partial.code, 1);
  EXPECT_NE(partial.err.find("plays missing"), std::string::npos) << partial.err;
  // A report without its plays cannot be joined.
  std::ofstream(dir / "plain.json") << with({"--json"}).out;
  // This file holds the same plays' summary from an unsharded --json run, so it is valid JSON and
  // still has to be refused.
  const Outcome plain = RunCommand({"merge", (dir / "plain.json").string()}, "");
  EXPECT_EQ(plain.code, 1);
  EXPECT_NE(plain.err.find("not a shard's report"), std::string::npos) << plain.err;
  std::filesystem::remove_all(dir);
}

// Shards of one small run, each written to a file of its own.
struct ShardFiles {
  // Made by MakeShards; whoever holds the struct removes it.
  std::filesystem::path dir;
  // In shard order: files[0] is shard 1, files[1] is shard 2.
  std::vector<std::string> files;
};

// Runs Level01 once per shard and saves each output unchanged. The settings come after the
// defaults, so an option given twice takes the later value: "--plays 6" overrides the 4 here,
// which the "plays" case below relies on.
ShardFiles MakeShards(const std::string& name, int count, std::vector<std::string> settings) {
  ShardFiles made{TempDir(name), {}};
  for (int i = 1; i <= count; ++i) {
    std::vector<std::string> args = {"simulate",
                                     "--scene",
                                     "Level01",
                                     "--plays",
                                     "4",
                                     "--shard",
                                     std::to_string(i) + "/" + std::to_string(count)};
    args.insert(args.end(), settings.begin(), settings.end());
    const Outcome shard = RunCommand(args, TEST_CONTENT_DIR);
    // EXPECT rather than ASSERT, because ASSERT returns from the function without a value and this
    // one returns the files.
    EXPECT_EQ(shard.code, 0) << shard.err;
    const auto file = made.dir / ("shard" + std::to_string(i) + ".json");
    std::ofstream(file) << shard.out;
    made.files.push_back(file.string());
  }
  return made;
}

// Keeps the order of the files, so a test decides which shard is read first and which is the odd
// one.
Outcome MergeFiles(const std::vector<std::string>& files) {
  std::vector<std::string> args = {"merge", "--json"};
  args.insert(args.end(), files.begin(), files.end());
  return RunCommand(args, "");
}

// A shard made with other settings or other content, a damaged one and one
// that is no shard at all are refused, each naming the odd file; nothing
// is summarized from them.
TEST(Shards, MergeRefusesShardsOfAnotherRun) {
  // Seed and skill are left at their defaults, which the expected messages below give as 1 and 1.
  const ShardFiles base = MakeShards("prickle-merge-base", 2, {"--bot", "random"});
  // The untouched pair has to merge first; otherwise the refusals below could have some other
  // cause than the odd file.
  ASSERT_EQ(MergeFiles(base.files).code, 0);
  struct Case {
    const char* what;
    std::vector<std::string> settings;  // the second shard made with these
    const char* message;
  };
  // Each message gives the odd file's value first and the base run's second, as in "seed 9, not
  // 1".
  const std::vector<Case> cases = {
      {"skill", {"--bot", "random", "--skill", "0.5"}, "skill 0.5, not 1"},
      {"dt", {"--bot", "random", "--dt", "0.02"}, "dt 0.02 s, not"},
      {"another bot", {"--bot", "goal"}, "holds Level01/goal but"},
      {"seed", {"--bot", "random", "--seed", "9"}, "seed 9, not 1"},
      {"plays", {"--bot", "random", "--plays", "6"}, "a run of 6 plays, not 4"},
      {"bots", {"--bot", "random,greedy"}, "holds Level01/greedy, Level01/random but"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShardFiles other = MakeShards(std::string("prickle-merge-") + c.what, 2, c.settings);
    // Shard 1 of the base run and shard 2 of the other make up a full set of 1/2 and 2/2, so no
    // share is missing and only the settings can be at fault.
    const Outcome r = MergeFiles({base.files[0], other.files[1]});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(other.files[1]), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    std::filesystem::remove_all(other.dir);
  }

  // The same settings on content that differs: another numMoves.
  const auto changed = TempDir("prickle-merge-content");
  // TempDir has already made the folder, so the copy puts the contents straight into it and the
  // shared test levels stay untouched.
  std::filesystem::copy(TEST_CONTENT_DIR, changed, std::filesystem::copy_options::recursive);
  std::string scene = ReadText(changed / "scenes" / "Level01.json");
  const std::string moves = "\"numMoves\": 20";
  // Needs the exact text, blank included. If the level stops holding it, find gives npos and
  // replace throws, so the test cannot go on with unchanged content.
  scene.replace(scene.find(moves), moves.size(), "\"numMoves\": 12");
  std::ofstream(changed / "scenes" / "Level01.json") << scene;
  // Same scene, plays, bot and share as the base run's second shard; only the content folder
  // differs.
  const Outcome otherContent = RunCommand(
      {"simulate", "--scene", "Level01", "--plays", "4", "--shard", "2/2", "--bot", "random"},
      changed.string());
  ASSERT_EQ(otherContent.code, 0) << otherContent.err;
  std::ofstream(changed / "shard2.json") << otherContent.out;
  const Outcome mixed = MergeFiles({base.files[0], (changed / "shard2.json").string()});
  EXPECT_EQ(mixed.code, 1);
  EXPECT_NE(mixed.err.find("shard2.json:1: Level01 with bot random comes from another run: it "
                           "has content "),
            std::string::npos)
      << mixed.err;
  std::filesystem::remove_all(changed);

  // Damaged, empty and foreign files, and a folder.
  const std::string line = ReadText(base.files[1]);
  // Replaces the first match of one piece of the good report and returns the new file's path.
  // Passing the whole text as the piece replaces the entire file. A piece that is not found fails
  // the test, and the file is written unchanged.
  auto crafted = [&](const std::string& file, const std::string& from, const std::string& to) {
    std::string text = line;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(base.dir / file) << text;
    return (base.dir / file).string();
  };
  // The pieces must match the report's exact spelling, with no blank after a colon or comma.
  // Numbers too large for an int, such as 1e300, must be refused and not converted. Relabelled
  // from [2,2] to [1,2], the records are intact but no longer fit the share the file claims. The
  // last two entries use the folder itself and shard 1 a second time.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {crafted("huge.json", "\"run_plays\":4", "\"run_plays\":2000000000"),
       "its \"run_plays\" is not a whole number from 1 to 1000000"},
      {crafted("float.json", "\"run_plays\":4", "\"run_plays\":1e300"),
       "its \"run_plays\" is not a whole number"},
      {crafted("index.json", "[[1,", "[[1000,"), "a damaged play record"},
      {crafted("float_index.json", "[[1,", "[[1e300,"), "a damaged play record"},
      {crafted("other_share.json", "\"shard\":[2,2]", "\"shard\":[1,2]"), "a damaged play record"},
      {crafted("no_hash.json", "\"content_hash\"", "\"hash\""), "has no \"content_hash\""},
      {crafted("empty.json", line, ""), "empty.json: empty: no shard's report in it"},
      {crafted("foreign.json", line, "{\"name\": \"not ours\"}\n"),
       "foreign.json:1: not a shard's report"},
      {crafted("text.json", line, "Level01: 4 plays\n"), "text.json:1: not JSON"},
      {base.dir.string(), "is a folder: give the shards' report files"},
      {base.files[0], "shard 1 again (also in"},
  };
  for (const auto& [file, message] : refused) {
    SCOPED_TRACE(file);
    // A good shard 1 goes first each time, so the empty output shows that not even the valid part
    // is reported.
    const Outcome r = MergeFiles({base.files[0], file});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  // A file alone that is empty gives no report either.
  const Outcome alone = MergeFiles({(base.dir / "empty.json").string()});
  EXPECT_EQ(alone.code, 1);
  EXPECT_EQ(alone.out, "");
  std::filesystem::remove_all(base.dir);
}

// The hash follows what a level's plays read, and nothing else.
TEST(Shards, ContentHashFollowsTheFilesALevelReads) {
  const auto dir = TempDir("prickle-hash");
  std::filesystem::copy(TEST_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  const std::vector<std::string> extra = {PRICKLE_CONTENT_DIR};
  // The baseline: the copied content, with the game's own folder as the extra one.
  const std::string before = ContentHash(dir.string(), extra, "Level01");
  EXPECT_EQ(before.size(), 16u);
  EXPECT_NE(ContentHash(dir.string(), extra, "Level02"), before);
  // A picture the level does not read changes nothing.
  std::filesystem::create_directories(dir / "images");
  std::ofstream(dir / "images" / "new.svg") << "<svg/>";
  EXPECT_EQ(ContentHash(dir.string(), extra, "Level01"), before);
  // A piece template it reaches through the board, put in the content folder over the game's.
  std::filesystem::create_directories(dir / "templates" / "board");
  std::string normal =
      ReadText(std::filesystem::path(PRICKLE_CONTENT_DIR) / "templates" / "board" / "normal.json");
  // The copy differs from the game's template by one trailing blank, which means nothing in JSON,
  // yet the hash must change.
  std::ofstream(dir / "templates" / "board" / "normal.json") << normal << " ";
  const std::string withTemplate = ContentHash(dir.string(), extra, "Level01");
  EXPECT_NE(withTemplate, before);
  // The scene list is part of it.
  std::ofstream(dir / "scenes.json", std::ios::app) << "\n";
  // Compared with the hash taken after the template went in, so that the added newline alone has
  // to account for the change.
  EXPECT_NE(ContentHash(dir.string(), extra, "Level01"), withTemplate);
  std::filesystem::remove_all(dir);
}

// Batch systems hand each task its share through the environment.
TEST(Shards, AutoShardReadsSlurmAndKubernetes) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> env;
    // Shards count from 1, which leaves 0 free to mark a refusal.
    int index, count;  // 0: refused
    const char* message;
  };
  // Every variable any case sets must be listed here, or its value would leak into the next case.
  const char* names[] = {"SLURM_ARRAY_TASK_ID",   "SLURM_ARRAY_TASK_COUNT", "SLURM_ARRAY_TASK_MIN",
                         "SLURM_ARRAY_TASK_STEP", "JOB_COMPLETION_INDEX",   "JOB_COMPLETIONS"};
  // Slurm's ids may start anywhere and skip: id 5 with minimum 1 and step 2 is (5 - 1) / 2 + 1 =
  // 3, the third of 3 tasks. Kubernetes counts from 0, so index 4 of 5 is shard 5 and index 5 is
  // already out of range.
  const std::vector<Case> cases = {
      {{{"SLURM_ARRAY_TASK_ID", "1"},
        {"SLURM_ARRAY_TASK_COUNT", "8"},
        {"SLURM_ARRAY_TASK_MIN", "1"}},
       1,
       8,
       ""},
      {{{"SLURM_ARRAY_TASK_ID", "0"},
        {"SLURM_ARRAY_TASK_COUNT", "4"},
        {"SLURM_ARRAY_TASK_MIN", "0"}},
       1,
       4,
       ""},
      {{{"SLURM_ARRAY_TASK_ID", "5"},
        {"SLURM_ARRAY_TASK_COUNT", "3"},
        {"SLURM_ARRAY_TASK_MIN", "1"},
        {"SLURM_ARRAY_TASK_STEP", "2"}},
       3,
       3,
       ""},
      {{{"JOB_COMPLETION_INDEX", "0"}, {"JOB_COMPLETIONS", "5"}}, 1, 5, ""},
      {{{"JOB_COMPLETION_INDEX", "4"}, {"JOB_COMPLETIONS", "5"}}, 5, 5, ""},
      {{{"JOB_COMPLETION_INDEX", "5"}, {"JOB_COMPLETIONS", "5"}}, 0, 0, "task 5 of 5"},
      {{{"JOB_COMPLETION_INDEX", "2"}}, 0, 0, "set JOB_COMPLETIONS"},
      {{{"SLURM_ARRAY_TASK_ID", "x"}, {"SLURM_ARRAY_TASK_COUNT", "4"}}, 0, 0, "not whole numbers"},
      {{}, 0, 0, "give --shard I/N"},
  };
  for (const Case& c : cases) {
    // Clearing comes before setting, so a case sees only its own variables, even when the tests
    // themselves run inside a batch job.
    for (const char* name : names) unsetenv(name);
    for (const auto& [name, value] : c.env) setenv(name, value, 1);
    Options o;
    std::string error;
    const bool ok = ParseOptions({"simulate", "--all", "--shard", "auto"}, &o, &error);
    SCOPED_TRACE(testing::PrintToString(c.env.size()) + " " + error);
    EXPECT_EQ(ok, c.index > 0);
    if (ok) {
      EXPECT_EQ(o.shardIndex, c.index);
      EXPECT_EQ(o.shardCount, c.count);
      // The command line has no --json; asking for a shard turns it on.
      EXPECT_TRUE(o.shard && o.json);
    } else {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
  // The environment belongs to the whole process, so later tests would otherwise see the last
  // case's variables.
  for (const char* name : names) unsetenv(name);
}

TEST(Tune, SetNumbersChangesOnlyTheNamedNumbers) {
  // The uneven blanks and the line break must survive, and "numMoves" also stands as a label's
  // value, which is not a key and must stay.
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
  // The same key at two depths leaves it open which number is meant, so the edit is refused.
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
  // A second name of the old file: writing in place would change it too.
  const auto oldName = dir / "Level01.json.old";
  std::filesystem::create_hard_link(scene, oldName);
  // A tolerance of 0.12 around 0.5 lets the win rate lie between 0.38 and 0.62.
  const Outcome r = RunCommand({"tune", "--scene", "Level01", "--win-rate", "0.5", "--plays", "60",
                                "--tolerance", "0.12", "--write"},
                               dir.string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("within the target's 50%"), std::string::npos) << r.out;
  // Every value it tried is shown with its win rate, and each number it changes with its old one.
  EXPECT_NE(r.out.find("tried       numMoves "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("changes:\n    numMoves  20 -> "), std::string::npos) << r.out;
  // The new text went into a new file renamed over the old, which a kill
  // half-way would have left whole; no temporary file is left behind.
  EXPECT_EQ(ReadText(oldName), before);
  // Counts only names holding ".tune-", the mark of a temporary file; the scenes themselves are
  // not counted.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "scenes"))
    files += entry.path().filename().string().find(".tune-") == std::string::npos ? 0 : 1;
  EXPECT_EQ(files, 0u);
  const std::string after = ReadText(scene);
  // Putting the file's new numbers into the old text gives the new text.
  std::vector<std::pair<std::string, int>> numbers;
  const nlohmann::json j = nlohmann::json::parse(after);
  // Depends on Level01's layout: the level's numbers sit in the first behaviour of the third
  // object. Move that object and these indexes must follow.
  const nlohmann::json& level = j["objects"][2]["behaviours"][0];
  for (const char* field : {"numMoves", "score1Star", "score2Star", "score3Star"})
    numbers.push_back({field, level[field].get<int>()});
  // If the tool had touched anything besides these four numbers, even a blank, the rebuilt text
  // would differ from the file.
  std::string expected = before, error;
  ASSERT_TRUE(SetNumbers(&expected, numbers, &error)) << error;
  EXPECT_EQ(after, expected);
  // Without this an unwritten file would pass: its old numbers put into the old text give the old
  // text again.
  EXPECT_NE(after, before);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace simulate
