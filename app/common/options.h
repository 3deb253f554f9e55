#pragma once

#include <cstdint>
#include <string>

#include "app/common/game_session.h"
#include "engine/system_language.h"

namespace app {

// What the command line asks for. Without --screenshot or --bench-frames the
// game opens in a window.
struct Options {
  std::string contentDir;
  std::string scene;             // "" = the first scene of the list (the map)
  std::string screenshot;        // PNG to write
  std::string script;            // steps to play before the screenshot or the window's first frame
  std::string replay;            // a play to show (the app reads it)
  std::string language;          // "" = the system's; otherwise "en", "ru", "uk", "de" or "ko"
  int screenW = 0, screenH = 0;  // the window's size at start; 0 = fitted to the screen
  bool log = false;              // echo the diagnostic log on the terminal
  int frames = 120;              // frames (1/60 s each) to run before the screenshot
  int benchFrames = 0;
  bool seedSet = false;
  std::uint64_t seed = 1;
  bool help = false;
};

// False with a message for a bad command line.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
std::string Usage();
// The language asked for, or the system's.
engine::SystemLanguage LanguageOf(const Options& options);
// The session the command line asks for: its content, scene, seed, language
// and log; in memory, at the view's size.
SessionSetup SessionOf(const Options& options);

}  // namespace app
