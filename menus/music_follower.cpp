#include "menus/music_follower.h"

#include "engine/components.h"
#include "engine/scene_object.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void MusicFollower::OnSceneReady() {
  if (!Object().GetBehaviour<engine::Sound>())
    LogLine("MusicFollower on '" + Object().Name() + "' has no Sound to follow the Music switch");
  OnFrame();
}

void MusicFollower::OnFrame() {
  engine::Sound* music = Object().GetBehaviour<engine::Sound>();
  if (!music) return;
  // Sound off silences everything, the music too; Music off the music alone.
  const SavedState saved(Store());
  const bool wanted = saved.SoundOn() && saved.MusicOn();
  if (wanted && !music->IsPlaying()) music->Play();
  if (!wanted && music->IsPlaying()) music->Stop();
}

}  // namespace Match3
