/*
 * Gives the engine tests their recording behaviour, its registered types and ready-made engines.
 * Probes append "Object.Event" lines to one process-wide list, which the tests read back to check
 * which calls came and in what order. MakeEngine empties that list, so a test should create its
 * engine before it causes the events it wants to see. MakeEngineWith leaves the list alone and
 * loads no scene list.
 */
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include "engine/registry.h"
#include "tests/support/test_main.h"

namespace engine_test {

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

std::vector<std::string> EventsStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. An empty prefix matches every event.
  for (auto& e : Events())
    if (e.rfind(prefix, 0) == 0) found.push_back(e);
  return found;
}

void Probe::Note(const std::string& what) const {
  Events().push_back(Object().Name() + "." + what);
}

void Probe::OnCreate() { Note("OnCreate"); }
void Probe::OnShow() { Note("OnShow"); }
void Probe::OnSceneReady() { Note("OnSceneReady"); }
// Both requests are one-shot: the scene name is emptied and the spawn flag dropped once used. Left
// set, they would ask again on every frame.
void Probe::OnFrame() {
  ++frames;
  if (logFrames) Note("OnFrame");
  if (!loadOnFrame.empty()) {
    Note("asks for " + loadOnFrame);
    GetEngine().LoadScene(loadOnFrame);
    loadOnFrame.clear();
  }
  if (spawnOnFrame) {
    spawnOnFrame = false;
    MakeFromTemplate(spawnTemplate, {0, 0, 0}, 0);
    Note("spawned");
  }
}
void Probe::OnHide() { Note("OnHide"); }
void Probe::OnPointerDown() { Note("Down"); }
void Probe::OnPointerEnter() { Note("Enter"); }
void Probe::OnPointerUp() { Note("Up"); }
void Probe::Hit(int amount) {
  hits += amount;
  Note("Hit " + std::to_string(amount));
}

// Steps(2) notes "step 0" and "step 1" in separate frames and "steps done" when resumed after the
// second wait. With a count of 0 it notes "steps done" without waiting.
engine::Routine Probe::Steps(int count) {
  for (int i = 0; i < count; ++i) {
    Note("step " + std::to_string(i));
    co_await engine::NextFrame();
  }
  Note("steps done");
}

engine::Routine Probe::Wait(float seconds) {
  Note("wait begins");
  co_await engine::Seconds(seconds);
  Note("wait over");
}

// The stop goes by the name "self", so a test has to start the routine under that name. The body
// still runs on to its next co_await, hence the note in the same step; "next step" would show up
// only if the stop had failed.
engine::Routine Probe::StopsItself() {
  Note("before stop");
  StopRoutine("self");
  Note("after stop, same step");
  co_await engine::NextFrame();
  Note("next step");
}

// The last note records whether the routine is resumed after its own object was hidden.
engine::Routine Probe::HidesItsObject() {
  Note("hiding");
  Object().SetActive(false);
  co_await engine::NextFrame();
  Note("still running after hiding");
}

namespace {
void RegisterTestTypes() {
  engine::Registry& r = engine::GlobalRegistry();
  engine::RegisterEngineTypes(r);
  r.Enum<Mood>("Test.Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  r.Record<Pair>("Test.Pair").Field("a", &Pair::a).Field("b", &Pair::b).Field("who", &Pair::who);
  r.Type<Probe>("Test.Probe")
      .Field("number", &Probe::number)
      .Field("speed", &Probe::speed)
      .Field("flag", &Probe::flag)
      .Field("label", &Probe::label)
      .Field("point", &Probe::point)
      .Field("tint", &Probe::tint)
      .Field("mood", &Probe::mood)
      .Field("numbers", &Probe::numbers)
      .Field("pair", &Probe::pair)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("spawnTemplate", &Probe::spawnTemplate)
      .Field("image", &Probe::image)
      .Field("loadOnFrame", &Probe::loadOnFrame)
      .Field("logFrames", &Probe::logFrames)
      .Field("spawnOnFrame", &Probe::spawnOnFrame)
      .Op("Hit", &Probe::Hit);
  // Naming Probe as the base lets these two types share the fields and the op registered above.
  // The orders -10 and 10 place them on either side of a plain Probe.
  r.Type<EarlyProbe, Probe>("Test.EarlyProbe").Order(-10);
  r.Type<LateProbe, Probe>("Test.LateProbe").Order(10);
}
const testsupport::SuiteSetUp kEngineTestTypes(RegisterTestTypes);
}  // namespace

std::string TestContentDir() { return TEST_CONTENT_DIR; }

// With no folder given, the tests' own content is the main one; otherwise the given folder is, and
// the tests' content becomes an extra one. A scene list that fails to load is reported as a test
// failure only if expectSceneList is set, and the engine is returned either way.
std::unique_ptr<engine::Engine> MakeEngine(const std::string& contentDir, bool expectSceneList) {
  Events().clear();
  engine::EngineConfig config;
  config.contentDir = contentDir.empty() ? TestContentDir() : contentDir;
  if (!contentDir.empty()) config.extraContentDirs = {TestContentDir()};
  config.echoLog = false;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  const bool listed = e->LoadSceneList(&error);
  if (expectSceneList) {
    EXPECT_TRUE(listed) << error;
  }
  return e;
}

std::unique_ptr<engine::Engine> MakeEngineWith(const engine::Registry& types) {
  engine::EngineConfig config;
  config.contentDir = TestContentDir();
  config.echoLog = false;
  // Only the address goes into the config, so the caller must keep the registry alive as long as
  // the engine.
  config.types = &types;
  return std::make_unique<engine::Engine>(std::move(config));
}

engine::SceneObject* AnyNamed(engine::Engine& e, const std::string& name) {
  // Roots and children are pushed in reverse, so the stack pops them in scene order, parents
  // before children. With roots A (child A1) and B, the visits go A, A1, B. Hidden objects are
  // visited too, as nothing here looks at the active flag.
  std::vector<engine::SceneObject*> stack(e.Roots().rbegin(), e.Roots().rend());
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    if (o->Name() == name) return o;
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace engine_test
