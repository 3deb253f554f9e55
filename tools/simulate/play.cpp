#include "tools/simulate/play.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "tools/simulate/content_folder.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/move_finder.h"

namespace simulate {

namespace {

// A board without a move is reset by the watchdog within a few seconds; one
// that stays without a usable move this long will not get one.
constexpr double kIdleLimitSeconds = 30;
// A level whose rules never decide it (no obstacles on an obstacles level)
// would be played for ever; ten minutes of game time end such a play.
constexpr double kPlayLimitSeconds = 600;

std::uint64_t SplitMix(std::uint64_t x) {
  std::uint64_t z = x + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

template <class T>
T* FindInScene(engine::Engine& e) {
  for (engine::SceneObject* root : e.Roots())
    if (T* t = root->FindInTree<T>()) return t;
  return nullptr;
}

template <class T>
T* OnObject(engine::Engine& e, const char* name) {
  engine::SceneObject* o = e.FindByPath(name);
  return o ? o->GetBehaviour<T>() : nullptr;
}

// Everything a play looks at, found once after the scene loads. Held as
// references that read null should the scene lose them (a level that loads
// another scene by itself).
struct Scene {
  engine::Ref<Match3::GameGrid> grid;
  engine::Ref<Match3::Level> level;
  engine::Ref<Match3::GameOver> gameOver;
  // The level again, by its kind (at most one is set).
  engine::Ref<Match3::LevelMoves> moves;
  engine::Ref<Match3::LevelObstacles> obstacles;
  engine::Ref<Match3::LevelTimer> timer;
};

bool FindScene(engine::Engine& e, Scene* s, std::string* error) {
  s->grid = OnObject<Match3::GameGrid>(e, "GameGrid");
  if (!s->grid) s->grid = FindInScene<Match3::GameGrid>(e);
  s->level = OnObject<Match3::Level>(e, "Level");
  if (!s->level && s->grid) s->level = s->grid->level;
  if (!s->grid || !s->level) {
    if (error)
      *error = "scene " + e.ActiveSceneName() + " is not a level: it needs a " +
               (s->grid ? "Level" : "GameGrid") + " to play\n";
    return false;
  }
  s->gameOver = OnObject<Match3::GameOver>(e, "GameOver");
  s->moves = dynamic_cast<Match3::LevelMoves*>(s->level.Get());
  s->obstacles = dynamic_cast<Match3::LevelObstacles*>(s->level.Get());
  s->timer = dynamic_cast<Match3::LevelTimer*>(s->level.Get());
  return true;
}

int MovesLimit(const Scene& s) {
  if (s.moves) return s.moves->numMoves;
  if (s.obstacles) return s.obstacles->numMoves;
  return -1;
}

int LevelMovesUsed(const Scene& s, int botMoves) {
  if (s.moves) return s.moves->MovesUsed();
  if (s.obstacles) return s.obstacles->MovesUsed();
  return botMoves;
}

// The stars of a won play: what the results screen shows, or the display's
// count when the scene has no results screen.
int StarsOf(const Scene& s) {
  if (s.gameOver && s.gameOver->LastShown() == Match3::GameOver::Shown::Win)
    return s.gameOver->ShownStars();
  if (Match3::Hud* hud = s.level ? s.level->hud.Get() : nullptr) return hud->StarIndex();
  return 0;
}

// Presses the first piece, moves onto the second and lets go, as a finger
// would; true when the board took the swap (it forgets the pressed piece).
bool MakeMove(Match3::GameGrid& grid, const Move& m) {
  Match3::GamePiece* a = grid.PieceAt(m.ax, m.ay);
  Match3::GamePiece* b = grid.PieceAt(m.bx, m.by);
  if (!a || !b) return false;
  grid.PressPiece(a);
  grid.EnterPiece(b);
  grid.ReleasePiece();
  return grid.PressedPiece() == nullptr;
}

int ObstaclesLeft(const Scene& s) {
  if (s.obstacles) return s.obstacles->NumObstaclesLeft();
  if (s.moves && s.moves->ObstaclesLevel) return s.moves->NumObstaclesLeft();
  return 0;
}

LossReason ReasonOfLoss(const Scene& s) {
  if (s.timer) return LossReason::TimeUp;
  if (ObstaclesLeft(s) > 0) return LossReason::ObstaclesLeft;
  return LossReason::ScoreShort;
}

// After the scene's start steps: the display opened with the file's numbers,
// but the rules read these fields when they decide, so the play goes as it
// would with the numbers written into the file.
void ApplyOverrides(const Scene& s, const LevelOverrides& o) {
  Match3::Level* level = s.level.Get();
  if (o.moves >= 0) {
    if (s.moves) s.moves->numMoves = o.moves;
    if (s.obstacles) s.obstacles->numMoves = o.moves;
  }
  if (o.seconds >= 0 && s.timer) s.timer->timeInSeconds = o.seconds;
  if (o.score1Star >= 0) level->score1Star = o.score1Star;
  if (o.score2Star >= 0) level->score2Star = o.score2Star;
  if (o.score3Star >= 0) level->score3Star = o.score3Star;
}

// The bot thinks once the board is still, from then on, before it moves.
bool DoneThinking(const engine::Engine& e, Bot& bot, bool timerLevel, double* thinkUntil) {
  if (*thinkUntil < 0) *thinkUntil = e.GameTime() + bot.ThinkSeconds(timerLevel);
  return e.GameTime() >= *thinkUntil;
}

void PlayLevel(engine::Engine& e, const Scene& s, Bot& bot, float frame, PlayResult* r) {
  double limit = kPlayLimitSeconds;
  if (s.timer) limit = std::max(limit, s.timer->timeInSeconds + 60.0);
  const double idleLimit = s.timer ? limit : kIdleLimitSeconds;
  bool idle = false;
  double idleSince = 0;
  double thinkUntil = -1;  // game time of the next move once the board is still
  const Goal goal = GoalOf(s.level.Get());
  int settledFrames = 0;
  std::vector<Move> refusedHere;  // swaps the board refused since it last changed
  // An engine plays one level after another: times count from this play's start.
  const double start = e.GameTime();
  const std::uint64_t startFrame = e.FrameCount();
  r->timerLevel = s.timer.Get() != nullptr;
  while (e.GameTime() - start < limit) {
    Match3::GameGrid* grid = s.grid.Get();
    Match3::Level* level = s.level.Get();
    if (!grid || !level) break;  // the scene went away: undecided
    r->score = level->CurrentScore();
    r->movesUsed = LevelMovesUsed(s, r->botMoves);
    if (grid->IsGameOver()) {
      if (!r->decided) {
        r->decided = true;
        const int moves = MovesLimit(s);
        if (moves >= 0) r->movesLeft = moves - r->movesUsed;
      }
      r->won = level->DidWin();
      r->stars = r->won ? StarsOf(s) : 0;
      r->lossReason = r->won ? LossReason::None : ReasonOfLoss(s);
      if (s.gameOver && s.gameOver->LastShown() != Match3::GameOver::Shown::None) break;
      // The level shows its outcome in the first frame the board is still.
      if (!grid->IsFilling() && ++settledFrames > 2) break;
    } else if (!grid->IsFilling() && DoneThinking(e, bot, r->timerLevel, &thinkUntil)) {
      const BoardView board = ViewOf(*grid);
      std::vector<Move> moves = FindMoves(board);
      for (const Move& m : refusedHere)
        moves.erase(std::remove(moves.begin(), moves.end(), m), moves.end());
      if (!moves.empty()) {
        const Move m = bot.Pick(moves, board, goal);
        if (!MakeMove(*grid, m)) {
          ++r->refusedMoves;
          refusedHere.push_back(m);
          continue;  // the board did not change: try another without waiting
        }
        ++r->botMoves;
        refusedHere.clear();
        idle = false;
        thinkUntil = -1;
      } else if (!idle) {
        idle = true;
        idleSince = e.GameTime();
      } else if (e.GameTime() - idleSince > idleLimit) {
        break;
      }
    }
    e.Step(frame);
    // A fill (a reset, or falls the bot did not wait for) gives a new board to think about.
    if (s.grid && s.grid->IsFilling()) thinkUntil = -1;
    // Nothing but the watchdog's reset starts a fill while the bot waits.
    if (idle && s.grid && s.grid->IsFilling()) {
      ++r->resets;
      idle = false;
      refusedHere.clear();
    }
  }
  r->stuck = !r->decided;
  r->gameSeconds = e.GameTime() - start;
  r->frames = static_cast<long long>(e.FrameCount() - startFrame);
}

}  // namespace

std::uint64_t PlaySeed(std::uint64_t runSeed, int index) {
  return SplitMix(SplitMix(runSeed) + static_cast<std::uint64_t>(index));
}

LevelPlayer::LevelPlayer(PlaySetup setup) : setup_(std::move(setup)) {}
LevelPlayer::~LevelPlayer() = default;

const char* LossReasonKey(LossReason reason) {
  switch (reason) {
    case LossReason::ObstaclesLeft:
      return "obstacles_left";
    case LossReason::ScoreShort:
      return "score_short";
    case LossReason::TimeUp:
      return "time_up";
    case LossReason::None:
      break;
  }
  return "none";
}

bool LevelPlayer::Load(const PlaySetup& setup, std::uint64_t seed, std::string* error) {
  if (!engine_) {
    engine::EngineConfig config;
    config.contentDir = setup.contentDir;
    config.extraContentDirs = setup.extraContentDirs;
    config.echoLog = false;
    config.keepLog = false;
    config.drawn = setup.drawn;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    if (!engine_->LoadSceneList(error)) {
      engine_.reset();
      return false;
    }
  } else {
    // The last play's objects go while its store is still in place, so
    // nothing they do on the way out reaches the next play.
    const std::vector<engine::SceneObject*> roots = engine_->Roots();
    for (engine::SceneObject* root : roots) engine_->Destroy(root);
  }
  engine::Engine& e = *engine_;
  e.SetStore(engine::MakeMemoryStore());
  e.Rng().Seed(seed);
  e.SetTimeScale(1);
  e.SetAudioPaused(false);
  const int index = e.SceneIndex(setup.scene);
  if (index < 0) {
    if (error)
      *error = "scene " + setup.scene + " is not in the scene list of " +
               ContentFolderName(setup.contentDir) + "/scenes.json\n";
    return false;
  }
  return e.LoadSceneNow(index, error);
}

bool LevelPlayer::Play(std::uint64_t seed, PlayResult* result, std::string* error) {
  return Play(setup_, seed, result, error);
}

bool LevelPlayer::Play(const PlaySetup& setup, std::uint64_t seed, PlayResult* result,
                       std::string* error) {
  Scene scene;
  if (!Load(setup, seed, error) || !FindScene(*engine_, &scene, error)) return false;
  ApplyOverrides(scene, setup.overrides);
  *result = PlayResult{};
  Bot bot(setup.bot, SplitMix(seed ^ 0xB07B07B07ull));
  PlayLevel(*engine_, scene, bot, setup.frameSeconds, result);
  return true;
}

bool LevelPlayer::Check(const PlaySetup& setup, std::string* error) {
  Scene scene;
  return Load(setup, 1, error) && FindScene(*engine_, &scene, error);
}

bool CheckScene(const PlaySetup& setup, std::string* error) {
  return LevelPlayer(setup).Check(setup, error);
}

bool ReadLevelNumbers(const PlaySetup& setup, LevelNumbers* n, std::string* error) {
  LevelPlayer player(setup);
  Scene scene;
  if (!player.Load(setup, 1, error) || !FindScene(*player.engine_, &scene, error)) return false;
  engine::Engine& e = *player.engine_;
  const int index = e.SceneIndex(setup.scene);
  n->file = e.SceneList()[static_cast<size_t>(index)].file;
  if (scene.timer) {
    n->kind = LevelNumbers::Kind::Timer;
    n->limit = scene.timer->timeInSeconds;
  } else {
    n->kind = scene.obstacles || (scene.moves && scene.moves->ObstaclesLevel)
                  ? LevelNumbers::Kind::Obstacles
                  : LevelNumbers::Kind::Moves;
    n->limit = MovesLimit(scene);
  }
  n->score1Star = scene.level->score1Star;
  n->score2Star = scene.level->score2Star;
  n->score3Star = scene.level->score3Star;
  return true;
}

bool PlayOnce(const PlaySetup& setup, std::uint64_t seed, PlayResult* result, std::string* error) {
  return LevelPlayer(setup).Play(seed, result, error);
}

}  // namespace simulate
