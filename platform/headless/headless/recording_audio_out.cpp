/*
 * Records playback instead of making sound. Play adds to the end and Stop only marks an entry, so
 * a voice's index serves as its handle.
 */
#include "headless/recording_audio_out.h"

namespace headless {

int RecordingAudioOut::Play(const engine::AudioAsset& clip, bool loop, float volume) {
  voices_.push_back({clip.path, loop, volume, false});
  return static_cast<int>(voices_.size()) - 1;
}

void RecordingAudioOut::Stop(int voice) {
  // A handle out of range, such as -1, is ignored.
  if (voice >= 0 && voice < static_cast<int>(voices_.size()))
    voices_[static_cast<size_t>(voice)].stopped = true;
}

std::vector<std::string> RecordingAudioOut::LoopsPlaying() const {
  std::vector<std::string> clips;
  for (const Voice& v : voices_)
    if (v.loop && !v.stopped) clips.push_back(v.clip);
  return clips;
}

}  // namespace headless
