/*
 * Turns the command line into Options, and Options into the session an engine is started with.
 * ParseOptions checks each value as it reads it, then the combinations of modes, and stops at the
 * first problem with a message. SessionOf and LanguageOf run later on the filled Options and
 * report no errors, so they count on values having been checked here.
 */
#include "app/common/options.h"

#include <cstdlib>
#include <string>

#include "platform/services/system_language.h"

namespace app {

namespace {

// Accepts the text only if strtoll reads it to its end: "12" passes, "12a" leaves end on the 'a'
// and fails. A number too large for long long comes back as the largest one, which the range check
// refuses as long as hi is below it. On failure out is untouched.
bool ToNumber(const std::string& text, long long lo, long long hi, long long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

constexpr long long kSmallestSide = 180, kLargestSide = 8192;

bool ToScreenSize(const std::string& text, int* w, int* h) {
  // Splits at the first 'x': "390x844" gives 390 and 844, while "390x844x2" fails because "844x2"
  // is no number. Both sides must pass before w or h is written.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long long width = 0, height = 0;
  if (!ToNumber(text.substr(0, x), kSmallestSide, kLargestSide, &width) ||
      !ToNumber(text.substr(x + 1), kSmallestSide, kLargestSide, &height))
    return false;
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

bool KnownLanguage(const std::string& code) {
  // The match is exact, so "EN" or "de-DE" is refused.
  return code == "en" || code == "ru" || code == "uk" || code == "de" || code == "ko";
}

}  // namespace

engine::SystemLanguage LanguageOf(const Options& o) {
  if (o.language.empty()) return services::DetectSystemLanguage();
  return services::ParseLocaleName(o.language);
}

SessionSetup SessionOf(const Options& o) {
  // savedOnDisk and playRecords keep their defaults here; RunWindow sets them when the player's
  // own progress is in play.
  SessionSetup session;
  session.settings.contentDir = o.contentDir;
  session.settings.seed = o.seed;
  session.settings.language = LanguageOf(o);
  session.settings.echoLog = o.log;
  session.scene = o.scene;
  return session;
}

std::string Usage() {
  return "usage: prickle [--content DIR] [--scene NAME] [--seed N] [--lang CODE] [--screen WxH]\n"
         "               [--script FILE] [--log]\n"
         "       prickle --replay FILE.replay [--screen WxH]\n"
         "       prickle --screenshot FILE.png [--scene NAME] [--script FILE] [--frames N]\n"
         "       prickle --bench-frames N [--scene NAME]\n"
         "  --content DIR       the game's content folder\n"
         "  --scene NAME        start on this scene instead of the map\n"
         "  --seed N            the random seed (default: new every start; 1 for the\n"
         "                      screenshot and bench modes)\n"
         "  --screenshot FILE   draw the scene at 540x960 (or --screen's size) into a PNG and\n"
         "                      exit; no window\n"
         "  --script FILE       a prickle-sim script to play first: before the screenshot,\n"
         "                      or before the window shows where the run ended\n"
         "  --replay FILE       show a recorded play (prickle-sim simulate --save) at its pace:\n"
         "                      space pauses, the right arrow steps a frame, N runs to the\n"
         "                      next move, + and - change the speed; with --screenshot, the\n"
         "                      picture of where it ends\n"
         "  --lang CODE         the game's language: en, ru, uk, de or ko (default: the\n"
         "                      system's)\n"
         "  --screen WxH        the window's size at start, a phone's screen in pixels\n"
         "                      (390x844, 360x800, 768x1024 ...)\n"
         "  --log               write the game's diagnostic lines on the terminal\n"
         "  --frames N          frames of 1/60 s to run before the screenshot (default 120)\n"
         "  --bench-frames N    play N frames of the scene offscreen with swaps and report\n"
         "                      the time each frame takes\n";
}

// Writes into o as it goes, so after a failure the options already read stay set. A repeated
// option overwrites the earlier value, and --help does not end the loop: a bad option after it
// still fails.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o->help = true;
      continue;
    }
    if (arg == "--log") {
      o->log = true;
      continue;
    }
    const bool takesValue = arg == "--content" || arg == "--scene" || arg == "--screenshot" ||
                            arg == "--script" || arg == "--frames" || arg == "--bench-frames" ||
                            arg == "--seed" || arg == "--lang" || arg == "--screen" ||
                            arg == "--replay";
    if (!takesValue) {
      *error = "unknown option '" + arg + "'";
      return false;
    }
    if (i + 1 >= argc) {
      *error = arg + " needs a value";
      return false;
    }
    // The next argument is taken whatever it looks like, so "--scene --log" asks for a scene
    // called "--log" and leaves logging off.
    const std::string value = argv[++i];
    long long n = 0;
    if (arg == "--content")
      o->contentDir = value;
    else if (arg == "--scene")
      o->scene = value;
    else if (arg == "--screenshot")
      o->screenshot = value;
    else if (arg == "--script")
      o->script = value;
    else if (arg == "--replay")
      o->replay = value;
    else if (arg == "--lang") {
      if (!KnownLanguage(value)) {
        *error = "--lang takes en, ru, uk, de or ko, not '" + value + "'";
        return false;
      }
      o->language = value;
    } else if (arg == "--screen") {
      if (!ToScreenSize(value, &o->screenW, &o->screenH)) {
        *error = "--screen takes a size such as 390x844 (from " + std::to_string(kSmallestSide) +
                 " to " + std::to_string(kLargestSide) + " pixels a side), not '" + value + "'";
        return false;
      }
    } else if (arg == "--frames" || arg == "--bench-frames" || arg == "--seed") {
      // Frame counts stop at ten million, which keeps the casts to int below in range; a seed is
      // stored in 64 bits and may go up to 2^62.
      const long long hi = arg == "--seed" ? (1LL << 62) : 10000000;
      // A bench needs at least one frame, since benchFrames at 0 means that no bench was asked
      // for.
      if (!ToNumber(value, arg == "--bench-frames" ? 1 : 0, hi, &n)) {
        *error = arg + " takes a whole number, not '" + value + "'";
        return false;
      }
      if (arg == "--frames")
        o->frames = static_cast<int>(n);
      else if (arg == "--bench-frames")
        o->benchFrames = static_cast<int>(n);
      else {
        o->seed = static_cast<std::uint64_t>(n);
        // Tells "--seed 1" from the default seed of 1: RunWindow takes a seed from the clock
        // unless this is set.
        o->seedSet = true;
      }
    }
  }
  // Combinations are checked after the loop, so the order of the options does not matter.
  if (!o->screenshot.empty() && o->benchFrames > 0) {
    *error = "--screenshot and --bench-frames do not go together";
    return false;
  }
  // --replay with --screenshot is let through, as ShowReplay draws where the play ends.
  if (!o->replay.empty() && (o->benchFrames > 0 || !o->script.empty())) {
    *error = std::string("--replay and ") + (o->benchFrames > 0 ? "--bench-frames" : "--script") +
             " do not go together";
    return false;
  }
  if (!o->script.empty() && o->benchFrames > 0) {
    *error = "--script and --bench-frames do not go together";
    return false;
  }
  return true;
}

}  // namespace app
