#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_output.h"
#include "platform/sdl/content_files.h"

struct Mix_Chunk;

namespace sdl {

// Sound through SDL_mixer: each sound (WAV or OGG) decoded once, played on a
// free channel. Voice ids are never reused, so stopping a voice that has
// ended cannot stop whatever plays on its channel now.
class MixerAudio : public engine::AudioOut {
public:
  // Null when there is no sound device; the game then runs silent and the
  // log says so in one line.
  static std::unique_ptr<MixerAudio> Open(ContentFolders folders, engine::Log& log);
  ~MixerAudio() override;

  // The sounds of a frame output, in order, under the output's voice ids.
  void Perform(const std::vector<engine::SoundCommand>& sounds);

  int Play(const engine::SoundAsset& sound, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetPaused(bool paused) override;

private:
  MixerAudio(ContentFolders folders, engine::Log& log);
  Mix_Chunk* ChunkOf(const engine::SoundAsset& sound);
  void Begin(const engine::SoundAsset& sound, bool loop, float volume, int voice);

  ContentFolders folders_;
  engine::Log& log_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be read
  std::vector<int> voiceOnChannel_;
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace sdl
