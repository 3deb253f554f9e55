#pragma once

#include <cstdint>
#include <string>

namespace desktop {

// What the command line asks for. Without --screenshot or --bench-frames the
// game opens in a window.
struct Options {
  std::string contentDir;
  std::string scene;       // "" = the first scene of the list (the map)
  std::string screenshot;  // PNG to write
  std::string script;      // steps to play before the screenshot
  int frames = 120;        // frames (1/60 s each) to run before the screenshot
  int benchFrames = 0;
  bool seedSet = false;
  std::uint64_t seed = 1;
  bool help = false;
};

// False with a message for a bad command line.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
std::string Usage();

}  // namespace desktop
