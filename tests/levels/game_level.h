#pragma once

// One of the game's own levels, loaded as the game loads it, with the moves
// a player makes and what was heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "board/swap_finder.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "levels/level.h"
#include "levels/level_obstacles.h"
#include "tests/support/test_engine.h"

namespace levels_test {

class GameLevel {
public:
  // `lang` empty leaves the saved language unset, as on a first run; the
  // device then speaks `device`. `settle`: run until the first fill has
  // ended, as a player would find the board; off, the level stands at its
  // first frame.
  explicit GameLevel(const std::string& scene, const std::string& lang = "En",
                     std::initializer_list<std::pair<const char*, const char*>> keys = {},
                     engine::SystemLanguage device = engine::SystemLanguage::Other,
                     bool settle = true) {
    engine::EngineConfig config = testsupport::TestEngineConfig(testsupport::GameContentDir());
    config.language = device;
    e_ = std::make_unique<engine::Engine>(std::move(config));
    std::string error;
    EXPECT_TRUE(e_->LoadSceneList(&error)) << error;
    if (!lang.empty()) e_->Store().SetString("lang", lang);
    for (const auto& [key, value] : keys) e_->Store().SetString(key, value);
    EXPECT_TRUE(e_->LoadSceneNow(e_->SceneIndex(scene), &error)) << scene << ": " << error;
    if (settle) Still();
  }
  GameLevel(const std::string& scene, const std::string& lang, bool settle)
      : GameLevel(scene, lang, {}, engine::SystemLanguage::Other, settle) {}

  engine::Engine& E() { return *e_; }
  template <class T>
  T* Get(const std::string& path) {
    engine::SceneObject* o = e_->FindByPath(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  std::string Text(const std::string& path) {
    auto* label = Get<engine::TextLabel>(path);
    return label ? label->text.Str() : "<no label at " + path + ">";
  }
  Match3::GameGrid& Grid() { return *Get<Match3::GameGrid>("GameGrid"); }
  Match3::Level& Rules() { return *Get<Match3::Level>("Level"); }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) e_->Step(1.0f / 60);
  }
  void Still() {
    for (int i = 0; i < 60 * 60 && Grid().IsFilling(); ++i) e_->Step(1.0f / 60);
    e_->Step(1.0f / 60);
  }
  // The first swap the board takes, made as the player makes it.
  void Move() {
    const auto moves = Match3::AcceptedSwaps(Grid());
    ASSERT_FALSE(moves.empty());
    const Match3::SwapMove& m = moves.front();
    Grid().SwapPieces(Grid().PieceAt(m.ax, m.ay), Grid().PieceAt(m.bx, m.by));
    Still();
  }
  // On an obstacle level: one move, then the rest of the obstacles reported
  // cleared at once, a win with moves left.
  Match3::LevelObstacles& WinWithMovesLeft() {
    auto& rules = *Get<Match3::LevelObstacles>("Level");
    Move();
    for (Match3::PieceType kind : rules.obstacleTypes)
      for (Match3::GamePiece* piece : Grid().GetPiecesOfType(kind))
        if (rules.NumObstaclesLeft() > 0) rules.OnPieceCleared(piece);
    return rules;
  }
  int TimesPlayed(const std::string& file) {
    const auto& played = e_->PlayedSounds();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
  }
  bool Played(const std::string& file) {
    const auto& played = e_->PlayedSounds();
    return std::find(played.begin(), played.end(), file) != played.end();
  }

private:
  std::unique_ptr<engine::Engine> e_;
};

}  // namespace levels_test
