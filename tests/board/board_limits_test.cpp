/*
 * Tests the limit of 40 cells a side on both ways a size can reach the grid. A size in a scene
 * file is refused by validation with an exact message, so each case writes a small scene into a
 * temporary content folder and validates it. A size set in code skips that check and is cut down
 * when the board is shown.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/board/board_fixture.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;

namespace board_test {
namespace {

struct SizeCase {
  const char* name;
  const char* fields;  // the grid's members in the scene file
  // The message after the path of the behaviour; empty means the scene must be accepted.
  const char* problem;
};

// Lets gtest show a failing case by its name instead of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class BoardSizeInSceneFile : public ::testing::TestWithParam<SizeCase> {};

// A mistyped size once built millions of pieces: validate and the loader
// refuse it before anything is made.
TEST_P(BoardSizeInSceneFile, IsCheckedByTheLoader) {
  // mkdtemp writes the folder's final name over the six X's, so the pattern has to be a mutable
  // string.
  std::string pattern = (fs::temp_directory_path() / "prickle-board-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "Sized.json")
      << R"({"objects": [{"name": "GameGrid", "behaviours": [{"type": "Match3.GameGrid", )"
      << GetParam().fields << "}]}]}";
  engine::EngineConfig config = testsupport::TestEngineConfig(TEST_CONTENT_DIR);
  config.extraContentDirs.push_back(dir.string());
  engine::Engine e(std::move(config));
  const std::vector<std::string> problems = e.ValidateFile("scenes/Sized.json", false);
  if (GetParam().problem[0] == '\0') {
    // The message is evaluated only when the check fails, and then the list has a first element to
    // show.
    EXPECT_TRUE(problems.empty()) << problems.front();
  } else {
    // Comparing the whole list also fails on a second, unexpected problem.
    EXPECT_EQ(problems,
              std::vector<std::string>{std::string("scenes/Sized.json: /objects/0/behaviours/0/") +
                                       GetParam().problem});
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardSizeInSceneFile,
    ::testing::Values(
        SizeCase{"largest", R"("xDim": 40, "yDim": 40)", ""},
        SizeCase{"square of 1000", R"("xDim": 1000, "yDim": 9)",
                 "xDim: must be from 0 to 40, not 1000"},
        SizeCase{"one long row", R"("xDim": 1, "yDim": 100000)",
                 "yDim: must be from 0 to 40, not 100000"},
        SizeCase{"negative", R"("xDim": -3, "yDim": 9)", "xDim: must be from 0 to 40, not -3"},
        SizeCase{"text too wide",
                 R"("initialPiecesText": "RGBRGBRGBRGBRGBRGBRGBRGBRGBRGBRGBRGBRGBRG")",
                 "initialPiecesText: the board text is 41x1 cells; a board has at most 40 on "
                 "each side"}));

class BoardSizeInCode : public BoardTest {};

TEST_F(BoardSizeInCode, ABoardLargerThanTheLimitIsCutToIt) {
  Grid().xDim = 1000;
  Grid().yDim = 3;
  Show();
  EXPECT_EQ(Grid().xDim, 40);
  EXPECT_EQ(Grid().yDim, 3);
  EXPECT_EQ(LogCount("The board 1000x3 is cut to at most 40 cells on each side"), 1);
  // Columns run from 0 to 39 and rows from 0 to 2 after the cut, so this is the last corner of the
  // 40x3 board.
  EXPECT_NE(Grid().PieceAt(39, 2), nullptr);
}

}  // namespace
}  // namespace board_test
