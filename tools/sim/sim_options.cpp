/*
 * Reads the command line of prickle-sim into Options and writes its usage texts. ParseOptions
 * settles the command first, then looks for a request for help, and only then goes through the
 * options, checking each against the kOptions table before TakeValue stores its value. The content
 * folder is looked up last, once all options are known. The first problem ends the parsing with a
 * reason in *error, and by then the options before it have already been stored.
 */
#include "tools/sim/sim_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/services/system_language.h"
#include "tools/sim/script_commands.h"
#include "tools/sim/script_words.h"
#include "tools/simulate/content_folder.h"

namespace sim {

namespace {

// A screen larger than this is a typing slip, not a phone.
constexpr double kMaxScreenPixels = 16384;

// Each usage text ends with a newline and kOptionHelp begins with one, so UsageText can join them
// as they are and still get a blank line before the options.
const char* const kPlayUsage =
    "  prickle-sim play [--content DIR] [--extra DIR]... [--scene NAME] [--seed N]\n"
    "                   [--dt SECONDS] [--script FILE|-] [--store FILE] [--lang CODE]\n"
    "                   [--screen WxH] [--log] [--replay FILE.replay [--trace FILE.jsonl]]\n";
const char* const kValidateUsage = "  prickle-sim validate [--content DIR] [--extra DIR]...\n";
const char* const kLayoutUsage =
    "  prickle-sim layout [--content DIR] [--extra DIR]... [--scene NAME]\n";
const char* const kCommandsUsage =
    "  prickle-sim commands   prints the script commands as the Markdown tables of "
    "docs/sim-script.md\n";
const char* const kSimulateUsage =
    "  prickle-sim simulate ...   plays a level many times (prickle-sim simulate --help)\n"
    "  prickle-sim tune ...       suggests a level's numbers (prickle-sim tune --help)\n"
    "  prickle-sim merge ...      joins the reports of a run's shards\n"
    "  prickle-sim calibrate ...  fits the goal bot's skill to people's replays\n"
    "                             (prickle-sim calibrate --help)\n";

// Shown for play and in the full help. The validate and layout texts in UsageText describe
// --content and --extra in their own words, so a change to either option has to be made there too.
const char* const kOptionHelp =
    "\n"
    "  --content DIR   content folder with scenes.json (default: ./content of the current\n"
    "                  folder)\n"
    "  --extra DIR     also look here for files the content folder lacks (default: none)\n"
    "  --scene NAME    scene to load first (default: the first of the list)\n"
    "  --seed N        seed of the random source (default 1)\n"
    "  --dt SECONDS    duration of every frame (default 1/60)\n"
    "  --script FILE   commands to run, one per line (docs/sim-script.md; default: none)\n"
    "  --store FILE    keep the saved state in this SQLite file (default: memory)\n"
    "  --lang CODE     the device language: en, ru, uk, de, ko (default en)\n"
    "  --screen WxH    screen size in pixels (default 540x960)\n"
    "  --log           echo diagnostic lines to stderr as they are written (default: off)\n"
    "  --replay FILE   play a replay's moves on its level (its scene, seed and frame),\n"
    "                  check its outcome, then run the script (its expectations)\n"
    "  --trace FILE    with --replay: write the replay's move trace (JSON lines)\n";

// A finite decimal number and nothing else: "nan", "inf" and blanks are refused.
bool ReadNumber(const std::string& text, double* out) {
  errno = 0;
  char* end = nullptr;
  // strtod skips leading blanks by itself, so they have to be refused before it runs.
  if (text.empty() || text[0] == ' ' || text[0] == '\t') return false;
  *out = std::strtod(text.c_str(), &end);
  // *out has been written even when this returns false, so callers use the number only after
  // success.
  return *end == '\0' && errno != ERANGE && std::isfinite(*out);
}

// Decimal digits only: no sign, no blanks, nothing after them.
bool ReadSeed(const std::string& text, std::uint64_t* out) {
  // strtoull accepts a minus sign and wraps the value around, so "-1" would become a huge seed
  // without this check. Digits alone can then fail only by being too large, which ERANGE reports.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  const unsigned long long seed = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  *out = seed;
  return true;
}

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// What the parser must know of an option before reading its value. With takesValue the following
// word belongs to it; with playOnly other commands refuse it, apart from the --scene exception for
// layout in ParseOptions.
struct KnownOption {
  const char* flag;
  bool takesValue;
  bool playOnly;
};

constexpr KnownOption kOptions[] = {
    {"--content", true, false}, {"--extra", true, false}, {"--scene", true, true},
    {"--seed", true, true},     {"--dt", true, true},     {"--script", true, true},
    {"--store", true, true},    {"--lang", true, true},   {"--screen", true, true},
    {"--log", false, true},     {"--replay", true, true}, {"--trace", true, true},
};

// Matches the whole flag exactly, so "--seed=5" is not found and "--seed 5" is. Null means the
// option is unknown.
const KnownOption* FindOption(const std::string& flag) {
  for (const KnownOption& option : kOptions)
    if (flag == option.flag) return &option;
  return nullptr;
}

// Stores one value under its flag, checking it first where a wrong one can be told here. A
// repeated --extra adds a folder, while any other repeated option replaces the earlier value. A
// flag without a branch falls through to true with nothing stored, so a new row in kOptions that
// takes a value needs a branch here as well.
bool TakeValue(const std::string& flag, const std::string& value, Options* o, std::string* error) {
  double number = 0;
  if (flag == "--content") {
    o->settings.contentDir = value;
  } else if (flag == "--extra") {
    o->settings.extraContentDirs.push_back(value);
  } else if (flag == "--scene") {
    o->scene = value;
  } else if (flag == "--seed") {
    if (!ReadSeed(value, &o->settings.seed)) {
      *error = "--seed takes a whole number, not '" + value + "'";
      return false;
    }
  } else if (flag == "--dt") {
    // The range is the one script_words.cpp keeps for frame durations, so a change to it must be
    // matched in this message and in the limit it names.
    if (!ReadNumber(value, &number) || !IsFrameSeconds(number)) {
      *error = "--dt takes a frame duration in seconds above 0 and at most 10, not '" + value + "'";
      return false;
    }
    o->frameSeconds = static_cast<float>(number);
  } else if (flag == "--script") {
    o->script = value;
  } else if (flag == "--replay") {
    o->replay = value;
  } else if (flag == "--trace") {
    o->traceFile = value;
  } else if (flag == "--store") {
    o->storeFile = value;
  } else if (flag == "--lang") {
    o->settings.language = services::ParseLocaleName(value);
  } else if (flag == "--screen") {
    // "540x960" splits at index 3 into "540" and "960". Only the first x splits, so in "540x960x2"
    // the second part is "960x2", which ReadNumber refuses.
    const size_t x = value.find('x');
    double w = 0, h = 0;
    // A screen has whole pixels: 960.5 is a slip, not a phone.
    if (x == std::string::npos || !ReadNumber(value.substr(0, x), &w) ||
        !ReadNumber(value.substr(x + 1), &h) || w < 1 || h < 1 || w > kMaxScreenPixels ||
        h > kMaxScreenPixels || w != std::floor(w) || h != std::floor(h)) {
      *error =
          "--screen takes WIDTHxHEIGHT in whole pixels, each from 1 to 16384, not '" + value + "'";
      return false;
    }
    // Whole numbers up to 16384 fit a float exactly, so the casts lose nothing.
    o->settings.screenSize = {static_cast<float>(w), static_cast<float>(h)};
  }
  return true;
}

}  // namespace

// Each command but Help returns from its own case. Play also gets the list of script commands,
// which CommandUsageList supplies.
std::string UsageText(Command command) {
  switch (command) {
    case Command::Play:
      return std::string("usage:\n") + kPlayUsage + kOptionHelp +
             "\nscript commands (docs/sim-script.md):\n" + CommandUsageList();
    case Command::Validate:
      return std::string("usage:\n") + kValidateUsage +
             "\n  --content DIR   content folder with scenes.json (default: ./content of the "
             "current\n                  folder)\n"
             "  --extra DIR     also look here for files the content folder lacks (default: "
             "none)\n"
             "\nprints every problem and design finding as 'file: where: what', then a summary;\n"
             "exit code 1 when there is an error (warnings alone give 0)\n";
    case Command::Layout:
      return std::string("usage:\n") + kLayoutUsage +
             "\n  --content DIR   content folder with scenes.json (default: the game's)\n"
             "  --extra DIR     also look here for files the content folder lacks\n"
             "  --scene NAME    only this scene (default: every scene of the list)\n"
             "\nloads each scene at 360x640, 390x844, 430x932, 844x390 and 1024x768 in every\n"
             "language, as it starts, playing once the goal card has left, won, lost and\n"
             "paused, and prints each fault of what is\n"
             "drawn as 'SCENE WxH LANG STATE: OBJECT: error|warning: what' (touch areas under\n"
             "44x44 px, texts under 11 px, outside their box, over another text or a button,\n"
             "cut by the screen's edge, boards under 92% of a portrait screen's width, board\n"
             "cells under 40 px upright or 36 px on the side), then a summary;\n"
             "exit code 1 when there is an error (warnings alone give 0)\n";
    case Command::Commands:
      return std::string("usage:\n") + kCommandsUsage;
    case Command::Help:
      // Help leaves the switch for the full text below: the usage lines of all commands and the
      // option help, without the script commands.
      break;
  }
  return std::string("usage:\n") + kPlayUsage + kValidateUsage + kLayoutUsage + kCommandsUsage +
         kSimulateUsage + kOptionHelp;
}

// Options that the line does not name keep the values *o came with, so the caller passes a freshly
// made Options to get the defaults.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  if (argc < 2) {
    *error = "say what to do: play, validate, layout, commands, simulate, tune or merge";
    return false;
  }
  const std::string command = argv[1];
  if (command == "play")
    o->command = Command::Play;
  else if (command == "validate")
    o->command = Command::Validate;
  else if (command == "layout")
    o->command = Command::Layout;
  else if (command == "commands")
    o->command = Command::Commands;
  else if (command == "help" || IsHelp(command)) {
    // Returns before the content folder is looked for, so help works in any folder. helpFor keeps
    // its default, Help, which selects the full text.
    o->command = Command::Help;
    return true;
  } else {
    *error = "unknown command '" + command + "'";
    return false;
  }
  // Asking for help wins over anything else on the line.
  for (int i = 2; i < argc; ++i)
    if (IsHelp(argv[i])) {
      // The command has to be saved before it is overwritten. The scan looks at option values too
      // and runs before any option is checked, so "play --script -h" and "play --bogus -h" both
      // give the help of play.
      o->helpFor = o->command;
      o->command = Command::Help;
      return true;
    }
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    const KnownOption* option = FindOption(flag);
    // The commands command takes no options, so even those in the table count as unknown to it.
    if (!option || o->command == Command::Commands) {
      *error = "unknown option " + flag;
      return false;
    }
    // --scene is marked as play's in the table, yet layout uses it to pick a single scene; without
    // this exception layout would refuse it.
    const bool layoutScene = o->command == Command::Layout && flag == "--scene";
    if (option->playOnly && o->command != Command::Play && !layoutScene) {
      *error = "option " + flag + " belongs to play";
      return false;
    }
    // --log is the only row without a value, so this branch sets its flag without looking at the
    // name. A second such option would need to be told apart here.
    if (!option->takesValue) {
      o->settings.echoLog = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = "option " + flag + " needs a value";
      return false;
    }
    // The next word is taken as the value whatever it looks like: "--script --log" names a script
    // called "--log". Stepping i past it keeps it from being read as an option.
    if (!TakeValue(flag, argv[++i], o, error)) return false;
  }
  // Printing the command tables needs no content, so a missing content folder must not stop it.
  if (o->command == Command::Commands) return true;
  // The same field is both the folder asked for and the place for the one found. It is still empty
  // here when --content was not given and *o began with its defaults.
  return simulate::FindContentFolder(o->settings.contentDir, &o->settings.contentDir, error);
}

}  // namespace sim
