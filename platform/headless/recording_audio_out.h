#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace headless {

// Plays nothing: writes down every sound the game starts and stops, so tests
// and the simulator can tell what would have been heard.
class RecordingAudioOut : public engine::AudioOut {
public:
  struct Voice {
    std::string file;
    bool loop = false;
    float volume = 1;
    bool stopped = false;
  };

  int Play(const engine::SoundAsset& sound, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetPaused(bool paused) override { paused_ = paused; }

  bool Paused() const { return paused_; }

private:
  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace headless
