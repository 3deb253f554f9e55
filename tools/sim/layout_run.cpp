/*
 * Checks the layout of scenes on each screen in each language, with the work spread over threads.
 * Every pairing of scene, screen and language is a job. A job starts a fresh headless engine for
 * each state, brings the state up and turns what CheckLayout finds in the shown frame into report
 * lines. Workers draw jobs from a shared counter and write to slots of their own, which are
 * printed in job order once all threads have joined.
 */
#include "tools/sim/layout_run.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "app/headless/runner.h"
#include "engine/components.h"
#include "levels/goal_card.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "menus/panel_buttons.h"
#include "menus/pouse.h"
#include "saved_state/saved_state.h"
#include "story/dialog.h"
#include "tools/sim/layout_lint.h"
#include "tools/sim/scene_walk.h"
#include "tools/sim/shown_frame.h"

namespace sim {

namespace {

struct Screen {
  const char* name;
  engine::Vec2 size;
};
// Small, common and large phones upright, a phone on its side and a tablet.
constexpr Screen kScreens[] = {{"360x640", {360, 640}},
                               {"390x844", {390, 844}},
                               {"430x932", {430, 932}},
                               {"844x390", {844, 390}},
                               {"1024x768", {1024, 768}}};

// `system` is what the engine is told the device speaks and `saved` is the player's stored choice;
// RunJob sets both, so that they agree.
struct Language {
  const char* name;
  engine::SystemLanguage system;
  const char* saved;
};
constexpr Language kLanguages[] = {
    {"en", engine::SystemLanguage::Other, Match3::SavedState::kLangEn},
    {"ru", engine::SystemLanguage::Russian, Match3::SavedState::kLangRu},
    {"uk", engine::SystemLanguage::Ukrainian, Match3::SavedState::kLangUk},
    {"de", engine::SystemLanguage::German, Match3::SavedState::kLangGer},
    {"ko", engine::SystemLanguage::Korean, Match3::SavedState::kLangKor}};

// Frames of a tenth of a second: cards and panels come to rest within a few.
constexpr float kFrameSeconds = 0.1f;
constexpr float kSettleSeconds = 1.0f;
// The results card's stars come in half a second apart, then the score.
constexpr float kResultsSeconds = 4.0f;
// The goal card leaves after two seconds; a card after it (a key to new
// obstacles) comes up then.
constexpr float kAfterGoalSeconds = 1.5f;

// The pointers lead into the constant tables above, which outlive every job.
struct Job {
  std::string scene;
  const Screen* screen;
  const Language* language;
};

template <class T>
T* FirstShown(engine::Engine& engine) {
  T* found = nullptr;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    if (o->IsShown()) found = o->GetBehaviour<T>();
    return found != nullptr;
  });
  return found;
}

// What the player can bring up in a scene, each from the scene's start.
struct State {
  const char* name;
  // Brings the state up; false when the scene has no such thing.
  std::function<bool(headless::Runner&)> bringUp;
};

// Returns true even when no dialog is shown, because "start" needs nothing else to count as
// brought up. The extra frame lets the skipped text reach the display before it is measured.
bool ShowWholeDialogs(headless::Runner& runner) {
  bool any = false;
  VisitAll(runner.GetEngine().Roots(), [&](engine::SceneObject* o) {
    if (auto* dialog = o->GetBehaviour<Match3::Dialog>(); dialog && o->IsShown()) {
      dialog->skipText();
      any = true;
    }
    return false;
  });
  if (any) runner.Frame();
  return true;
}

Match3::Level* LevelRules(engine::Engine& engine) {
  engine::SceneObject* level = engine.FindByPath("Level");
  return level ? level->GetBehaviour<Match3::Level>() : nullptr;
}

Match3::Hud* LevelHud(engine::Engine& engine) {
  Match3::Level* rules = LevelRules(engine);
  return rules ? rules->hud.Get() : nullptr;
}

// Each state runs in an engine of its own, after RunJob has let the scene settle, so none sees
// what another brought up. A state that returns false is passed over without a report.
const State kStates[] = {
    {"start", ShowWholeDialogs},
    {"playing",
     [](headless::Runner& runner) {
       if (!LevelRules(runner.GetEngine())) return false;
       // With the settling second before it this makes 2.5 seconds, past the goal card's two.
       runner.Frames(runner.FramesFor(kAfterGoalSeconds));
       return ShowWholeDialogs(runner);
     }},
    {"played",
     [](headless::Runner& runner) {
       // A card after the goal's lies over the board while "playing" is
       // looked at: the board is looked at once that card has left too.
       const Match3::CardAfterGoal* after = nullptr;
       VisitAll(runner.GetEngine().Roots(), [&](engine::SceneObject* o) {
         after = o->GetBehaviour<Match3::CardAfterGoal>();
         return after && after->card.Get();
       });
       // A walk that ends without a match leaves `after` at whatever the last object gave: null,
       // or a behaviour with no card. Both have to be ruled out here.
       if (!after || !after->card.Get()) return false;
       // For a card with `seconds` of 2 this runs 1.5 + 2 + 1 = 4.5 seconds, on top of the second
       // RunJob has already spent.
       runner.Frames(runner.FramesFor(kAfterGoalSeconds + after->seconds + kSettleSeconds));
       return ShowWholeDialogs(runner);
     }},
    {"won",
     [](headless::Runner& runner) {
       Match3::Hud* hud = LevelHud(runner.GetEngine());
       if (!hud) return false;
       const auto* rules = runner.GetEngine().FindByPath("Level")->GetBehaviour<Match3::Level>();
       // The outcome is given straight to the hud, so no move has to be played; the three-star
       // threshold serves as the score.
       hud->SetScore(rules->score3Star);
       hud->OnGameWin(rules->score3Star);
       runner.Frames(runner.FramesFor(kResultsSeconds));
       return true;
     }},
    {"lost",
     [](headless::Runner& runner) {
       Match3::Hud* hud = LevelHud(runner.GetEngine());
       if (!hud) return false;
       hud->OnGameLose();
       runner.Frames(runner.FramesFor(kResultsSeconds));
       return true;
     }},
    {"paused",
     [](headless::Runner& runner) {
       engine::Engine& engine = runner.GetEngine();
       bool paused = false;
       VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
         if (!o->IsShown()) return false;
         // A Buttons panel without a pause table falls through to the Pouse test. The walk stops
         // at the first object that pauses, so the game is not asked to pause twice.
         if (auto* panel = o->GetBehaviour<Match3::Buttons>(); panel && panel->tableMenuPouse) {
           panel->pouseGame();
           paused = true;
         } else if (auto* world = o->GetBehaviour<Match3::Pouse>()) {
           world->OnPointerUp();
           paused = true;
         }
         return paused;
       });
       if (paused) runner.Frames(runner.FramesFor(kSettleSeconds));
       return paused;
     }},
};

// Returns the job's report as text instead of printing it, since several jobs run at once. The two
// counts are added to, so the caller must start them at zero.
std::string RunJob(const Job& job, const std::string& contentDir,
                   const std::vector<std::string>& extraDirs, int* errors, int* warnings) {
  std::ostringstream out;
  std::set<std::string> said;
  for (const State& state : kStates) {
    engine::EngineConfig config;
    config.contentDir = contentDir;
    config.extraContentDirs = extraDirs;
    config.screenSize = job.screen->size;
    config.language = job.language->system;
    config.echoLog = false;
    // Built inside the loop, so that a card or panel from the previous state cannot linger in this
    // one.
    headless::Runner runner(std::move(config), kFrameSeconds);
    engine::Engine& engine = runner.GetEngine();
    // Saved before the scene loads, so that its objects find the language in the store from their
    // start.
    Match3::SavedState(engine.Store()).SetLang(job.language->saved);
    std::string error;
    if (!engine.LoadSceneList(&error) ||
        !engine.LoadSceneNow(engine.SceneIndex(job.scene), &error)) {
      out << job.scene << ": error: does not load: " << error << "\n";
      ++*errors;
      // Ends the whole job: the remaining states would load the same scene and repeat the same
      // error.
      return out.str();
    }
    runner.Frames(runner.FramesFor(kSettleSeconds));
    if (!state.bringUp(runner)) continue;
    for (const LayoutFinding& f : CheckLayout(ShowFrame(engine))) {
      std::string line = job.scene + " " + job.screen->name + " " + job.language->name + " " +
                         state.name + ": " + f.path + ": " + (f.error ? "error" : "warning") +
                         ": " + f.what;
      // The line includes the state's name, so only repeats within one state are dropped; a fault
      // seen in both "start" and "playing" is printed and counted for each.
      if (!said.insert(line).second) continue;
      out << line << "\n";
      ++*(f.error ? errors : warnings);
    }
  }
  return out.str();
}

}  // namespace

int LintLayoutOfContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                        const std::string& onlyScene, std::ostream& out) {
  std::vector<std::string> scenes;
  {
    // This engine only reads the scene names. The block destroys it before the workers build
    // theirs.
    engine::EngineConfig config;
    config.contentDir = contentDir;
    config.extraContentDirs = extraDirs;
    config.echoLog = false;
    engine::Engine engine(std::move(config));
    std::string error;
    if (!engine.LoadSceneList(&error)) {
      out << "layout: error: " << error << "\n";
      return 1;
    }
    for (const engine::SceneEntry& entry : engine.SceneList())
      if (onlyScene.empty() || entry.name == onlyScene) scenes.push_back(entry.name);
    if (scenes.empty()) {
      out << "layout: error: no scene '" << onlyScene << "' in " << contentDir << "/scenes.json\n";
      return 1;
    }
  }
  std::vector<Job> jobs;
  // Scenes vary slowest, which keeps a scene's reports together. One scene makes 5 screens x 5
  // languages = 25 jobs.
  for (const std::string& scene : scenes)
    for (const Screen& screen : kScreens)
      for (const Language& language : kLanguages) jobs.push_back({scene, &screen, &language});

  // Sized in full beforehand: the threads write to separate elements, and a vector that grew
  // meanwhile would move them.
  std::vector<std::string> reports(jobs.size());
  std::vector<int> errors(jobs.size()), warnings(jobs.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the number is not known, hence the lower bound of one
  // worker.
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&] {
      // The atomic increment gives each index to one worker. Every worker stops at its first index
      // past the end, so 25 jobs with 8 workers leave the counter at 33.
      for (size_t i = next++; i < jobs.size(); i = next++)
        reports[i] = RunJob(jobs[i], contentDir, extraDirs, &errors[i], &warnings[i]);
    });
  // The reports and counts may be read only after this; joining makes the workers' writes visible
  // here.
  for (std::thread& t : threads) t.join();

  int errorCount = 0, warningCount = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    out << reports[i];
    errorCount += errors[i];
    warningCount += warnings[i];
  }
  out << "layout: " << errorCount << " errors, " << warningCount << " warnings in " << scenes.size()
      << " scenes on " << std::size(kScreens) << " screens in " << std::size(kLanguages)
      << " languages\n";
  return errorCount;
}

}  // namespace sim
