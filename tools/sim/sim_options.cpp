#include "tools/sim/sim_options.h"

#include <cerrno>
#include <cstdlib>

namespace sim {

std::string UsageText() {
  return "usage:\n"
         "  prickle-sim play [--content DIR] [--extra DIR]... [--scene NAME] [--seed N]\n"
         "                   [--dt SECONDS] [--script FILE|-] [--store FILE] [--lang CODE]\n"
         "                   [--screen WxH] [--log]\n"
         "  prickle-sim validate [--content DIR] [--extra DIR]...\n"
         "  prickle-sim simulate ...   plays a level many times (prickle-sim simulate --help)\n"
         "  prickle-sim tune ...       suggests a level's numbers (prickle-sim tune --help)\n"
         "  prickle-sim merge ...      joins the reports of a run's shards\n"
         "\n"
         "  --content DIR   content folder with scenes.json (default: the game's)\n"
         "  --extra DIR     also look here for files the content folder lacks\n"
         "  --scene NAME    scene to load first (default: the first of the list)\n"
         "  --seed N        seed of the random source (default 1)\n"
         "  --dt SECONDS    duration of every frame (default 1/60)\n"
         "  --script FILE   commands to run, one per line (docs/sim-script.md)\n"
         "  --store FILE    keep the saved state in this SQLite file (default: memory)\n"
         "  --lang CODE     the device language: en, ru, uk, de, ko (default en)\n"
         "  --screen WxH    screen size in pixels (default 540x960)\n"
         "  --log           echo diagnostic lines to stderr as they are written\n";
}

namespace {

bool ReadNumber(const std::string& text, double* out) {
  errno = 0;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && errno != ERANGE;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  o->contentDir = PRICKLE_DEFAULT_CONTENT_DIR;
  if (argc < 2) {
    *error = "say what to do: play, validate, simulate, tune or merge";
    return false;
  }
  const std::string command = argv[1];
  if (command == "play")
    o->command = Command::Play;
  else if (command == "validate")
    o->command = Command::Validate;
  else if (command == "help" || command == "--help" || command == "-h") {
    o->command = Command::Help;
    return true;
  } else {
    *error = "unknown command '" + command + "'";
    return false;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--log") {
      o->echoLog = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = "option " + flag + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    const bool playOnly = flag != "--content" && flag != "--extra";
    if (playOnly && o->command != Command::Play) {
      *error = "option " + flag + " belongs to play";
      return false;
    }
    double number = 0;
    if (flag == "--content") {
      o->contentDir = value;
    } else if (flag == "--extra") {
      o->extraDirs.push_back(value);
    } else if (flag == "--scene") {
      o->scene = value;
    } else if (flag == "--seed") {
      char* end = nullptr;
      errno = 0;
      const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno == ERANGE || value[0] == '-') {
        *error = "--seed takes a whole number, not '" + value + "'";
        return false;
      }
      o->seed = seed;
    } else if (flag == "--dt") {
      if (!ReadNumber(value, &number) || number <= 0 || number > 10) {
        *error = "--dt takes a frame duration in seconds above 0, not '" + value + "'";
        return false;
      }
      o->frameSeconds = static_cast<float>(number);
    } else if (flag == "--script") {
      o->script = value;
    } else if (flag == "--store") {
      o->storeFile = value;
    } else if (flag == "--lang") {
      o->language = engine::ParseLocaleName(value);
    } else if (flag == "--screen") {
      const size_t x = value.find('x');
      double w = 0, h = 0;
      if (x == std::string::npos || !ReadNumber(value.substr(0, x), &w) ||
          !ReadNumber(value.substr(x + 1), &h) || w < 1 || h < 1) {
        *error = "--screen takes WIDTHxHEIGHT in pixels, not '" + value + "'";
        return false;
      }
      o->screenSize = {static_cast<float>(w), static_cast<float>(h)};
    } else {
      *error = "unknown option " + flag;
      return false;
    }
  }
  return true;
}

}  // namespace sim
