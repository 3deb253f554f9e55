/*
 * Builds an engine in two steps that must run in order. The first reads the scene list and refuses
 * an unknown scene name or an empty list, so the second can pick its index without checking again.
 */
#include "app/common/game_session.h"

#include "platform/services/stores.h"

namespace app {

std::unique_ptr<engine::Engine> MakeSessionEngine(const SessionSetup& setup, std::string* error) {
  auto engine = std::make_unique<engine::Engine>(engine::EngineConfig(setup.settings));
  if (setup.savedOnDisk) engine->SetStore(services::OpenPlayerStore(engine->GetLog()));
  engine->SetPlayRecords(setup.playRecords);
  if (!engine->LoadSceneList(error)) return nullptr;
  if (!setup.scene.empty() && engine->SceneIndex(setup.scene) < 0) {
    *error =
        "no scene named '" + setup.scene + "' in " + setup.settings.contentDir + "/scenes.json";
    return nullptr;
  }
  if (engine->SceneCount() == 0) {
    *error = "the scene list in " + setup.settings.contentDir + " is empty";
    return nullptr;
  }
  return engine;
}

bool LoadFirstScene(engine::Engine& engine, const SessionSetup& setup, std::string* error) {
  // Index 0 exists because MakeSessionEngine refuses an empty list, and a named scene was found
  // there too.
  const int index = setup.scene.empty() ? 0 : engine.SceneIndex(setup.scene);
  std::string problems;
  if (!engine.LoadSceneNow(index, &problems)) {
    *error = "cannot load the scene " + engine.SceneList()[static_cast<size_t>(index)].name +
             ":\n" + problems;
    return false;
  }
  return true;
}

std::unique_ptr<engine::Engine> StartSession(const SessionSetup& setup, std::string* error) {
  auto engine = MakeSessionEngine(setup, error);
  // The null test comes first, so a failed first half is never dereferenced and its reason stays
  // in error.
  if (!engine || !LoadFirstScene(*engine, setup, error)) return nullptr;
  return engine;
}

}  // namespace app
