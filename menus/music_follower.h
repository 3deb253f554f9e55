#pragma once

#include "engine/behaviour.h"

namespace Match3 {

// Beside the music's Sound: the music plays exactly while both the Sound and
// the Music switch are on, in every scene that has music, and starts or stops
// in the frame a switch changes.
class MusicFollower : public engine::Behaviour {
public:
  void OnSceneReady() override;
  void OnFrame() override;
};

}  // namespace Match3
