/*
 * Plays a parsed script against a headless game, one line at a time. Run passes each line to
 * Execute, which finds its row in the command table and calls the row's handler; handlers advance
 * frames, feed the pointer, change engine state or print. A handler reports a problem by throwing,
 * and Run turns that into an error with the script's name and line and stops there. Input is
 * queued first and takes effect in the frame run after it. Between lines the runner remembers the
 * chosen board, how many sounds were printed, and the frame count from which the script's limit is
 * measured.
 */
#include "tools/sim/script_runner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "board/game_grid.h"
#include "engine/registry.h"
#include "tools/sim/game_views.h"
#include "tools/sim/scene_objects.h"

namespace sim {

using Kind = engine::PointerEvent::Kind;

namespace {

// Fast-forwarding stops after this much frame time unless told otherwise.
constexpr float kDefaultStillCapSeconds = 120;

}  // namespace

// Gives one of three forms that cannot be confused: a bare absent, a quoted text, or a bare
// integer. `dump keys` and `expect key` both use it, so what one prints is what the other
// compares.
std::string KeyValueText(engine::KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) return "absent";
  const std::string text = store.GetString(key);
  // An empty result here does not settle the kind: the key may hold an empty text or an integer,
  // which the two reads below tell apart.
  if (!text.empty()) return QuotedText(text);
  // An integer reads the same whatever default is offered; a text does not.
  const int low = store.GetInt(key, INT_MIN), high = store.GetInt(key, INT_MAX);
  // A stored 5 comes back as 5 from both reads. A stored empty text yields the defaults offered,
  // INT_MIN and INT_MAX, which differ, so it is printed as an empty pair of quotes.
  return low == high ? std::to_string(low) : "\"\"";
}

ScriptRunner::ScriptRunner(headless::Runner& runner, std::ostream& out)
    : runner_(runner), engine_(runner.GetEngine()), out_(out) {
  // A finger's path goes through the game's gestures inside the frame, as in
  // the window; the engine's own gestures come back when the script ends.
  othersGestures_ = engine_.GetPointerGestures();
  // The engine now points at a member of this object, so the earlier gestures have to be saved
  // first and the destructor has to put them back.
  engine_.SetPointerGestures(&gestures_);
}

// The engine must still exist at this point. Two runners on one engine have to be destroyed in
// reverse order of creation, or the later one would restore a pointer to the other's destroyed
// gestures.
ScriptRunner::~ScriptRunner() { engine_.SetPointerGestures(othersGestures_); }

// Built once, on the first call, and constant afterwards, so pointers to its rows stay valid while
// handlers run.
const std::vector<CommandSpec>& ScriptRunner::Table() {
  static const std::vector<CommandSpec> table = [] {
    std::vector<CommandSpec> rows = CommandRows();
    // Expectations are appended after the commands. Row order carries meaning: it is the
    // documentation's order, and it decides between rows that share a name.
    for (const CommandSpec& row : ExpectationRows()) rows.push_back(row);
    return rows;
  }();
  return table;
}

// Returns false at the first line that fails and leaves the rest unrun; effects of earlier lines
// remain. *error is written only on failure and must not be null.
bool ScriptRunner::Run(const std::vector<ScriptLine>& lines, const std::string& scriptName,
                       std::string* error) {
  // The frame limit counts from here, so frames the runner ran before the script do not use it up.
  framesAtStart_ = runner_.FramesRun();
  for (const ScriptLine& line : lines) {
    const std::string where = scriptName + ":" + std::to_string(line.number) + ": ";
    try {
      Execute(line.words);
    } catch (const ScriptFailure& f) {
      *error = where + f.what();
      return false;
    } catch (const std::exception& e) {
      // Whatever a line holds, the tool names it rather than stopping short.
      *error = where + "this line cannot run: " + e.what();
      return false;
    }
  }
  return true;
}

// The line must have at least one word, since w[0] is read without a check. FindCommand has three
// outcomes: a row to run; no row but a usage text, when the name is known and the word count is
// wrong; or neither, when the name is unknown.
void ScriptRunner::Execute(const Words& w) {
  std::string usage;
  const CommandSpec* row = FindCommand(w, &usage);
  if (row) return row->handler(*this, w);
  if (!usage.empty()) throw ScriptFailure("usage: " + usage);
  // The expectation rows have two-word names, so a bare `expect` or one with an unknown second
  // word matches none of them and gets its own message.
  if (w[0].text == "expect")
    throw ScriptFailure(w.size() < 2
                            ? "usage: expect WHAT ... (see docs/sim-script.md)"
                            : "unknown expectation '" + w[1].text + "' (see docs/sim-script.md)");
  throw ScriptFailure("unknown command '" + w[0].text + "' (see docs/sim-script.md)");
}

// Never returns a missing object: it either gives a reference or ends the line with a hint about
// the likely mistake. Commands can therefore use the result directly.
engine::SceneObject& ScriptRunner::Object(const std::string& objectName) {
  engine::SceneObject* o = FindObject(engine_, objectName);
  if (o) return *o;
  std::string why;
  if (objectName[0] != '@') {
    why = " (write @Name to look an object up by name)";
  } else {
    // CountedName splits off a trailing count: "@Brick#999" leaves the name Brick and sets nth to
    // 999. Without a count nth stays 1 and no total is added to the message.
    int nth = 1;
    const std::string name = CountedName(objectName.substr(1), &nth);
    // "@Brick#999" of 36 bricks: say how many there are to count.
    if (nth > 1)
      why = ": it has " + CountOf(CountNamed(engine_, name), "object") + " named " + name;
  }
  throw ScriptFailure("no object '" + objectName + "' in scene " + engine_.ActiveSceneName() + why);
}

// Looked up on each call instead of being cached, because the frames a command runs can change the
// scene. Throws when there is no board, so callers need no null check.
Match3::GameGrid& ScriptRunner::Board() {
  Match3::GameGrid* board = FindBoard(engine_, chosenBoard_.Get());
  if (!board) throw ScriptFailure("scene " + engine_.ActiveSceneName() + " has no board");
  return *board;
}

// Rounds to the nearest frame instead of cutting off. With `dt 0.1`, the float 0.1 is slightly
// more than a tenth, so one second divides to just under 10; truncating would give 9 frames,
// rounding gives 10.
int ScriptRunner::FramesFor(float seconds) const {
  if (seconds <= 0) return 0;
  const double frames = std::round(static_cast<double>(seconds) / runner_.FrameSeconds());
  // Tested while the value is still a double, because converting one that is too large to int is
  // undefined.
  if (frames > INT_MAX)
    throw ScriptFailure("that many seconds are more frames than one line may run");
  return static_cast<int>(frames);
}

// What remains of the script's frame limit, as an int that is never negative.
int ScriptRunner::FramesLeft() const {
  const std::uint64_t used = runner_.FramesRun() - framesAtStart_;
  // Needed before the subtraction below: the counts are unsigned, so a limit of 1000 with 1001
  // used would wrap to a huge number instead of going below zero.
  if (used >= frameLimit_) return 0;
  return static_cast<int>(std::min<std::uint64_t>(frameLimit_ - used, INT_MAX));
}

// All or nothing: with 40 frames left, a request for 50 fails before the first one runs, so the
// game is not left partway through a line.
void ScriptRunner::RunFrames(int count) {
  if (count > FramesLeft())
    throw ScriptFailure("this line would run " + std::to_string(count) +
                        " frames, past the script's limit of " + std::to_string(frameLimit_));
  runner_.Frames(count);
}

void ScriptRunner::RunSeconds(float seconds) {
  // A short positive time still runs a frame: with 0.1 second frames, 0.04 seconds round to 0 and
  // are raised to 1. Exactly 0 seconds runs none.
  RunFrames(std::max(FramesFor(seconds), seconds > 0 ? 1 : 0));
}

// As with the expectations, each handler relies on its row's word counts when it indexes words.
// The usage and meaning strings also feed the help and the documentation tables, so changing one
// changes those.
std::vector<CommandSpec> ScriptRunner::CommandRows() {
  const Section c = Section::Command;
  return {
      {"frames", 2, 2, "frames N", "runs N frames", c,
       [](ScriptRunner& r, const Words& w) {
         const int n = ReadInt(w[1]);
         // A negative count would slip past the limit check in RunFrames, which only looks for
         // counts that are too large.
         if (n < 0) throw ScriptFailure("a number of frames is not negative");
         r.RunFrames(n);
       }},
      {"seconds", 2, 2, "seconds S",
       "runs the frames that make up S seconds of frame time (nearest whole number, at least "
       "one; at most a day, 86400, per line)",
       c, [](ScriptRunner& r, const Words& w) { r.RunSeconds(ReadSeconds(w[1])); }},
      {"dt", 2, 2, "dt SECONDS",
       "sets the duration of every later frame, as `--dt` does at the start (above 0, at most "
       "10): `dt 0.1` then `seconds 1` runs ten frames",
       c,
       [](ScriptRunner& r, const Words& w) {
         const float s = ReadFloat(w[1]);
         // FramesFor divides by the frame duration, so zero has to be refused before it is stored.
         if (!IsFrameSeconds(s))
           throw ScriptFailure("a frame lasts more than 0 and at most 10 seconds, not " +
                               w[1].text);
         r.runner_.SetFrameSeconds(s);
       }},
      {"press", 2, 4, "press TARGET", "one frame in which the finger goes down at TARGET", c,
       [](ScriptRunner& r, const Words& w) { r.Pointer(w, Kind::Down); }},
      {"move", 2, 4, "move TARGET", "one frame in which the finger moves to TARGET (held or not)",
       c, [](ScriptRunner& r, const Words& w) { r.Pointer(w, Kind::Move); }},
      {"release", 1, 4, "release [TARGET]",
       "one frame in which the finger is lifted at TARGET, or where it is", c,
       [](ScriptRunner& r, const Words& w) { r.Pointer(w, Kind::Up); }},
      {"tap", 2, 4, "tap TARGET", "`press TARGET`, then `release`: two frames", c,
       [](ScriptRunner& r, const Words& w) {
         r.Pointer(w, Kind::Down);
         // A made-up line of one word, which Pointer takes as a bare release: the finger is lifted
         // where it went down, even if the object under it moved during the press frame.
         r.Pointer(Words{{"release", false}}, Kind::Up);
       }},
      {"finger drag", 4, 8, "finger drag TARGET TARGET",
       "a player's drag through the game's gestures (as the desktop game and the page hear a "
       "finger): pressed at the first target, moved to the second at most 8 pixels a frame, "
       "lifted there; one frame each. On a board, once the finger leaves its piece's cell the "
       "piece swaps with its neighbour in the drag's main direction, however far the drag goes, "
       "once per press",
       c, [](ScriptRunner& r, const Words& w) { r.Finger(w); }},
      {"finger tap", 3, 5, "finger tap TARGET",
       "a player's tap through the game's gestures: press and lift at TARGET, two frames. A tap "
       "on a piece marks it (drawn larger); a tap on a neighbour of the marked piece then swaps "
       "the two, a tap anywhere else lets the mark go",
       c, [](ScriptRunner& r, const Words& w) { r.Finger(w); }},
      {"swap", 5, 5, "swap X1 Y1 X2 Y2",
       "as a finger swaps two pieces: press at cell (X1, Y1), move to cell (X2, Y2), release "
       "there, each in its own frame",
       c, [](ScriptRunner& r, const Words& w) { r.Swap(w); }},
      {"still", 1, 2, "still [MAX_SECONDS]",
       "runs frames until the board is not filling and no decided level is waiting to show its "
       "outcome; fails after MAX_SECONDS of frame time (default 120, at most 86400). Runs no "
       "frame when all is still already",
       c, [](ScriptRunner& r, const Words& w) { r.Still(w); }},
      {"call", 4, 5, "call OBJECT TYPE OP [ARG]",
       "one frame in which the scene-bound operation OP of the behaviour TYPE on OBJECT is "
       "called, as a button would call it: `call @Level01 Match3.Buttons LevelSet false`. ARG "
       "is `true`/`false`, an integer or a text, as the operation takes",
       c, [](ScriptRunner& r, const Words& w) { r.Call(w); }},
      {"timescale", 2, 2, "timescale V", "sets the time scale (0 pauses game time; at most 100)", c,
       [](ScriptRunner& r, const Words& w) {
         const float scale = ReadFloat(w[1]);
         if (scale < 0 || scale > kMaxTimeScale)
           throw ScriptFailure("a time scale is from 0 to 100, not " + w[1].text);
         r.engine_.SetTimeScale(scale);
       }},
      {"load", 2, 2, "load SCENE", "loads a scene of the list at once", c,
       [](ScriptRunner& r, const Words& w) { r.Load(w); }},
      {"board", 2, 2, "board OBJECT",
       "chooses the board that `cell`, `swap`, `still` and `dump board` use (tutorial scenes "
       "have several)",
       c,
       [](ScriptRunner& r, const Words& w) {
         engine::SceneObject& o = r.Object(w[1].text);
         // Checked when the board is chosen, so a wrong object is reported at this line and not at
         // a later `swap` or `cell`.
         if (!o.GetBehaviour<Match3::GameGrid>())
           throw ScriptFailure("object '" + w[1].text + "' has no board");
         r.chosenBoard_ = &o;
       }},
      {"setkey", 3, 3, "setkey NAME VALUE",
       "writes a saved key: an unquoted integer is stored as an integer, anything else as a "
       "text (`setkey Level03 Unlock`, `setkey Level01stars 2`, `setkey code \"12\"`)",
       c, [](ScriptRunner& r, const Words& w) { r.SetKey(w); }},
      {"delkey", 2, 2, "delkey NAME", "deletes a saved key", c,
       [](ScriptRunner& r, const Words& w) { r.engine_.Store().DeleteKey(w[1].text); }},
      {"clearkeys", 1, 1, "clearkeys", "deletes every saved key", c,
       [](ScriptRunner& r, const Words&) { r.engine_.Store().DeleteAll(); }},
      {"scene", 1, 1, "scene", "prints `scene NAME (position I)`", c,
       [](ScriptRunner& r, const Words&) {
         r.out_ << "scene " << r.engine_.ActiveSceneName() << " (position "
                << r.engine_.ActiveSceneIndex() << ")\n";
       }},
      {"print", 1, kAnyWords, "print TEXT...", "prints the rest of the line", c,
       [](ScriptRunner& r, const Words& w) { r.out_ << Rest(w, 1) << "\n"; }},
      {"dump", 2, 2, "dump OBJECT",
       "prints the object: shown or hidden, position, rotation, scale, tags, children, then "
       "each behaviour with its fields (texts of labels, images, usable and visible flags…) and "
       "states (an animator's current state, a button's pressed flag, a sound's playing flag)",
       c, [](ScriptRunner& r, const Words& w) { r.out_ << DumpObject(r.Object(w[1].text)); }},
      {"dump board", 2, 2, "dump board",
       "prints the board, one line per row (legend in `board/board_text.h`)", c,
       [](ScriptRunner& r, const Words&) { r.out_ << BoardText(r.Board()); }},
      {"dump level", 2, 2, "dump level",
       "prints the level's kind, score, moves or time left, obstacles left, whether it is "
       "decided and what the results screen shows",
       c, [](ScriptRunner& r, const Words&) { r.out_ << LevelText(r.engine_); }},
      {"dump keys", 2, 2, "dump keys",
       "prints every saved key as `key NAME = \"text\"` or `key NAME = 12`", c,
       [](ScriptRunner& r, const Words&) {
         for (const std::string& key : r.engine_.Store().Keys())
           r.out_ << "key " << key << " = " << KeyValueText(r.engine_.Store(), key) << "\n";
       }},
      {"dump log", 2, 2, "dump log",
       "prints the diagnostic lines written since the last `dump log`, each as `log: LINE`", c,
       [](ScriptRunner& r, const Words&) {
         for (const std::string& line : r.engine_.GetLog().TakeNew())
           r.out_ << "log: " << line << "\n";
       }},
      {"dump sounds", 2, 2, "dump sounds",
       "prints the sounds started since the last `dump sounds`, each as `sound FILE`", c,
       [](ScriptRunner& r, const Words&) {
         const auto& played = r.engine_.PlayedSounds();
         // soundsShown_ lasts between dumps: after 3 sounds were printed and 5 have started, the
         // next dump prints the last two. The engine's list itself is left whole, because `expect
         // sound` counts over the entire run.
         for (; r.soundsShown_ < played.size(); ++r.soundsShown_)
           r.out_ << "sound " << played[r.soundsShown_] << "\n";
       }},
      {"dump layout", 2, 2, "dump layout",
       "prints the wire boxes the behaviours draw as layout aids, each as `box at [x, y, z] "
       "size [w, h, d] colour [r, g, b, a]`",
       c,
       [](ScriptRunner& r, const Words&) {
         for (const auto& box : r.runner_.LayoutAidBoxes())
           r.out_ << "box at " << FormatValue(engine::Codec<engine::Vec3>::Dump(box.center))
                  << " size " << FormatValue(engine::Codec<engine::Vec3>::Dump(box.size))
                  << " colour " << FormatValue(engine::Codec<engine::Color>::Dump(box.color))
                  << "\n";
       }},
      {"dump tree", 2, 2, "dump tree",
       "prints the scene's objects as an indented tree; a run of siblings that read the same is "
       "written once as `Name xN`",
       c, [](ScriptRunner& r, const Words&) { r.out_ << DumpTree(r.engine_); }},
  };
}

// Reads the target that starts at word `at` and must take up the rest of the line. The result
// comes back in one of two ways: as a world point with *isScreen false, or, for `screen X Y`, in
// *screen with *isScreen true, in which case the returned point means nothing. Callers have to
// test the flag first.
engine::Vec3 ScriptRunner::TargetPoint(const Words& w, size_t at, bool* isScreen,
                                       engine::Vec2* screen) {
  *isScreen = false;
  if (at >= w.size())
    throw ScriptFailure("a target is missing: @Name, PATH, cell X Y, at X Y or screen X Y");
  const std::string& kind = w[at].text;
  if (kind == "cell" || kind == "at" || kind == "screen") {
    // Exactly two words must follow the keyword; both a missing coordinate and a stray extra word
    // end up here.
    if (w.size() != at + 3) throw ScriptFailure("usage: " + kind + " X Y");
    // Cells are counted on the board chosen with `board`, so the same X and Y can mean another
    // point after that command.
    if (kind == "cell") return CellPoint(Board(), ReadInt(w[at + 1]), ReadInt(w[at + 2]));
    const float x = ReadFloat(w[at + 1]), y = ReadFloat(w[at + 2]);
    if (kind == "at") return {x, y, 0};
    *isScreen = true;
    *screen = {x, y};
    return {};
  }
  if (w.size() != at + 1) throw ScriptFailure("only one object can be a target");
  engine::SceneObject& o = Object(kind);
  // The middle of its touch area, where a finger would go.
  engine::Vec3 p = o.Position();
  // The offset is in the object's own units, so it is multiplied by the world scale: an offset of
  // 0.5 on an object scaled by 2 moves the point by 1.
  if (auto* area = o.GetBehaviour<engine::TouchArea>()) {
    const engine::Vec3 s = o.WorldScale();
    p = p + engine::Vec3{area->offset.x * s.x, area->offset.y * s.y, 0};
  }
  return p;
}

namespace {
// A finger's drag moves at most this many view pixels a frame: slow enough
// that every cell it crosses sees it.
constexpr float kFingerStepPixels = 8;

// The words of one target starting at `at`: "cell X Y", "at X Y", "screen X Y"
// or a single object name.
size_t TargetLength(const Words& w, size_t at) {
  // Only measures a target and does not check it. The keywords must be the same as in TargetPoint,
  // or a line with two targets would be cut in the wrong place.
  if (at >= w.size()) return 0;
  const std::string& kind = w[at].text;
  return (kind == "cell" || kind == "at" || kind == "screen") ? 3 : 1;
}
}  // namespace

// Runs one frame per event, so the game sees each position separately, and goes through RunFrames
// so that a long drag counts against the limit.
void ScriptRunner::FeedFinger(Kind kind, engine::Vec2 screen) {
  runner_.QueueFinger(kind, screen);
  RunFrames(1);
}

// Resolves every target before the finger goes down, so a bad second target fails without leaving
// a press behind.
void ScriptRunner::Finger(const Words& w) {
  constexpr const char* kUsage = "usage: finger drag TARGET TARGET | finger tap TARGET";
  // The size test comes first because w[1] is read right after it.
  if (w.size() < 3 || (w[1].text != "drag" && w[1].text != "tap")) throw ScriptFailure(kUsage);
  // Each target read on its own, as a line of its own would be.
  std::vector<engine::Vec2> points;
  for (size_t at = 2; at < w.size();) {
    // Cut to the words that are left, so the copy below stays inside the line; a target that is
    // too short is then refused by TargetPoint. The length is at least 1 here, so the loop always
    // advances.
    const size_t length = std::min(TargetLength(w, at), w.size() - at);
    // The first word only fills place 0, so the target starts at index 1. `finger drag cell 1 2
    // @Bomb` is read as "finger cell 1 2" and then "finger @Bomb".
    Words target{w[0]};
    target.insert(target.end(), w.begin() + static_cast<long>(at),
                  w.begin() + static_cast<long>(at + length));
    bool isScreen = false;
    engine::Vec2 screen;
    const engine::Vec3 world = TargetPoint(target, 1, &isScreen, &screen);
    // World targets become pixels now, before any frame runs, so the path stays fixed even if the
    // object moves during the drag.
    points.push_back(isScreen ? screen : engine_.WorldToScreen(world));
    at += length;
  }
  if (points.size() != (w[1].text == "drag" ? 2u : 1u)) throw ScriptFailure(kUsage);
  // For a tap, front and back are the same point. The distance is then 0, steps is 0, and the loop
  // is skipped: one press and one lift.
  const engine::Vec2 from = points.front(), to = points.back();
  FeedFinger(Kind::Down, from);
  const float dx = to.x - from.x, dy = to.y - from.y;
  // Rounded up so that no step exceeds the limit: 20 pixels divided by 8 is 2.5, which makes 3
  // moves of about 6.7 pixels each.
  const int steps = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / kFingerStepPixels));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    FeedFinger(Kind::Move, {from.x + dx * t, from.y + dy * t});
  }
  FeedFinger(Kind::Up, to);
}

// Shared by press, move, release and tap. It queues one event and then runs the single frame that
// handles it.
void ScriptRunner::Pointer(const Words& w, Kind kind) {
  if (kind == Kind::Up && w.size() == 1) {
    runner_.QueuePointer(Kind::Up, runner_.PointerScreen());  // where the finger is
  } else {
    bool isScreen = false;
    engine::Vec2 screen;
    const engine::Vec3 world = TargetPoint(w, 1, &isScreen, &screen);
    if (isScreen)
      runner_.QueuePointer(kind, screen);
    else
      runner_.QueuePointerAtWorld(kind, world);
  }
  runner_.Frame();
}

// Both cells are worked out before the first touch, so a coordinate that is not a number fails
// while the finger is still up.
void ScriptRunner::Swap(const Words& w) {
  Match3::GameGrid& board = Board();
  const engine::Vec3 from = CellPoint(board, ReadInt(w[1]), ReadInt(w[2]));
  const engine::Vec3 to = CellPoint(board, ReadInt(w[3]), ReadInt(w[4]));
  // As a finger would: down on the first piece, onto the second, lifted there.
  runner_.Touch(Kind::Down, from);
  // The move has its own touch between press and lift, so the finger is seen on the second cell
  // while it is still held.
  runner_.Touch(Kind::Move, to);
  runner_.Touch(Kind::Up, to);
}

void ScriptRunner::Still(const Words& w) {
  const float cap = w.size() == 2 ? ReadSeconds(w[1]) : kDefaultStillCapSeconds;
  // The smaller of the time cap and the frames left in the script applies, and neither counts as
  // less than 1. With 0.1 second frames the default 120 seconds are 1200 frames; if only 500 are
  // left, 500 is the bound.
  const int maxFrames = std::min(std::max(FramesFor(cap), 1), std::max(FramesLeft(), 1));
  const bool still = runner_.RunUntil(
      [&] {
        // Looked up at every test because the frames in between can replace the board. A scene
        // without one is no failure here, unlike with Board(); the pending level result alone then
        // decides.
        Match3::GameGrid* board = FindBoard(engine_, chosenBoard_.Get());
        if (board && BoardBusy(*board)) return false;
        return !LevelResultPending(engine_);
      },
      maxFrames);
  if (!still)
    throw ScriptFailure("the board was still busy after " + std::to_string(maxFrames) + " frames");
}

// Everything that can be wrong with the line is checked before the call is queued, so a mistake is
// reported without running a frame.
void ScriptRunner::Call(const Words& w) {
  engine::SceneObject& o = Object(w[1].text);
  const std::string& type = w[2].text;
  const std::string& opName = w[3].text;
  // Asked of the registry first, so a misspelt type gets a different message from a real type that
  // this object lacks.
  const engine::TypeInfo* info = engine::GlobalRegistry().FindType(type);
  if (!info) throw ScriptFailure("unknown behaviour type '" + type + "'");
  engine::Behaviour* b = o.GetBehaviourByTypeName(type);
  if (!b) throw ScriptFailure("object '" + w[1].text + "' has no " + type + " behaviour");
  const engine::OpInfo* op = b->Info()->FindOp(opName);
  if (!op) {
    std::string known;
    // Follows the base types as well, so the message lists inherited operations along with the
    // type's own.
    for (const engine::TypeInfo* t = b->Info(); t; t = t->base)
      for (const auto& each : t->ops) known += (known.empty() ? "" : ", ") + each.name;
    throw ScriptFailure(type + " has no operation '" + opName +
                        "' (it has: " + (known.empty() ? "none" : known) + ")");
  }
  engine::OpArg arg;
  arg.kind = op->arg;
  const bool given = w.size() == 5;
  // Fails in both directions: an argument given to an operation that takes none, or none given to
  // one that needs it.
  if (given != (op->arg != engine::OpArgKind::None))
    throw ScriptFailure("operation '" + opName + "' takes " +
                        (op->arg == engine::OpArgKind::None ? "no argument" : "one argument"));
  // The operation's declared kind decides how the word is read. For `LevelSet false` with a Bool
  // argument, arg.b becomes false; a word that does not fit fails here.
  if (op->arg == engine::OpArgKind::Bool) arg.b = ReadBool(w[4]);
  if (op->arg == engine::OpArgKind::Int) arg.i = ReadInt(w[4]);
  if (op->arg == engine::OpArgKind::Text) arg.s = w[4].text;
  // Made inside a frame, as a button's call is: a scene load it asks for
  // happens at the end of that frame.
  engine::Ref<engine::SceneObject> target = &o;
  // Captured by value because the call runs later, inside the frame. The object may be gone by
  // then, so the reference is tested and the behaviour looked up again; if either is missing,
  // nothing is called and the line still passes.
  runner_.QueueCall([target, type, op, arg] {
    if (!target) return;
    if (engine::Behaviour* each = target->GetBehaviourByTypeName(type)) op->call(*each, arg);
  });
  runner_.Frame();
}

void ScriptRunner::Load(const Words& w) {
  const int index = engine_.SceneIndex(w[1].text);
  if (index < 0)
    throw ScriptFailure("no scene '" + w[1].text + "' in the scene list (" + engine_.ContentDir() +
                        "/scenes.json)");
  std::string error;
  if (!engine_.LoadSceneNow(index, &error)) {
    // One trailing newline is dropped so that the message does not end in an empty line.
    if (!error.empty() && error.back() == '\n') error.pop_back();
    throw ScriptFailure("scene '" + w[1].text + "' does not load:\n" + error);
  }
  // The chosen board belonged to the scene just left, so the choice is cleared; a script that
  // needs a particular board has to choose again after `load`.
  chosenBoard_ = nullptr;
}

void ScriptRunner::SetKey(const Words& w) {
  const Word& value = w[2];
  // Quotes force a text, which is how a script stores digits as text: `setkey code "12"` skips the
  // number test altogether.
  if (!value.quoted) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would be mistaken for one.
    errno = 0;
    const long v = std::strtol(value.text.c_str(), &end, 10);
    // Each condition excludes a case. An empty word stops at its own end and would read as 0;
    // "12x" stops at the x; ERANGE marks a number too large for long; and 3000000000 may fit a
    // long but not an int. All of these are stored as texts below.
    if (!value.text.empty() && *end == '\0' && errno != ERANGE && v >= INT_MIN && v <= INT_MAX) {
      engine_.Store().SetInt(w[1].text, static_cast<int>(v));
      return;
    }
  }
  engine_.Store().SetString(w[1].text, value.text);
}

}  // namespace sim
