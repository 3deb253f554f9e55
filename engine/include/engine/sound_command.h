#pragma once

// How sound leaves the engine: the starts and stops in the frame output.

#include "engine/resources.h"

namespace engine {

// A sound to start or stop, or all sound held or let go: how sound leaves the
// engine, in the frame output. Voice ids are the engine's own, never reused,
// so a back end maps them to its channels.
struct SoundCommand {
  enum class Kind { Play, Stop, Pause, Resume };
  Kind kind = Kind::Play;
  int voice = 0;
  const SoundAsset* sound = nullptr;  // Play only; the content's, alive with the engine
  bool loop = false;
  float volume = 1;
};

}  // namespace engine
