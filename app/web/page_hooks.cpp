// What the page's test hook can ask the running game: plain JSON texts, so
// a browser test sees the game as a player's tap would change it without
// reading pixels.
#include "app/web/page_hooks.h"

#include <emscripten.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/web/web_game.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "platform/sdl/later_files.h"

namespace app {

namespace {

WebGame* hooked = nullptr;

// The answer of the latest call; valid until the next one.
const char* Answer(const nlohmann::json& value) {
  static std::string text;
  text = value.dump();
  return text.c_str();
}

// A point of the game's view in CSS pixels from the canvas's top-left corner,
// where a touch must land to reach it.
nlohmann::json PagePoint(engine::Vec2 view) {
  const sdl::ViewLayout& layout = hooked->Layout();
  const engine::Vec2 output = layout.ViewToOutput(view);
  return {{"x", output.x / layout.outputPerWindow}, {"y", output.y / layout.outputPerWindow}};
}

nlohmann::json StoredValues(engine::KeyValueStore& store) {
  nlohmann::json values = nlohmann::json::object();
  for (const std::string& key : store.Keys()) {
    const std::string text = store.GetString(key);
    const int number = store.GetInt(key, INT_MIN);
    if (text.empty() && number != INT_MIN)
      values[key] = number;
    else
      values[key] = text;
  }
  return values;
}

}  // namespace

void HookGame(WebGame* game) { hooked = game; }

}  // namespace app

extern "C" {

// {"scene", "frame", "log": [lines], "sounds": [sounds started], "store": {key: value}}
EMSCRIPTEN_KEEPALIVE const char* prickle_state() {
  if (!app::hooked) return "null";
  engine::Engine& e = app::hooked->Engine();
  return app::Answer({{"scene", e.ActiveSceneName()},
                      {"frame", e.FrameCount()},
                      {"log", e.GetLog().Lines()},
                      {"sounds", e.PlayedSounds()},
                      {"store", app::StoredValues(e.Store())}});
}

// Where the object at `path` ("Level01", "Camera/Sound") shows, or null when
// there is no such active object.
EMSCRIPTEN_KEEPALIVE const char* prickle_where(const char* path) {
  if (!app::hooked) return "null";
  engine::Engine& e = app::hooked->Engine();
  engine::SceneObject* object = e.FindByPath(path);
  if (!object || !object->IsShown()) return "null";
  return app::Answer(app::PagePoint(e.WorldToScreen(object->Position())));
}

// A drag from a piece of the board onto a neighbour that makes a line where
// one exists: {"from": point, "to": point}, or null without a board.
EMSCRIPTEN_KEEPALIVE const char* prickle_drag() {
  if (!app::hooked) return "null";
  engine::Engine& e = app::hooked->Engine();
  // Its own random source: the game's must not notice the test.
  static engine::Random choices(7);
  engine::Vec2 from, to;
  if (!app::hooked->Gestures().SuggestDrag(e, choices, &from, &to)) return "null";
  return app::Answer({{"from", app::PagePoint(from)}, {"to", app::PagePoint(to)}});
}

// The page's frame costs since the previous call: {"frames", "stepMs",
// "drawMs", "worstMs"}, the times summed over the frames.
EMSCRIPTEN_KEEPALIVE const char* prickle_frame_cost() {
  if (!app::hooked) return "null";
  const sdl::FrameCost cost = app::hooked->TakeFrameCost();
  return app::Answer({{"frames", cost.frames},
                      {"stepMs", cost.stepMs},
                      {"drawMs", cost.drawMs},
                      {"worstMs", cost.worstMs}});
}

// The files of the later package: [{"file", "arrived", "standIns" (texts
// drawn in the other face and tunes waiting, now), "served" (stand-ins the
// file replaced once in), "uses" (texts drawn in the font, tunes started)}].
EMSCRIPTEN_KEEPALIVE const char* prickle_later_files() {
  nlohmann::json files = nlohmann::json::array();
  for (const sdl::later_files::FileState& f : sdl::later_files::States())
    files.push_back({{"file", f.file},
                     {"arrived", f.arrived},
                     {"standIns", f.standIns},
                     {"served", f.served},
                     {"uses", f.uses}});
  return app::Answer(files);
}

}  // extern "C"
