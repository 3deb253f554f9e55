/*
 * Hands lists of sound commands to MixerAudio, then asks SDL_mixer itself what is sounding and the
 * log what went wrong. A voice number ties a Stop to the Play it is meant for. The mixer and the
 * table of files still to come are shared by the whole process, so the test of late music closes
 * its audio and resets the table after each round.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/content_folders.h"
#include "platform/sdl/content_files.h"
#include "platform/sdl/later_files.h"
#include "platform/sdl/mixer_audio.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using Kind = engine::SoundCommand::Kind;

// The command holds a pointer to the asset, not a copy, so the asset must outlive the command's
// use; the tests keep theirs in locals.
engine::SoundCommand Play(const engine::SoundAsset& sound, int voice, bool loop = false,
                          float volume = 1) {
  engine::SoundCommand c;
  c.kind = Kind::Play;
  c.voice = voice;
  c.sound = &sound;
  c.loop = loop;
  c.volume = volume;
  return c;
}

engine::SoundCommand Command(Kind kind, int voice = 0) {
  engine::SoundCommand c;
  c.kind = kind;
  c.voice = voice;
  return c;
}

// Sounds playing: on channels, and the music streamed beside them.
int Sounding() { return Mix_Playing(-1) + Mix_PlayingMusic(); }

// Counts matching log lines, not matches: a line that holds the part twice counts once.
int Lines(engine::Engine& e, const std::string& part) {
  int n = 0;
  for (const std::string& l : e.GetLog().Lines())
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

TEST(Audio, VoicesPlayStopAndAreNeverMistakenForLaterOnes) {
  auto e = sdl_test::LoadScene("Looks");
  auto audio = sdl::MixerAudio::Open(app::ContentFoldersOf(*e), e->GetLog());  // the dummy device
  ASSERT_TRUE(audio);
  const engine::SoundAsset click{"sounds/click.wav"}, music{"sounds/music.ogg"};
  audio->Perform({Play(click, 1), Command(Kind::Stop, 1), Play(music, 2, true, 0.5f)});
  // Stopping the first voice again must leave the music alone.
  audio->Perform({Command(Kind::Stop, 1)});
  // Only the looping music on voice 2 is left. Had the repeated Stop reached it, the sum would be
  // 0.
  EXPECT_EQ(Sounding(), 1);
  audio->Perform({Command(Kind::Pause)});
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio->Perform({Command(Kind::Resume)});
  const engine::SoundAsset none{"sounds/none.wav"};
  // Two plays of the same missing file, on different voices, must log one line between them.
  audio->Perform({Play(none, 3), Play(none, 4)});
  EXPECT_EQ(Lines(*e, "cannot load the sound"), 1);
}

// The page's music comes after the first frame: asked for before, it starts
// once it is in, unless it was stopped meanwhile; nothing is logged for it.
TEST(Audio, MusicStillToComeStartsWhenItArrives) {
  auto e = sdl_test::LoadScene("Looks");
  const engine::SoundAsset music{"sounds/music.ogg"};
  const std::string file = sdl::ContentFilePath(app::ContentFoldersOf(*e), music.path);
  for (const bool stoppedFirst : {false, true}) {
    // The file is already on disk; Expect makes it count as still to come, so it has to be called
    // before the Play.
    sdl::later_files::Expect(file);
    auto audio = sdl::MixerAudio::Open(app::ContentFoldersOf(*e), e->GetLog());
    ASSERT_TRUE(audio);
    audio->Perform({Play(music, 7, true, 0.5f)});
    EXPECT_EQ(Sounding(), 0);
    audio->Perform({});
    EXPECT_EQ(Sounding(), 0) << "started before it came";
    if (stoppedFirst) audio->Perform({Command(Kind::Stop, 7)});
    sdl::later_files::MarkArrived(file);
    // The empty list matters: waiting music starts inside Perform, not at the moment its file is
    // marked as arrived.
    audio->Perform({});
    EXPECT_EQ(Sounding(), stoppedFirst ? 0 : 1) << stoppedFirst;
    const sdl::later_files::FileState state = sdl::later_files::States().at(0);
    EXPECT_EQ(state.standIns, 0);
    // Music stopped while it waited is not fetched at all, so both counts stay 0 in that round.
    EXPECT_EQ(state.served, stoppedFirst ? 0 : 1);
    EXPECT_EQ(state.uses, stoppedFirst ? 0 : 1);
    audio.reset();
    // Clears the table so that States().at(0) is the next round's own file.
    sdl::later_files::Reset();
  }
  EXPECT_EQ(Lines(*e, "cannot load the sound"), 0);
}

// A minute of sound at 8000 samples a second, one byte each, as a WAV.
std::string MinuteOfWav() {
  const std::uint32_t rate = 8000, bytes = 60 * rate;
  std::string wav = "RIFF";
  auto put = [&](std::uint32_t value, int size) {
    // Low byte first, as WAV stores numbers: put(8000, 4) adds 0x40, 0x1F, 0, 0.
    for (int i = 0; i < size; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header, then the samples, 480036 in all.
  put(36 + bytes, 4);
  wav += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // plain samples
  put(1, 2);  // one channel
  put(rate, 4);
  // Bytes a second equal the sample rate only because there is one channel of one byte a sample.
  put(rate, 4);
  put(1, 2);
  put(8, 2);
  wav += "data";
  put(bytes, 4);
  // Samples of 8 bits are unsigned in a WAV, so 0x80 is the middle value and the minute is silent.
  return wav + std::string(bytes, '\x80');
}

// A long sound (the music) is streamed from its file rather than decoded
// whole: an hour of it once took more than a gigabyte.
TEST(Audio, ALongSoundIsStreamedOneAtATime) {
  namespace fs = std::filesystem;
  // mkdtemp writes the final name over the X's, so it needs a string it can change.
  std::string pattern = (fs::temp_directory_path() / "prickle-sound-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  fs::create_directories(dir / "sounds");
  std::ofstream(dir / "sounds" / "long.wav", std::ios::binary) << MinuteOfWav();
  engine::Log log;
  log.SetEcho(false);
  {
    // The inner block ends the audio before the log is checked and the folder with its streamed
    // file is removed.
    auto audio = sdl::MixerAudio::Open({dir.string(), {}}, log);
    ASSERT_TRUE(audio);
    const engine::SoundAsset longSound{"sounds/long.wav"};
    using Kind = engine::SoundCommand::Kind;
    const int voice = 1;
    audio->Perform({{Kind::Play, voice, &longSound, true, 0.5f}});
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "not on a channel: not decoded whole";
    audio->Perform({{Kind::Pause}});
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->Perform({{Kind::Resume}});
    audio->Perform({{Kind::Stop, voice}});
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

TEST(Audio, NoSoundDeviceMeansSilenceAndOneLine) {
  auto e = sdl_test::LoadScene("Looks");
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv below may invalidate the pointer getenv gave.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  auto audio = sdl::MixerAudio::Open(app::ContentFoldersOf(*e), e->GetLog());
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_FALSE(audio);
  EXPECT_EQ(Lines(*e, "the game runs silent"), 1);
}

}  // namespace
