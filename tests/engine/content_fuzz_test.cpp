// The content loader against mutated files: the game's own scenes,
// templates, clips and scene list, changed at random (seeded, so a run can
// be repeated) for a bounded time. No input may crash the loader, and every
// problem it finds in the fuzzed file names the file and a JSON path.
//
// PRICKLE_FUZZ_SECONDS sets the time (default 3); PRICKLE_FUZZ_SEED the seed.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/platform/services/store_test_support.h"
#include "tests/support/test_engine.h"

namespace engine_test {
namespace {

std::vector<std::string> SeedFiles() {
  std::vector<std::string> seeds;
  const fs::path game = testsupport::GameContentDir();
  for (const char* folder : {"scenes", "templates", "animations"}) {
    for (const auto& entry : fs::recursive_directory_iterator(game / folder)) {
      if (entry.path().extension() == ".json") seeds.push_back(ReadFile(entry.path()));
    }
  }
  seeds.push_back(ReadFile(game / "scenes.json"));
  for (const auto& entry : fs::directory_iterator(TEST_CONTENT_DIR)) {
    seeds.push_back(ReadFile(entry.path()));
  }
  return seeds;
}

// Pieces a mutation may put in: what broke the loader once, and what
// nearly does.
const char* const kTokens[] = {
    "1e400",
    "-1e400",
    "1e39",
    "3000000000",
    "-2147483649",
    "18446744073709551616",
    "0.0",
    "-0",
    "null",
    "true",
    "[",
    "]",
    "{",
    "}",
    ",",
    ":",
    "\"\"",
    "\"../../etc/passwd\"",
    "\"/\"",
    "\"\\u0000\"",
    "\"\xff\xfe\"",
    "{\"children\": [",
    "\"template\": ",
    "\"xDim\": 100000",
    "\"type\": \"Match3.GameGrid\"",
    "\"scenes\": [",
};

class Mutator {
public:
  Mutator(uint64_t seed, const std::vector<std::string>& seeds) : random_(seed), seeds_(seeds) {}

  std::string Next() {
    std::string text = seeds_[Pick(seeds_.size())];
    const size_t changes = 1 + Pick(4);
    for (size_t i = 0; i < changes; ++i) Mutate(text);
    return text;
  }

private:
  size_t Pick(size_t below) { return below == 0 ? 0 : random_() % below; }

  void Mutate(std::string& text) {
    const size_t at = Pick(text.size() + 1);
    switch (Pick(6)) {
      case 0:  // one byte changed
        if (!text.empty()) text[Pick(text.size())] = static_cast<char>(Pick(256));
        break;
      case 1:  // a token put in
        text.insert(at, kTokens[Pick(std::size(kTokens))]);
        break;
      case 2:  // a stretch cut out
        text.erase(at, Pick(64));
        break;
      case 3: {  // a stretch repeated, deepening whatever it holds
        const std::string stretch = text.substr(at, 1 + Pick(48));
        const size_t times = 1 + Pick(Pick(2) ? 4 : 400);
        for (size_t n = 0; n < times && text.size() < (1u << 20); ++n) text.insert(at, stretch);
        break;
      }
      case 4: {  // a number replaced by one beyond range
        const size_t digit = text.find_first_of("0123456789", at);
        if (digit != std::string::npos) text.replace(digit, 1, kTokens[Pick(6)]);
        break;
      }
      default: {  // spliced with another file
        const std::string& other = seeds_[Pick(seeds_.size())];
        const size_t from = Pick(other.size());
        text.insert(at, other.substr(from, Pick(256)));
        break;
      }
    }
  }

  std::mt19937_64 random_;
  const std::vector<std::string>& seeds_;
};

double EnvNumber(const char* name, double fallback) {
  const char* value = getenv(name);
  return value ? atof(value) : fallback;
}

// Each problem of the fuzzed file names it and the place in it.
::testing::AssertionResult EveryProblemHasItsPlace(const std::vector<std::string>& problems,
                                                   const std::string& file,
                                                   const std::string& input) {
  for (const std::string& problem : problems) {
    if (problem.rfind(file + ": /", 0) != 0) {
      return ::testing::AssertionFailure()
             << "problem without its place: " << problem << "\ninput:\n"
             << input.substr(0, 2000);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ContentFuzz, MutatedContentNeverCrashesTheLoaderAndEveryProblemHasItsPlace) {
  const std::vector<std::string> seeds = SeedFiles();
  ASSERT_GT(seeds.size(), 10u);
  const auto seed = static_cast<uint64_t>(EnvNumber("PRICKLE_FUZZ_SEED", 18));
  const auto budget = std::chrono::duration<double>(EnvNumber("PRICKLE_FUZZ_SECONDS", 3));
  Mutator mutator(seed, seeds);

  TempDir dir;
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "animations");
  const std::string sceneList = R"({"scenes": [{"name": "Fuzz", "file": "scenes/Fuzz.json"}]})";
  // A scene that reads the fuzzed file as an animation clip.
  const std::string clipUser =
      R"({"objects": [{"behaviours": [{"type": "Animator", "states": ["animations/fuzz.json"]}]}]})";
  std::ofstream(dir / "scenes" / "ClipUser.json") << clipUser;

  const auto start = std::chrono::steady_clock::now();
  int inputs = 0;
  while (std::chrono::steady_clock::now() - start < budget) {
    const std::string input = mutator.Next();
    ++inputs;
    std::ofstream(dir / "scenes" / "Fuzz.json", std::ios::binary) << input;
    std::ofstream(dir / "animations" / "fuzz.json", std::ios::binary) << input;
    std::ofstream(dir / "scenes.json", std::ios::binary) << (inputs % 4 ? sceneList : input);

    engine::Engine e(testsupport::TestEngineConfig((dir / "").string()));
    std::string listProblem;
    e.LoadSceneList(&listProblem);
    ASSERT_TRUE(EveryProblemHasItsPlace(e.ValidateFile("scenes/Fuzz.json", false),
                                        "scenes/Fuzz.json", input));
    ASSERT_TRUE(EveryProblemHasItsPlace(e.ValidateFile("scenes/Fuzz.json", true),
                                        "scenes/Fuzz.json", input));
    e.ValidateFile("scenes/ClipUser.json", false);
  }
  std::cout << "[ fuzzed  ] " << inputs << " inputs in " << budget.count() << " s, seed " << seed
            << "\n";
}

// The inputs that crashed the game before, as they were found.
TEST(ContentFuzz, TheInputsThatOnceCrashedTheLoaderAreClearErrors) {
  TempDir dir;
  fs::create_directories(dir / "scenes");
  const fs::path fixtures = TEST_CONTENT_DIR;
  fs::copy_file(fixtures / "scene_list_1e400.json", dir / "scenes.json");
  fs::copy_file(fixtures / "nested_children_2000.json", dir / "scenes" / "Deep.json");
  engine::Engine e(testsupport::TestEngineConfig((dir / "").string()));
  std::string problem;
  EXPECT_FALSE(e.LoadSceneList(&problem));
  EXPECT_EQ(problem, "scenes.json: /scenes/0/order: number out of range (beyond a float)");
  const std::vector<std::string> problems = e.ValidateFile("scenes/Deep.json", false);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(": arrays and objects nest deeper than 256 levels"),
            std::string::npos);
}

}  // namespace
}  // namespace engine_test
