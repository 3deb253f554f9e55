#pragma once

// Calls only tests and the bench make; not part of the game's face.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Engine;
class SceneObject;

// Calls only tests and the bench make: a look at the engine's inner state,
// and bare objects made by code instead of from a scene file (the
// simulator's counting listener on a test scene without a "Feedback").
namespace testing {

// Timed routines not finished yet, of every object.
std::size_t RoutineCount(const Engine& engine);
// A scene load asked for and not yet done (it waits for the end of the step).
bool SceneLoadPending(const Engine& engine);
// An empty object, active, at the end of the scene order.
SceneObject* CreateObject(Engine& engine, const std::string& name, SceneObject* parent = nullptr);
// Whether the game holds all sound (Engine::SetAudioPaused).
bool AudioPaused(const Engine& engine);
// The live object of that SceneObject::Sequence (what a frame output's item
// names), hidden ones included; null when it is gone. A walk of the scene,
// for a test that asks what an item of the frame output shows.
SceneObject* FindBySequence(const Engine& engine, std::uint64_t sequence);

}  // namespace testing
}  // namespace engine
