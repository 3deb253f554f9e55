/*
 * Plays a frame's sound commands through SDL_mixer, keeping loaded sounds by content path and
 * noting which voice was last put on each channel. Perform first takes in files that have arrived,
 * then carries out the commands in order. Begin gets the sound from SoundOf and sends it to the
 * single music stream or to a free channel. A looping sound whose file is still to come is parked
 * in waiting_, which TakeArrivals and Stop take entries out of. A pause also holds for sounds
 * started while it lasts.
 */
#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "engine/log.h"
#include "platform/sdl/content_files.h"
#include "platform/sdl/later_files.h"

namespace sdl {

namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudio> MixerAudio::Open(ContentFolders folders, engine::Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Write(std::string("Desktop: no sound (") + SDL_GetError() + "); the game runs silent");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.Write(std::string("Desktop: no sound (") + Mix_GetError() + "); the game runs silent");
    // No MixerAudio exists yet whose destructor could do this, so the steps already taken are
    // undone here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(folders), log));
}

MixerAudio::MixerAudio(ContentFolders folders, engine::Log& log)
    : folders_(std::move(folders)), log_(log), voiceOnChannel_(kChannels, 0) {}

MixerAudio::~MixerAudio() {
  for (const Waiting& w : waiting_) later_files::StandInEnds(w.file, false, false);
  // Playback stops before the sounds are freed, and they are freed before the mixer closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [file, sound] : sounds_) FreeSound(sound);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

LoadedSound MixerAudio::SoundOf(const engine::SoundAsset& sound) {
  if (auto it = sounds_.find(sound.path); it != sounds_.end()) return it->second;
  const std::string file = ContentFilePath(folders_, sound.path);
  // Not in yet: read once it is.
  if (later_files::StillToCome(file)) return {};
  std::string problem;
  LoadedSound loaded = LoadSound(FileSource(file), &problem);
  if (!loaded.chunk && !loaded.music)
    log_.Write("Desktop: cannot load the sound " + file + ": " + problem);
  if (later_files::Named(file)) {
    if (loaded.chunk) cameLater_.insert(loaded.chunk);
    if (loaded.music) cameLater_.insert(loaded.music);
  }
  // A failed load is stored too, with null pointers, so it is logged once and not tried again. A
  // file still to come returned earlier without an entry, so later calls look for it afresh.
  sounds_[sound.path] = loaded;
  return loaded;
}

void MixerAudio::Perform(const std::vector<engine::SoundCommand>& sounds) {
  using Kind = engine::SoundCommand::Kind;
  TakeArrivals();
  for (const engine::SoundCommand& c : sounds) {
    if (c.kind == Kind::Play && c.sound) Begin(*c.sound, c.loop, c.volume, c.voice);
    if (c.kind == Kind::Stop) Stop(c.voice);
    if (c.kind == Kind::Pause || c.kind == Kind::Resume) SetPaused(c.kind == Kind::Pause);
  }
}

void MixerAudio::Begin(const engine::SoundAsset& sound, bool loop, float volume, int voice) {
  const LoadedSound loaded = SoundOf(sound);
  Mix_Chunk* chunk = loaded.chunk;
  // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64 and anything above 1 gives 128.
  const int mixVolume = static_cast<int>(std::lround(engine::Clamp01(volume) * MIX_MAX_VOLUME));
  if (loaded.music) {
    if (Mix_PlayMusic(loaded.music, loop ? -1 : 1) != 0) return;
    if (cameLater_.count(loaded.music)) later_files::NoteUse(ContentFilePath(folders_, sound.path));
    Mix_VolumeMusic(mixVolume);
    if (paused_) Mix_PauseMusic();
    musicVoice_ = voice;
    return;
  }
  if (!chunk) {
    const std::string file = ContentFilePath(folders_, sound.path);
    if (loop && later_files::StillToCome(file)) {
      waiting_.push_back({sound, file, volume, voice});
      later_files::StandInBegins(file, false);
    }
    return;
  }
  // The last argument counts extra repeats, so 0 plays once, where Mix_PlayMusic takes 1 for that.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy
  if (cameLater_.count(chunk)) later_files::NoteUse(ContentFilePath(folders_, sound.path));
  Mix_Volume(channel, mixVolume);
  if (paused_) Mix_Pause(channel);
  // This overwrites the id of a voice that ended here earlier, so a late Stop for that one no
  // longer matches the channel.
  voiceOnChannel_[static_cast<size_t>(channel)] = voice;
}

void MixerAudio::TakeArrivals() {
  const std::uint64_t arrivals = later_files::Arrivals();
  if (arrivals == arrivalsTaken_) return;
  arrivalsTaken_ = arrivals;
  // Entries leave waiting_ before any is started, because Begin may itself add to waiting_.
  std::vector<Waiting> came;
  std::erase_if(waiting_, [&](Waiting& w) {
    if (later_files::StillToCome(w.file)) return false;
    came.push_back(std::move(w));
    return true;
  });
  for (const Waiting& w : came) {
    later_files::StandInEnds(w.file, false, true);
    Begin(w.sound, true, w.volume, w.voice);
  }
}

void MixerAudio::Stop(int voice) {
  // 0 marks a channel or music stream without a voice, so it must not be matched as an id.
  if (voice <= 0) return;
  std::erase_if(waiting_, [&](const Waiting& w) {
    if (w.voice != voice) return false;
    later_files::StandInEnds(w.file, false, false);
    return true;
  });
  if (musicVoice_ == voice) {
    musicVoice_ = 0;
    Mix_HaltMusic();
  }
  for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch) {
    if (voiceOnChannel_[ch] != voice) continue;
    voiceOnChannel_[ch] = 0;
    if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
  }
}

void MixerAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace sdl
