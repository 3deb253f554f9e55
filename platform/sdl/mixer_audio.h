#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

struct Mix_Chunk;

namespace desktop {

// Sound through SDL_mixer: each sound (WAV or OGG) decoded once, played on a
// free channel. Voice ids are never reused, so stopping a voice that has
// ended cannot stop whatever plays on its channel now.
class MixerAudio : public engine::AudioOut {
public:
  // Null when there is no sound device; the game then runs silent and the
  // engine's log says so in one line.
  static std::unique_ptr<MixerAudio> Open(const engine::Engine& engine, engine::Log& log);
  ~MixerAudio() override;

  int Play(const engine::SoundAsset& sound, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetPaused(bool paused) override;

private:
  MixerAudio(const engine::Engine& engine, engine::Log& log);
  Mix_Chunk* ChunkOf(const engine::SoundAsset& sound);

  const engine::Engine& engine_;
  engine::Log& log_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be read
  std::vector<int> voiceOnChannel_;
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace desktop
