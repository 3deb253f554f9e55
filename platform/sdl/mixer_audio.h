#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sound_command.h"
#include "platform/sdl/content_files.h"
#include "platform/sdl/media_limits.h"

namespace sdl {

// Sound through SDL_mixer: each sound (WAV or OGG) decoded once, played on a
// free channel; a long one (the music, see media_limits.h) is streamed from
// its file instead, one at a time, a new one taking the place of the last.
// Voice ids are never reused, so stopping a voice that has ended cannot stop
// whatever plays on its channel now.
//
// A sound whose file is still to come (`later_files`: the page's music) is
// read once it is in; a looping one asked for meanwhile (the music) waits
// and starts when the file arrives unless it was stopped first. A short one
// is not played late.
class MixerAudio {
public:
  // Null when there is no sound device; the game then runs silent and the
  // log says so in one line.
  static std::unique_ptr<MixerAudio> Open(ContentFolders folders, engine::Log& log);
  ~MixerAudio();

  // The sounds of a frame output, in order, under the output's voice ids.
  void Perform(const std::vector<engine::SoundCommand>& sounds);

private:
  void Stop(int voice);
  void SetPaused(bool paused);
  MixerAudio(ContentFolders folders, engine::Log& log);
  // Null pointers: the file could not be read, or is still to come.
  LoadedSound SoundOf(const engine::SoundAsset& sound);
  void Begin(const engine::SoundAsset& sound, bool loop, float volume, int voice);
  // Starts the waiting voices whose file has come.
  void TakeArrivals();

  struct Waiting {
    engine::SoundAsset sound;  // a copy: the file's name outlives the scene's assets
    std::string file;
    float volume = 1;
    int voice = 0;
  };

  ContentFolders folders_;
  engine::Log& log_;
  std::map<std::string, LoadedSound> sounds_;  // null: the file could not be read
  std::vector<int> voiceOnChannel_;
  int musicVoice_ = 0;  // the voice of the streamed sound playing, or 0
  std::vector<Waiting> waiting_;
  std::set<const void*> cameLater_;  // read from a file named as coming later
  std::uint64_t arrivalsTaken_ = 0;
  bool paused_ = false;
};

}  // namespace sdl
