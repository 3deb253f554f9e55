#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/play_records.h"
#include "engine/settings.h"

namespace app {

// What a program starts the game with: the engine's settings, where the
// player's progress is kept and the scene shown first.
struct SessionSetup {
  engine::Settings settings;
  bool savedOnDisk = false;  // the player's store; otherwise kept in memory
  std::string scene;         // "" = the first of the scene list
  // Where the plays a person finishes go (the app's folder of replays); null: not kept.
  engine::PlayRecords* playRecords = nullptr;
};

// An engine with the scene list read and the scene loaded; null with the
// reason (every loader problem) when that fails.
std::unique_ptr<engine::Engine> StartSession(const SessionSetup& setup, std::string* error);

// The two halves of StartSession, for a caller that must hand the engine its
// sound output before the first scene's creation steps start its music: an
// engine with the scene list read and the scene found, then the scene loaded.
std::unique_ptr<engine::Engine> MakeSessionEngine(const SessionSetup& setup, std::string* error);
bool LoadFirstScene(engine::Engine& engine, const SessionSetup& setup, std::string* error);

}  // namespace app
