#include "tools/simulate/play.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/engine.h"
#include "engine/testing.h"
#include "levels/feedback_tally.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "tools/simulate/content_folder.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/level_swap.h"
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
  s->grid = LevelBoard(e);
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

// What a play keeps of its swaps, and the swaps it makes instead of the bot's.
class MoveLog {
public:
  MoveLog(engine::Engine& e, const PlaySetup& setup, const std::vector<PlayedMove>* replay,
          bool inFrame)
      : record_(setup.recordMoves || setup.traceMoves), replay_(replay), inFrame_(inFrame) {
    if (setup.traceMoves) tally_ = AttachTally(e);
  }

  bool Replaying() const { return replay_ != nullptr; }
  bool InFrame() const { return inFrame_; }
  // The recorded swaps due at `frame` (none left: an empty range).
  bool Due(long long frame) const {
    return next_ < replay_->size() && (*replay_)[next_].frame <= frame;
  }
  const PlayedMove& TakeDue() { return (*replay_)[next_++]; }

  // A swap the board took, at `frame` steps into the play.
  void Accepted(const Scene& s, long long frame, const Move& m, PlayResult* r) {
    if (!record_) return;
    Close(s, r);
    PlayedMove p;
    p.frame = frame;
    p.move = m;
    p.move.cleared = 0;
    r->moves.push_back(p);
  }
  // What the last swap came to, up to now.
  void Close(const Scene& s, PlayResult* r) {
    if (r->moves.empty()) return;
    PlayedMove& p = r->moves.back();
    if (Match3::Level* level = s.level.Get()) p.score = level->CurrentScore();
    p.obstaclesLeft = ObstaclesLeft(s);
    if (!tally_) return;
    using Event = Match3::FeedbackEvent;
    const auto since = [&](Event e, long long* last) {
      const long long now = tally_->Count(e);
      const long long d = now - *last;
      *last = now;
      return d;
    };
    if (const Match3::GameGrid* grid = s.grid.Get()) {
      p.cleared = grid->ClearedPieces() - last_[0];
      last_[0] = grid->ClearedPieces();
    }
    p.specialsMade = since(Event::SpecialMade, &last_[1]);
    p.specialsFired = since(Event::SpecialFired, &last_[2]);
    p.obstaclesBroken = since(Event::ObstacleBroken, &last_[3]);
    p.obstaclesHit = since(Event::ObstacleHit, &last_[4]) + p.obstaclesBroken;
  }
  // The last swap's counts and the board as the play left it.
  void Finish(const Scene& s, PlayResult* r) {
    Close(s, r);
    const Match3::GameGrid* grid = s.grid.Get();
    if (!record_ || !grid) return;
    const BoardView board = ViewOf(*grid);
    r->boardWidth = board.width;
    r->endKinds.reserve(board.cells.size());
    for (const CellView& c : board.cells) r->endKinds.push_back(static_cast<signed char>(c.kind));
  }
  // The counts up to the first swap belong to no swap (the first fill's lines).
  void StartCounting(const Match3::GameGrid* grid) {
    if (!tally_) return;
    using Event = Match3::FeedbackEvent;
    last_ = {grid ? grid->ClearedPieces() : 0, tally_->Count(Event::SpecialMade),
             tally_->Count(Event::SpecialFired), tally_->Count(Event::ObstacleBroken),
             tally_->Count(Event::ObstacleHit)};
  }

private:
  // The feedback events reach the listeners on the scene's "Feedback" object;
  // a scene without one gets one that only counts.
  static Match3::FeedbackTally* AttachTally(engine::Engine& e) {
    engine::SceneObject* hub = e.Find("Feedback");
    if (!hub) hub = engine::testing::CreateObject(e, "Feedback");
    if (auto* t = hub->GetBehaviour<Match3::FeedbackTally>()) return t;
    return hub->AddBehaviour<Match3::FeedbackTally>();
  }

  bool record_;
  const std::vector<PlayedMove>* replay_;
  bool inFrame_;
  size_t next_ = 0;
  Match3::FeedbackTally* tally_ = nullptr;
  std::array<long long, 5> last_{};
};

// Makes the recorded swaps due now; false with the reason when the board
// refuses one.
bool ReplayDue(engine::Engine& e, const Scene& s, long long frame, MoveLog& log, PlayResult* r,
               std::string* error) {
  while (log.Due(frame)) {
    const PlayedMove& p = log.TakeDue();
    const std::string where = "swap " + std::to_string(r->botMoves + 1) + " at frame " +
                              std::to_string(p.frame) + " (" + std::to_string(p.move.ax) + "," +
                              std::to_string(p.move.ay) + " to " + std::to_string(p.move.bx) + "," +
                              std::to_string(p.move.by) + ")";
    if (p.frame < frame) {
      *error = where + " comes after the play's frame " + std::to_string(frame);
      return false;
    }
    if (log.InFrame()) {
      // A finger's swap is made inside the frame's input; it is looked at once the frame ran.
      const Move m = p.move;
      e.QueueInputCall([&s, m] {
        if (Match3::GameGrid* grid = s.grid.Get()) SwapOnBoard(*grid, m);
      });
      log.Accepted(s, frame, p.move, r);
      ++r->botMoves;
      continue;
    }
    Match3::GameGrid* grid = s.grid.Get();
    if (!grid || !SwapOnBoard(*grid, p.move)) {
      *error = "the board refused " + where;
      return false;
    }
    log.Accepted(s, frame, p.move, r);
    ++r->botMoves;
  }
  return true;
}

bool PlayLevel(engine::Engine& e, const Scene& s, Bot& bot, float frame,
               const std::vector<float>& screenFrames, MoveLog& log, PlayResult* r,
               std::string* error) {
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
  log.StartCounting(s.grid.Get());
  while (e.GameTime() - start < limit) {
    Match3::GameGrid* grid = s.grid.Get();
    Match3::Level* level = s.level.Get();
    if (!grid || !level) break;  // the scene went away: undecided
    const long long frameNow = static_cast<long long>(e.FrameCount() - startFrame);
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
    } else if (log.Replaying()) {
      const int before = r->botMoves;
      if (!ReplayDue(e, s, frameNow, log, r, error)) return false;
      if (r->botMoves != before) {
        idle = false;
      } else if (!grid->IsFilling() && !idle && FindMoves(ViewOf(*grid)).empty()) {
        // The bot that made the moves would find none here either: a reset comes.
        idle = true;
        idleSince = e.GameTime();
      } else if (idle && e.GameTime() - idleSince > idleLimit) {
        break;
      }
    } else if (!grid->IsFilling() && DoneThinking(e, bot, r->timerLevel, &thinkUntil)) {
      const BoardView board = ViewOf(*grid);
      std::vector<Move> moves = FindMoves(board);
      for (const Move& m : refusedHere)
        moves.erase(std::remove(moves.begin(), moves.end(), m), moves.end());
      if (!moves.empty()) {
        const Move m = bot.Pick(moves, board, goal);
        if (!SwapOnBoard(*grid, m)) {
          ++r->refusedMoves;
          refusedHere.push_back(m);
          continue;  // the board did not change: try another without waiting
        }
        log.Accepted(s, frameNow, m, r);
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
    e.Step(static_cast<size_t>(frameNow) < screenFrames.size()
               ? screenFrames[static_cast<size_t>(frameNow)]
               : frame);
    // A fill (a reset, or falls the bot did not wait for) gives a new board to think about.
    if (s.grid && s.grid->IsFilling()) thinkUntil = -1;
    // Nothing but the watchdog's reset starts a fill while the bot waits.
    if (idle && s.grid && s.grid->IsFilling()) {
      ++r->resets;
      idle = false;
      refusedHere.clear();
    }
  }
  log.Finish(s, r);
  r->stuck = !r->decided;
  r->gameSeconds = e.GameTime() - start;
  r->frames = static_cast<long long>(e.FrameCount() - startFrame);
  return true;
}

bool PlayScene(engine::Engine& e, const PlaySetup& setup, std::uint64_t seed,
               const std::vector<PlayedMove>* replay, bool inFrame, PlayResult* result,
               std::string* error) {
  Scene scene;
  if (!FindScene(e, &scene, error)) return false;
  ApplyOverrides(scene, setup.overrides);
  *result = PlayResult{};
  const BotSettings settings =
      setup.population.Any()
          ? SettingsOf(setup.bot, PlayerOf(setup.population, seed), scene.timer.Get() != nullptr)
          : setup.bot;
  Bot bot(settings, SplitMix(seed ^ 0xB07B07B07ull));
  MoveLog log(e, setup, replay, inFrame);
  std::string why;
  if (!PlayLevel(e, scene, bot, setup.frameSeconds, setup.screenFrames, log, result, &why)) {
    if (error) *error = why;
    return false;
  }
  return true;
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
  return Load(setup, seed, error) &&
         PlayScene(*engine_, setup, seed, nullptr, false, result, error);
}

bool LevelPlayer::Replay(const PlaySetup& setup, std::uint64_t seed,
                         const std::vector<PlayedMove>& moves, bool inFrame, PlayResult* result,
                         std::string* error) {
  return Load(setup, seed, error) &&
         PlayScene(*engine_, setup, seed, &moves, inFrame, result, error);
}

bool ReplayInEngine(engine::Engine& e, const PlaySetup& setup, const std::vector<PlayedMove>& moves,
                    bool inFrame, PlayResult* result, std::string* error) {
  return PlayScene(e, setup, 0, &moves, inFrame, result, error);
}

bool ReplayInEngine(engine::Engine& e, PlaySetup setup, const Replay& replay, PlayResult* result,
                    std::string* error) {
  setup.scene = replay.scene;
  setup.frameSeconds = replay.frameSeconds;
  setup.screenFrames = replay.screenFrames;
  return ReplayInEngine(e, setup, replay.moves, replay.inFrame, result, error);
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
