// A seeded mutator over prickle-sim scripts: it takes the scripts of
// tests/tools/sim/scripts, changes bytes, words and lines of them, and plays
// each result through the parser and the runner on a tiny scene and on a timer
// level. Whatever a script holds, the tool must answer with a line of its own:
// no crash, no exception it did not expect, no NaN reaching the level.
//
// It runs for a few seconds (PRICKLE_FUZZ_SECONDS to change, PRICKLE_FUZZ_SEED
// to explore other inputs); a finding prints the script to keep as a fixture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/headless/runner.h"
#include "tests/support/test_engine.h"
#include "tools/sim/game_views.h"
#include "tools/sim/script.h"
#include "tools/sim/script_runner.h"

namespace sim_test {

namespace {

// Enough frames for a script to reach a level's decision, few enough to try
// thousands of scripts.
constexpr std::uint64_t kFramesPerScript = 400;

double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atof(text) : fallback;
}

std::vector<std::string> SeedScripts() {
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(SIM_SCRIPTS_DIR)) {
    if (entry.path().extension() != ".sim") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    seeds.push_back(text.str());
  }
  std::sort(seeds.begin(), seeds.end());  // the same order on every machine
  return seeds;
}

// Words worth dropping into a script: every command's name, and the numbers,
// quotes and bytes that once broke the tool or sit at a bound.
std::vector<std::string> Dictionary() {
  // clang-format off
  std::vector<std::string> words = {
      "inf", "-inf", "nan", "1e40", "40000000", "86400", "86401", "2147483648", "-1", "0",
      "0.000001", "100", "101", "\"", "\\", "\"\\\"", "#", "@", "@Spark#2", "@#0", "cell", "at",
      "screen", "\xff\xfe", "\xc3(", "\t", "\r", "\n", "@GameGrid", "@Level", "Level05", "true",
      "@Brick#99999", "Match3.Buttons", "pouseGame", "Sound", "Play"};
  // clang-format on
  for (const sim::CommandSpec& row : sim::ScriptCommands()) words.push_back(row.name);
  return words;
}

class Mutator {
public:
  explicit Mutator(std::uint32_t seed) : rng_(seed), words_(Dictionary()) {}

  std::string Mutate(std::string text) {
    const int steps = Pick(1, 4);
    for (int i = 0; i < steps; ++i) Step(text);
    return text;
  }

private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  size_t Where(const std::string& text) {
    return static_cast<size_t>(Pick(0, static_cast<int>(text.size())));
  }
  const std::string& AnyWord() {
    return words_[static_cast<size_t>(Pick(0, static_cast<int>(words_.size()) - 1))];
  }
  // The start of a line picked at random.
  size_t LineStart(const std::string& text) {
    const size_t at = text.rfind('\n', Where(text));
    return at == std::string::npos ? 0 : at + 1;
  }

  void Step(std::string& text) {
    switch (Pick(0, 5)) {
      case 0:  // a word of the dictionary, between blanks
        text.insert(Where(text), " " + AnyWord() + " ");
        break;
      case 1:  // any byte
        text.insert(Where(text), 1, static_cast<char>(Pick(0, 255)));
        break;
      case 2:  // a byte changed
        if (!text.empty()) text[Where(text) % text.size()] ^= static_cast<char>(1 << Pick(0, 7));
        break;
      case 3:  // a stretch cut out
        text.erase(Where(text), static_cast<size_t>(Pick(1, 16)));
        break;
      case 4: {  // a line said twice
        const size_t start = LineStart(text);
        const size_t end = text.find('\n', start);
        text.insert(start, text.substr(start, end == std::string::npos ? end : end - start + 1));
        break;
      }
      default:  // a new line: a command and a strange word
        text.insert(LineStart(text), AnyWord() + " " + AnyWord() + "\n");
    }
  }

  std::mt19937 rng_;
  std::vector<std::string> words_;
};

struct Stage {
  std::string contentDir;
  std::string scene;
};

// Plays one script; an empty answer when the tool behaved, else what it did wrong.
std::string PlayOne(const std::string& text, const Stage& stage) {
  std::vector<sim::ScriptLine> lines;
  std::string error;
  if (!sim::ParseScript(text, &lines, &error))
    return error.rfind("line ", 0) == 0 ? "" : "a parse error without its line: " + error;
  headless::Runner runner(testsupport::TestEngineConfig(stage.contentDir));
  engine::Engine& engine = runner.GetEngine();
  if (!engine.LoadSceneList(&error) || !engine.LoadSceneNow(engine.SceneIndex(stage.scene), &error))
    return "the stage does not load: " + error;
  std::ostringstream out;
  sim::ScriptRunner script(runner, out);
  script.LimitFrames(kFramesPerScript);
  if (!script.Run(lines, "fuzz", &error) && error.find("cannot run") != std::string::npos)
    return "an exception escaped a command: " + error;
  const std::string level = sim::LevelText(engine);
  if (level.find("nan") != std::string::npos || level.find("inf") != std::string::npos)
    return "the level holds a number that is not finite:\n" + level;
  return "";
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n' || (c >= 32 && c < 127 && c != '\\')) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

TEST(ScriptFuzz, MutatedScriptsNeverBreakTheTool) {
  const std::vector<std::string> seeds = SeedScripts();
  ASSERT_FALSE(seeds.empty()) << "no seed scripts in " << SIM_SCRIPTS_DIR;
  const std::vector<Stage> stages = {{TEST_CONTENT_DIR, "Demo"},
                                     {testsupport::GameContentDir(), "Level05"}};
  Mutator mutator(static_cast<std::uint32_t>(EnvNumber("PRICKLE_FUZZ_SEED", 1)));
  const auto stop = std::chrono::steady_clock::now() +
                    std::chrono::duration<double>(EnvNumber("PRICKLE_FUZZ_SECONDS", 3));
  int tried = 0;
  while (std::chrono::steady_clock::now() < stop) {
    const std::string& seed = seeds[static_cast<size_t>(tried) % seeds.size()];
    // The seeds go through as they are first: among them are the inputs that
    // once stopped the tool (not_utf8.sim, timescale_inf.sim).
    const bool firstRound = static_cast<size_t>(tried) < seeds.size() * stages.size();
    const std::string text = firstRound ? seed : mutator.Mutate(seed);
    const Stage& stage =
        stages[static_cast<size_t>(tried / static_cast<int>(seeds.size())) % stages.size()];
    const std::string fault = PlayOne(text, stage);
    ASSERT_EQ(fault, "") << "on " << stage.scene << ", script number " << tried << ":\n"
                         << Escaped(text);
    ++tried;
  }
  std::cout << "tried " << tried << " scripts\n";
}

}  // namespace sim_test
