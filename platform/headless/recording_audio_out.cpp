/*
 * Play appends a record and hands back its index as the voice number, which Stop uses to mark that
 * record stopped.
 */
#include "platform/headless/recording_audio_out.h"

namespace headless {

int RecordingAudioOut::Play(const engine::SoundAsset& sound, bool loop, float volume) {
  voices_.push_back({sound.path, loop, volume, false});
  return static_cast<int>(voices_.size()) - 1;
}

void RecordingAudioOut::Stop(int voice) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size()))
    voices_[static_cast<size_t>(voice)].stopped = true;
}

}  // namespace headless
