/*
 * Loads a game's scenes one after another and reports design mistakes as text that names the file,
 * object and field and says how to mend them. CheckScene walks the objects of a loaded scene and
 * hands boards and levels to their own checks, which add to one list of findings. On the way it
 * notes which scenes the map's buttons and the other scenes open. CheckSceneList then uses these
 * notes to find scenes nothing leads to, so it has to run after the last scene was visited.
 * Findings marked as errors and those marked as warnings share the list, in the order found.
 */
#include "tools/sim/design_lint.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "board/board_text.h"
#include "board/game_grid.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_number.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "levels/player_prefs_done.h"
#include "menus/level_opening.h"
#include "menus/menu_controller.h"
#include "story/dialog.h"
#include "tools/sim/board_lint.h"
#include "tools/sim/scene_objects.h"
#include "tools/sim/scene_walk.h"

namespace sim {

namespace {

// Where a finding is: the scene's file, the object, the behaviour's field.
struct Place {
  std::string file;
  // Both pointers are borrowed from the loaded scene and may be null: a finding about a whole
  // scene has neither, one about a map button has only the object.
  const engine::SceneObject* object = nullptr;
  const engine::Behaviour* behaviour = nullptr;
  std::string field;
};

// Gathers findings over all scenes. The notes at the end of the class outlive the single scene, so
// one Lint has to see the whole scene list.
class Lint {
public:
  explicit Lint(engine::Engine& engine) : engine_(engine) {}

  void Error(const Place& at, const std::string& what) { Add(true, at, what); }
  void Warning(const Place& at, const std::string& what) { Add(false, at, what); }

  void CheckScene(int index);
  void CheckSceneList();
  std::vector<DesignFinding> Take() { return std::move(findings_); }

private:
  void Add(bool error, const Place& at, const std::string& what);
  void CheckBoard(const std::string& file, const Match3::GameGrid& board);
  void CheckLevel(const std::string& file, const Match3::Level& level);
  void CheckStars(const Place& at, const Match3::Level& level);
  void CheckObstacles(const Place& at, const Match3::Level& level,
                      const std::vector<Match3::PieceType>& kinds, bool onlyGoal);

  engine::Engine& engine_;
  std::vector<DesignFinding> findings_;
  // What the scene list's checks need from the scenes.
  std::set<std::string> mapButtons_;  // level buttons of the map (scene 0)
  // Set only when scene 0 has a MenuController; without it the checks of the scene list are
  // skipped.
  bool hasMap_ = false;
  // Only the keys are looked up. As emplace keeps an existing entry, the value is the first file
  // that was seen to load the scene.
  std::map<std::string, std::string> loadedBy_;  // scene name -> what loads it
};

// Builds "file: object: Type.field: error: text", leaving out the parts that are not set. The
// field is printed only together with a behaviour. The text is made at once, so no finding holds
// on to objects of the scene.
void Lint::Add(bool error, const Place& at, const std::string& what) {
  std::string text = at.file + ": ";
  if (at.object) text += engine::ObjectPathOf(at.object) + ": ";
  if (at.behaviour)
    text += at.behaviour->TypeName() + (at.field.empty() ? "" : ".") + at.field + ": ";
  text += (error ? "error: " : "warning: ") + what;
  findings_.push_back({error, std::move(text)});
}

// The obstacle kinds a level lists, as the scene file names them.
std::string KindNames(const engine::Behaviour& level) {
  // Goes through the field's own dump, so the names are spelled as in the scene file and not as in
  // PieceTypeName. Without field information the message shows "?".
  const engine::FieldInfo* info = level.Info() ? level.Info()->FindField("obstacleTypes") : nullptr;
  if (!info) return "?";
  std::string names;
  for (const engine::Json& kind : info->dump(&level))
    names +=
        (names.empty() ? "" : ", ") + (kind.is_string() ? kind.get<std::string>() : kind.dump());
  return names;
}

// Splits at '/' or a line feed and drops carriage returns, so both kinds of line ending give the
// same rows. One closing break is forgiven: "ab/cd" followed by a line feed is 2 rows, not 3. An
// empty text gives one empty row.
std::vector<std::string> BoardRows(const std::string& text) {
  std::vector<std::string> rows(1);
  for (char c : text) {
    if (c == '/' || c == '\n')
      rows.emplace_back();
    else if (c != '\r')
      rows.back() += c;
  }
  if (rows.size() > 1 && rows.back().empty()) rows.pop_back();  // a closing line break
  return rows;
}

// Checks the letters first, then text larger than the board, then text smaller than it, and last
// what the board points to. An empty text skips the checks of the text but not those of the
// references.
void Lint::CheckBoard(const std::string& file, const Match3::GameGrid& board) {
  const Place at{file, &board.Object(), &board, "initialPiecesText"};
  const std::string& text = board.initialPiecesText;
  if (!text.empty()) {
    const std::vector<std::string> rows = BoardRows(text);
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x)
        if (!Match3::BoardTextChar(rows[y][x]).known)
          Error(at, "row " + std::to_string(y) + ", column " + std::to_string(x) + " holds '" +
                        std::string(1, rows[y][x]) +
                        "', which is no board letter: use one of the legend in board/board_text.h");
    int width = 0, height = 0;
    Match3::BoardTextSize(text, &width, &height);
    if (height > board.yDim)
      Error(at, "the text has " + std::to_string(height) + " rows but yDim is " +
                    std::to_string(board.yDim) +
                    ": the rows below are dropped; remove them or "
                    "raise yDim");
    if (width > board.xDim)
      Error(at, "the text's longest row has " + std::to_string(width) + " cells but xDim is " +
                    std::to_string(board.xDim) +
                    ": the cells past it are dropped; shorten the "
                    "rows or raise xDim");
    // Cells the text leaves out are filled at random: a slip, unless written as '?'.
    const std::string leftOut = board.treaningLevel
                                    ? "left without a piece (a tutorial board never fills)"
                                    : "filled at random";
    std::vector<size_t> shortRows;
    // Rows below yDim are dropped anyway and so are not called short. If some row is too wide, no
    // short ones are listed, since the width mismatch has been reported above.
    for (size_t y = 0; y < rows.size() && static_cast<int>(y) < board.yDim; ++y)
      if (static_cast<int>(rows[y].size()) < board.xDim && width <= board.xDim)
        shortRows.push_back(y);
    const std::string fix = "; write all " + std::to_string(board.xDim) +
                            " cells of a row ('?' leaves a cell to the board) or make xDim " +
                            std::to_string(width);
    // When all of several rows are short by the same amount, xDim is the likelier slip, so one
    // finding replaces one per row. With xDim 8, three rows of 7 give one finding that offers xDim
    // 7; rows of 7, 7 and 6 give three.
    if (shortRows.size() > 1 && shortRows.size() == rows.size() &&
        std::all_of(rows.begin(), rows.end(),
                    [&](const std::string& r) { return static_cast<int>(r.size()) == width; }))
      Error(at, "every row has " + std::to_string(width) + " cells but xDim is " +
                    std::to_string(board.xDim) + ": the cells past them are " + leftOut + fix);
    else
      for (size_t y : shortRows)
        Error(at, "row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) +
                      " cells but xDim is " + std::to_string(board.xDim) +
                      ": the cells past it are " + leftOut + "; write all " +
                      std::to_string(board.xDim) + " ('?' leaves a cell to the board)");
    if (height < board.yDim)
      Error(at, "the text has " + std::to_string(height) + " rows but yDim is " +
                    std::to_string(board.yDim) + ": the rows below are " + leftOut +
                    "; write all " + std::to_string(board.yDim) +
                    " ('?' leaves a cell to the board)");
  }
  const Place next{file, &board.Object(), &board, "nameSceneLoad"};
  if (!board.nameSceneLoad.empty()) {
    if (engine_.SceneIndex(board.nameSceneLoad) < 0)
      Error(next, "the board loads '" + board.nameSceneLoad +
                      "', which is not in scenes.json: name a scene of the list");
    // Noted even when the scene is not in the list; such a name matches no entry in CheckSceneList
    // and does no harm there.
    loadedBy_.emplace(board.nameSceneLoad, file);
  }
  // Tutorial boards are let off, as they need no level to report to.
  if (!board.treaningLevel && !board.level)
    Error({file, &board.Object(), &board, "level"},
          "the board has no level to tell of its moves, so the level is never decided: set it "
          "to the object named \"Level\"");
}

// Compares neighbouring thresholds only, which is enough for three in a row. With 100, 300, 200
// the second pair fails and the finding is placed at score3Star.
void Lint::CheckStars(const Place& where, const Match3::Level& level) {
  const int s[3] = {level.score1Star, level.score2Star, level.score3Star};
  const char* names[3] = {"score1Star", "score2Star", "score3Star"};
  Place at = where;
  for (int i = 0; i < 2; ++i) {
    // The finding points at the later threshold of the pair, as that is the one to raise.
    at.field = names[i + 1];
    if (s[i] > s[i + 1])
      Error(at, std::string(names[i + 1]) + " (" + std::to_string(s[i + 1]) + ") is below " +
                    names[i] + " (" + std::to_string(s[i]) +
                    "): the stars are counted wrongly; put the three thresholds in ascending "
                    "order");
    else if (s[i] == s[i + 1])
      Error(at, std::string(names[i]) + " and " + names[i + 1] + " are both " +
                    std::to_string(s[i]) + ": no score earns exactly " + std::to_string(i + 1) +
                    (i == 0 ? " star" : " stars") + "; make " + names[i + 1] + " larger");
  }
  // The field still names the last pair's threshold and has to be set back before the check of the
  // first star.
  at.field = names[0];
  if (s[0] <= 0)
    Warning(at, "score1Star is " + std::to_string(s[0]) +
                    ": every play earns a star before it scores; set the score of the first star");
}

// onlyGoal decides both the wording and the weight: an error when clearing obstacles is the sole
// way to win, a warning when the score can win too.
void Lint::CheckObstacles(const Place& at, const Match3::Level& level,
                          const std::vector<Match3::PieceType>& kinds, bool onlyGoal) {
  const char* outcome = onlyGoal ? "the level can never be won" : "only the score can win it";
  if (kinds.empty()) {
    Add(onlyGoal, at,
        std::string("no obstacle kind is listed, so none is counted: ") + outcome +
            "; list the kinds the player clears");
    return;
  }
  Match3::GameGrid* board = level.gameGrid.Get();
  if (!board) return;  // reported with the level's board
  // Summed over all listed kinds, so a single kind missing from the board is no finding here;
  // LintObstacleKinds reports that one.
  size_t count = 0;
  for (Match3::PieceType kind : kinds) count += board->GetPiecesOfType(kind).size();
  if (count == 0)
    Add(onlyGoal, at,
        "no piece of the kinds " + KindNames(level) +
            " is on the board at start, so the count never reaches 0: " + outcome +
            "; place them in the board's initialPiecesText or list the kinds it "
            "holds");
}

// Runs the checks shared by all levels, then those of its kind, and last the board checks, which
// need the goal kinds collected in between.
void Lint::CheckLevel(const std::string& file, const Match3::Level& level) {
  const Place at{file, &level.Object(), &level, ""};
  if (!level.gameGrid)
    Error({file, &level.Object(), &level, "gameGrid"}, "no board is set: set the scene's GameGrid");
  if (!level.hud)
    Warning({file, &level.Object(), &level, "hud"},
            "no display is set: the outcome is never shown and no star is saved; set the Hud");
  CheckStars(at, level);
  // Shared by the two kinds of level that have numMoves, which are separate classes here and each
  // pass in their own value.
  auto movesCheck = [&](int moves) {
    if (moves <= 0)
      Error({file, &level.Object(), &level, "numMoves"},
            "numMoves is " + std::to_string(moves) +
                ": the moves never run out, so the moves never decide the level; set the moves "
                "the player has (above 0)");
  };
  // Stays empty for a timed level and for a LevelMoves without ObstaclesLevel. LintStartBoard then
  // still looks for lines and swaps but reports no obstacle as out of reach.
  std::vector<Match3::PieceType> goalKinds;
  if (auto* moves = dynamic_cast<const Match3::LevelMoves*>(&level)) {
    movesCheck(moves->numMoves);
    if (moves->ObstaclesLevel) {
      CheckObstacles({file, &level.Object(), &level, "obstacleTypes"}, level, moves->obstacleTypes,
                     false);
      goalKinds = moves->obstacleTypes;
    }
    if (moves->targetScore <= 0)
      Warning({file, &level.Object(), &level, "targetScore"},
              "targetScore is " + std::to_string(moves->targetScore) +
                  ": the level is won without scoring; set the score to reach");
  } else if (auto* obstacles = dynamic_cast<const Match3::LevelObstacles*>(&level)) {
    movesCheck(obstacles->numMoves);
    CheckObstacles({file, &level.Object(), &level, "obstacleTypes"}, level,
                   obstacles->obstacleTypes, true);
    goalKinds = obstacles->obstacleTypes;
  } else if (auto* timer = dynamic_cast<const Match3::LevelTimer*>(&level)) {
    if (timer->timeInSeconds <= 0)
      Error({file, &level.Object(), &level, "timeInSeconds"},
            "timeInSeconds is " + std::to_string(timer->timeInSeconds) +
                ": the time is up in the first frame; set the seconds the player has (above 0)");
    if (timer->targetScore <= 0)
      Warning({file, &level.Object(), &level, "targetScore"},
              "targetScore is " + std::to_string(timer->targetScore) +
                  ": the level is won by waiting for the clock; set the score to reach");
  }
  // A missing board was reported at the top of this method, so leaving here loses no finding.
  Match3::GameGrid* board = level.gameGrid.Get();
  if (!board) return;
  const Place onBoard{file, &board->Object(), board, "initialPiecesText"};
  for (const BoardFinding& f : LintStartBoard(*board, goalKinds)) Add(f.error, onBoard, f.what);
  // LintObstacleKinds would otherwise repeat, kind by kind, what CheckObstacles has said about a
  // board with none of them.
  size_t counted = 0;
  for (Match3::PieceType kind : goalKinds) counted += board->GetPiecesOfType(kind).size();
  if (counted > 0)  // none at all is an error of its own
    for (const BoardFinding& f : LintObstacleKinds(*board, goalKinds))
      Add(f.error, {file, &level.Object(), &level, "obstacleTypes"}, f.what);
}

// True for "Level" followed by digits only: "Level12" passes, while "Level", "Level12a" and
// "LevelMap" do not. Tutorial scenes therefore fail this test until their closing 'a' is cut off.
bool IsLevelName(const std::string& name) {
  return name.size() > 5 && name.compare(0, 5, "Level") == 0 &&
         std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Replaces the scene loaded in the engine, so the caller must not count on objects it held before.
// The name and file are copied first for use after the load.
void Lint::CheckScene(int index) {
  const std::string name = engine_.SceneList()[index].name;
  const std::string file = engine_.SceneFile(index);
  if (!engine_.LoadSceneNow(index)) return;  // its problems are reported already
  bool hasLevel = false, opensNext = false;
  // The two flags are collected during the walk and judged after it, because the object that
  // settles them may come anywhere in the scene.
  VisitAll(engine_.Roots(), [&](engine::SceneObject* o) {
    if (auto* marker = o->GetBehaviour<Match3::PlayerPrefsDone>(); marker && marker->prefsLevelDone)
      opensNext = true;
    if (auto* board = o->GetBehaviour<Match3::GameGrid>()) CheckBoard(file, *board);
    if (auto* level = o->GetBehaviour<Match3::Level>()) {
      CheckLevel(file, *level);
      // A level on an object with another name is still checked, but does not count as the scene's
      // level.
      hasLevel = hasLevel || o->Name() == "Level";
    }
    if (auto* dialog = o->GetBehaviour<Match3::Dialog>();
        dialog && !dialog->levelNameDawnload.empty()) {
      if (engine_.SceneIndex(dialog->levelNameDawnload) < 0)
        Error({file, o, dialog, "levelNameDawnload"},
              "the dialog loads '" + dialog->levelNameDawnload +
                  "', which is not in scenes.json: name a scene of the list");
      loadedBy_.emplace(dialog->levelNameDawnload, file);
    }
    // Scene 0 is taken to be the map. Its buttons are known by their object names, which must
    // equal the names of the scenes they open.
    if (index == 0 && o->GetBehaviour<Match3::MenuController>()) hasMap_ = true;
    if (index == 0 && o->GetBehaviour<Match3::LevelOpening>()) {
      mapButtons_.insert(o->Name());
      if (engine_.SceneIndex(o->Name()) < 0)
        Error({file, o, nullptr, ""},
              "the map's button " + o->Name() +
                  " opens a scene that is not in scenes.json, so a tap loads nothing: add " +
                  o->Name() + " to the scene list or take the button off the map");
    }
    // An object named "NextLevel" counts as opening the scene after this one in the list. The
    // bound keeps the last scene from reading past the end.
    if (o->Name() == "NextLevel" && index + 1 < engine_.SceneCount())
      loadedBy_.emplace(engine_.SceneList()[index + 1].name, file);
    return false;
  });
  // Applies to numbered levels only; the map, tutorials and story scenes may go without a level.
  if (IsLevelName(name) && !hasLevel)
    Error({file, nullptr, nullptr, ""},
          "no object named \"Level\" carries a level kind, so the level can never be won: add "
          "Match3.LevelMoves, Match3.LevelObstacles or Match3.LevelTimer on it");
  // A level's results screen opens the next level, or its tutorial first.
  if (IsLevelName(name))
    if (auto number = Match3::LevelNumberFromDigits(name)) {
      // Noted whether or not the next level or its tutorial exists, as names missing from the list
      // are never looked up.
      const std::string next = Match3::LevelNameFor(static_cast<long long>(*number) + 1);
      loadedBy_.emplace(next, file);
      loadedBy_.emplace(next + "a", file);
      // The last level is let off, because there is no following scene for it to unlock.
      if (!opensNext && engine_.SceneIndex(next) >= 0)
        Error({file, nullptr, nullptr, ""},
              "nothing in it opens " + next +
                  " on a win (no Match3.PlayerPrefsDone with "
                  "prefsLevelDone), so " +
                  next +
                  " can never be unlocked: give it "
                  "templates/ui/results.json (results_final.json is the last level's)");
    }
}

void Lint::CheckSceneList() {
  if (!hasMap_) return;  // not a game's content folder: a test's own scenes
  const std::string listFile = "scenes.json";
  const auto& list = engine_.SceneList();
  // The first two entries are not checked for a way in; the map itself is entry 0.
  for (size_t i = 2; i < list.size(); ++i) {
    const std::string& name = list[i].name;
    const Place at{list[i].file, nullptr, nullptr, ""};
    // For "Level3a" the stem is "Level3", which makes it a tutorial. For "Level3" the stem is
    // "Level", which IsLevelName turns down.
    const std::string stem = name.substr(0, name.size() - 1);
    const bool isTutorial = name.back() == 'a' && IsLevelName(stem);
    // A level button opens its level, or the level's tutorial first.
    const std::string levelName = isTutorial ? stem : name;
    if (isTutorial && engine_.SceneIndex(levelName) < 0) {
      Error(at, "tutorial scene " + name + " has no level " + levelName +
                    " in scenes.json: add the level or rename the tutorial");
      // Without its level a tutorial has one cause to mend, so the checks for a way in are left
      // out.
      continue;
    }
    const bool byButton = mapButtons_.count(levelName) > 0;
    // A numbered level needs its own map button even if the level before it loads it. Other
    // scenes, tutorials included, are content with either a button or an entry in loadedBy_.
    if (IsLevelName(name) && !byButton)
      Error(at, "no level button of the map opens " + name + ": add a level button named " + name +
                    " to the map");
    else if (!byButton && loadedBy_.count(name) == 0)
      Error(at, "nothing loads scene " + name +
                    " and no map button opens it: add a way to it or take it out of "
                    "scenes.json");
  }
}

}  // namespace

// The scenes whose files are listed in broken are not loaded. If the map is among them, hasMap_
// stays false and the checks of the scene list are skipped too, rather than reporting every level
// as lacking a button.
std::vector<DesignFinding> LintDesign(engine::Engine& engine,
                                      const std::vector<std::string>& broken) {
  Lint lint(engine);
  for (int i = 0; i < engine.SceneCount(); ++i)
    if (std::find(broken.begin(), broken.end(), engine.SceneFile(i)) == broken.end())
      lint.CheckScene(i);
  lint.CheckSceneList();
  return lint.Take();
}

}  // namespace sim
