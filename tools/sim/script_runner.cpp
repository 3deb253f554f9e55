#include "tools/sim/script_runner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "board/game_grid.h"
#include "engine/registry_codecs.h"
#include "tools/sim/game_views.h"
#include "tools/sim/scene_objects.h"

namespace sim {

using Kind = engine::PointerEvent::Kind;

namespace {

void Usage(const Words& w, size_t minWords, size_t maxWords, const char* usage) {
  if (w.size() < minWords || w.size() > maxWords)
    throw ScriptFailure(std::string("usage: ") + usage);
}

// Fast-forwarding stops after this much frame time unless told otherwise.
constexpr float kDefaultStillCapSeconds = 120;

}  // namespace

int ReadInt(const Word& w) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(w.text.c_str(), &end, 10);
  if (w.text.empty() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    throw ScriptFailure("'" + w.text + "' is not an integer");
  return static_cast<int>(v);
}

float ReadFloat(const Word& w) {
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(w.text.c_str(), &end);
  if (w.text.empty() || *end != '\0' || errno == ERANGE)
    throw ScriptFailure("'" + w.text + "' is not a number");
  return v;
}

bool ReadBool(const Word& w) {
  if (w.text == "true") return true;
  if (w.text == "false") return false;
  throw ScriptFailure("'" + w.text + "' is not true or false");
}

std::string Rest(const Words& w, size_t from) {
  std::string s;
  for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i].text;
  return s;
}

std::string KeyValueText(engine::KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) return "absent";
  const std::string text = store.GetString(key);
  if (!text.empty()) return engine::Json(text).dump();
  // An integer reads the same whatever default is offered; a text does not.
  const int low = store.GetInt(key, INT_MIN), high = store.GetInt(key, INT_MAX);
  return low == high ? std::to_string(low) : "\"\"";
}

ScriptRunner::ScriptRunner(headless::Runner& runner, std::ostream& out)
    : runner_(runner), engine_(runner.GetEngine()), out_(out) {}

bool ScriptRunner::Run(const std::vector<ScriptLine>& lines, const std::string& scriptName,
                       std::string* error) {
  for (const ScriptLine& line : lines) {
    try {
      Execute(line.words);
    } catch (const ScriptFailure& f) {
      *error = scriptName + ":" + std::to_string(line.number) + ": " + f.what();
      return false;
    }
  }
  return true;
}

engine::SceneObject& ScriptRunner::Object(const std::string& objectName) {
  engine::SceneObject* o = FindObject(engine_, objectName);
  if (!o)
    throw ScriptFailure(
        "no object '" + objectName + "' in scene " + engine_.ActiveSceneName() +
        (objectName[0] == '@' ? "" : " (write @Name to look an object up by name)"));
  return *o;
}

Match3::GameGrid& ScriptRunner::Board() {
  Match3::GameGrid* board = FindBoard(engine_, chosenBoard_.Get());
  if (!board) throw ScriptFailure("scene " + engine_.ActiveSceneName() + " has no board");
  return *board;
}

void ScriptRunner::Execute(const Words& w) {
  const std::string& c = w[0].text;
  if (c == "frames") {
    Usage(w, 2, 2, "frames N");
    const int n = ReadInt(w[1]);
    if (n < 0) throw ScriptFailure("a number of frames is not negative");
    runner_.Frames(n);
  } else if (c == "seconds") {
    Usage(w, 2, 2, "seconds S");
    const float s = ReadFloat(w[1]);
    if (s < 0) throw ScriptFailure("a number of seconds is not negative");
    runner_.Frames(std::max(runner_.FramesFor(s), s > 0 ? 1 : 0));
  } else if (c == "press") {
    Pointer(w, Kind::Down);
  } else if (c == "move") {
    Pointer(w, Kind::Move);
  } else if (c == "release") {
    Pointer(w, Kind::Up);
  } else if (c == "tap") {
    Pointer(w, Kind::Down);
    Words release{{"release", false}};
    Pointer(release, Kind::Up);
  } else if (c == "finger") {
    Finger(w);
  } else if (c == "swap") {
    Swap(w);
  } else if (c == "still") {
    Still(w);
  } else if (c == "call") {
    Call(w);
  } else if (c == "timescale") {
    Usage(w, 2, 2, "timescale V");
    engine_.SetTimeScale(ReadFloat(w[1]));
  } else if (c == "load") {
    Load(w);
  } else if (c == "board") {
    Usage(w, 2, 2, "board OBJECT");
    engine::SceneObject& o = Object(w[1].text);
    if (!o.GetBehaviour<Match3::GameGrid>())
      throw ScriptFailure("object '" + w[1].text + "' has no board");
    chosenBoard_ = &o;
  } else if (c == "scene") {
    Usage(w, 1, 1, "scene");
    out_ << "scene " << engine_.ActiveSceneName() << " (position " << engine_.ActiveSceneIndex()
         << ")\n";
  } else if (c == "print") {
    out_ << Rest(w, 1) << "\n";
  } else if (c == "setkey") {
    SetKey(w);
  } else if (c == "delkey") {
    Usage(w, 2, 2, "delkey NAME");
    engine_.Store().DeleteKey(w[1].text);
  } else if (c == "clearkeys") {
    Usage(w, 1, 1, "clearkeys");
    engine_.Store().DeleteAll();
  } else if (c == "dump") {
    Dump(w);
  } else if (c == "expect") {
    Expect(w);
  } else {
    throw ScriptFailure("unknown command '" + c + "' (see docs/sim-script.md)");
  }
}

engine::Vec3 ScriptRunner::TargetPoint(const Words& w, size_t at, bool* isScreen,
                                       engine::Vec2* screen) {
  *isScreen = false;
  if (at >= w.size())
    throw ScriptFailure("a target is missing: @Name, PATH, cell X Y, at X Y or screen X Y");
  const std::string& kind = w[at].text;
  if (kind == "cell" || kind == "at" || kind == "screen") {
    if (w.size() != at + 3) throw ScriptFailure("usage: " + kind + " X Y");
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
  if (at >= w.size()) return 0;
  const std::string& kind = w[at].text;
  return (kind == "cell" || kind == "at" || kind == "screen") ? 3 : 1;
}
}  // namespace

void ScriptRunner::FeedFinger(Kind kind, engine::Vec2 screen) {
  std::vector<engine::PointerEvent> events;
  gestures_.Feed(engine_, {kind, screen}, 0, &events);
  for (const engine::PointerEvent& e : events) runner_.QueuePointer(e.kind, e.screen);
  runner_.Frame();
}

void ScriptRunner::Finger(const Words& w) {
  constexpr const char* kUsage = "usage: finger drag TARGET TARGET | finger tap TARGET";
  if (w.size() < 3 || (w[1].text != "drag" && w[1].text != "tap")) throw ScriptFailure(kUsage);
  // Each target read on its own, as a line of its own would be.
  std::vector<engine::Vec2> points;
  for (size_t at = 2; at < w.size();) {
    const size_t length = std::min(TargetLength(w, at), w.size() - at);
    Words target{w[0]};
    target.insert(target.end(), w.begin() + static_cast<long>(at),
                  w.begin() + static_cast<long>(at + length));
    bool isScreen = false;
    engine::Vec2 screen;
    const engine::Vec3 world = TargetPoint(target, 1, &isScreen, &screen);
    points.push_back(isScreen ? screen : engine_.WorldToScreen(world));
    at += length;
  }
  if (points.size() != (w[1].text == "drag" ? 2u : 1u)) throw ScriptFailure(kUsage);
  const engine::Vec2 from = points.front(), to = points.back();
  FeedFinger(Kind::Down, from);
  const float dx = to.x - from.x, dy = to.y - from.y;
  const int steps = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / kFingerStepPixels));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    FeedFinger(Kind::Move, {from.x + dx * t, from.y + dy * t});
  }
  FeedFinger(Kind::Up, to);
}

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

void ScriptRunner::Swap(const Words& w) {
  Usage(w, 5, 5, "swap X1 Y1 X2 Y2");
  Match3::GameGrid& board = Board();
  const engine::Vec3 from = CellPoint(board, ReadInt(w[1]), ReadInt(w[2]));
  const engine::Vec3 to = CellPoint(board, ReadInt(w[3]), ReadInt(w[4]));
  // As a finger would: down on the first piece, onto the second, lifted there.
  runner_.Touch(Kind::Down, from);
  runner_.Touch(Kind::Move, to);
  runner_.Touch(Kind::Up, to);
}

void ScriptRunner::Still(const Words& w) {
  Usage(w, 1, 2, "still [MAX_SECONDS]");
  const float cap = w.size() == 2 ? ReadFloat(w[1]) : kDefaultStillCapSeconds;
  const int maxFrames = std::max(runner_.FramesFor(cap), 1);
  const bool still = runner_.RunUntil(
      [&] {
        Match3::GameGrid* board = FindBoard(engine_, chosenBoard_.Get());
        if (board && BoardBusy(*board)) return false;
        return !LevelResultPending(engine_);
      },
      maxFrames);
  if (!still)
    throw ScriptFailure("the board was still busy after " + std::to_string(maxFrames) + " frames");
}

void ScriptRunner::Call(const Words& w) {
  Usage(w, 4, 5, "call OBJECT TYPE OP [ARG]");
  engine::SceneObject& o = Object(w[1].text);
  const std::string& type = w[2].text;
  const std::string& opName = w[3].text;
  const engine::TypeInfo* info = engine::GlobalRegistry().FindType(type);
  if (!info) throw ScriptFailure("unknown behaviour type '" + type + "'");
  engine::Behaviour* b = o.GetBehaviourByTypeName(type);
  if (!b) throw ScriptFailure("object '" + w[1].text + "' has no " + type + " behaviour");
  const engine::OpInfo* op = b->Info()->FindOp(opName);
  if (!op) {
    std::string known;
    for (const engine::TypeInfo* t = b->Info(); t; t = t->base)
      for (const auto& each : t->ops) known += (known.empty() ? "" : ", ") + each.name;
    throw ScriptFailure(type + " has no operation '" + opName +
                        "' (it has: " + (known.empty() ? "none" : known) + ")");
  }
  engine::OpArg arg;
  arg.kind = op->arg;
  const bool given = w.size() == 5;
  if (given != (op->arg != engine::OpArgKind::None))
    throw ScriptFailure("operation '" + opName + "' takes " +
                        (op->arg == engine::OpArgKind::None ? "no argument" : "one argument"));
  if (op->arg == engine::OpArgKind::Bool) arg.b = ReadBool(w[4]);
  if (op->arg == engine::OpArgKind::Int) arg.i = ReadInt(w[4]);
  if (op->arg == engine::OpArgKind::Text) arg.s = w[4].text;
  // Made inside a frame, as a button's call is: a scene load it asks for
  // happens at the end of that frame.
  engine::Ref<engine::SceneObject> target = &o;
  runner_.QueueCall([target, type, op, arg] {
    if (!target) return;
    if (engine::Behaviour* each = target->GetBehaviourByTypeName(type)) op->call(*each, arg);
  });
  runner_.Frame();
}

void ScriptRunner::Load(const Words& w) {
  Usage(w, 2, 2, "load SCENE");
  const int index = engine_.SceneIndex(w[1].text);
  if (index < 0) throw ScriptFailure("no scene '" + w[1].text + "' in the scene list");
  std::string error;
  if (!engine_.LoadSceneNow(index, &error)) {
    if (!error.empty() && error.back() == '\n') error.pop_back();
    throw ScriptFailure("scene '" + w[1].text + "' does not load:\n" + error);
  }
  chosenBoard_ = nullptr;
}

void ScriptRunner::SetKey(const Words& w) {
  Usage(w, 3, 3, "setkey NAME VALUE");
  const Word& value = w[2];
  if (!value.quoted) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(value.text.c_str(), &end, 10);
    if (!value.text.empty() && *end == '\0' && errno != ERANGE && v >= INT_MIN && v <= INT_MAX) {
      engine_.Store().SetInt(w[1].text, static_cast<int>(v));
      return;
    }
  }
  engine_.Store().SetString(w[1].text, value.text);
}

void ScriptRunner::Dump(const Words& w) {
  Usage(w, 2, 2, "dump OBJECT|board|level|keys|log|sounds|tree|layout");
  const std::string& what = w[1].text;
  if (what == "board") {
    out_ << BoardText(Board());
  } else if (what == "level") {
    out_ << LevelText(engine_);
  } else if (what == "keys") {
    for (const std::string& key : engine_.Store().Keys())
      out_ << "key " << key << " = " << KeyValueText(engine_.Store(), key) << "\n";
  } else if (what == "log") {
    for (const std::string& line : engine_.GetLog().TakeNew()) out_ << "log: " << line << "\n";
  } else if (what == "sounds") {
    const auto& played = engine_.PlayedSounds();
    for (; soundsShown_ < played.size(); ++soundsShown_)
      out_ << "sound " << played[soundsShown_] << "\n";
  } else if (what == "tree") {
    out_ << DumpTree(engine_);
  } else if (what == "layout") {
    for (const auto& box : runner_.LayoutAidBoxes())
      out_ << "box at " << FormatValue(engine::Codec<engine::Vec3>::Dump(box.center)) << " size "
           << FormatValue(engine::Codec<engine::Vec3>::Dump(box.size)) << " colour "
           << FormatValue(engine::Codec<engine::Color>::Dump(box.color)) << "\n";
  } else {
    out_ << DumpObject(Object(what));
  }
}

}  // namespace sim
