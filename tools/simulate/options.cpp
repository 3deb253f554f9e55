#include "tools/simulate/options.h"

#include <cerrno>
#include <cstdlib>

namespace simulate {

const char* const kUsage =
    "usage: simulate --content DIR (--scene NAME | --all) [--plays N] [--seed S]\n"
    "                [--bot random|greedy] [--jobs J] [--json] [--dt SECONDS]\n"
    "                [--extra-content DIR]...\n";

namespace {

bool ParseWhole(const std::string& text, unsigned long long* value) {
  if (text.empty() || text[0] == '-') return false;
  errno = 0;
  char* end = nullptr;
  *value = std::strtoull(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

bool Fail(std::string* error, const std::string& reason) {
  *error = reason;
  return false;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  size_t i = (!args.empty() && args[0] == "simulate") ? 1 : 0;
  auto value = [&](const std::string& name, std::string* v) {
    if (i + 1 >= args.size()) {
      *error = name + " needs a value";
      return false;
    }
    *v = args[++i];
    return true;
  };
  auto count = [&](const std::string& name, unsigned long long max, unsigned long long* v) {
    std::string text;
    if (!value(name, &text)) return false;
    if (!ParseWhole(text, v) || *v > max) {
      *error = name + " wants a whole number up to " + std::to_string(max) + ", not '" + text + "'";
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    unsigned long long n = 0;
    std::string text;
    if (a == "--content") {
      if (!value(a, &o->contentDir)) return false;
    } else if (a == "--extra-content") {
      if (!value(a, &text)) return false;
      o->extraContentDirs.push_back(text);
    } else if (a == "--scene") {
      if (!value(a, &o->scene)) return false;
    } else if (a == "--all") {
      o->all = true;
    } else if (a == "--plays") {
      if (!count(a, 1000000, &n)) return false;
      if (n == 0) return Fail(error, "--plays must be at least 1");
      o->plays = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!count(a, ~0ull, &n)) return false;
      o->seed = n;
    } else if (a == "--jobs") {
      if (!count(a, 4096, &n)) return false;
      if (n == 0) return Fail(error, "--jobs must be at least 1");
      o->jobs = static_cast<int>(n);
    } else if (a == "--bot") {
      if (!value(a, &text)) return false;
      if (text == "random") {
        o->bot = BotKind::Random;
      } else if (text == "greedy") {
        o->bot = BotKind::Greedy;
      } else {
        return Fail(error, "--bot is random or greedy, not '" + text + "'");
      }
    } else if (a == "--dt") {
      if (!value(a, &text)) return false;
      char* end = nullptr;
      const double dt = std::strtod(text.c_str(), &end);
      if (!end || *end != '\0' || !(dt > 0 && dt <= 1))
        return Fail(error,
                    "--dt wants seconds per frame above 0 and at most 1, not '" + text + "'");
      o->frameSeconds = static_cast<float>(dt);
    } else if (a == "--json") {
      o->json = true;
    } else if (a == "--help" || a == "-h") {
      o->help = true;
    } else {
      return Fail(error, "unknown option '" + a + "'");
    }
  }
#ifdef PRICKLE_DEFAULT_CONTENT_DIR
  if (o->contentDir.empty()) o->contentDir = PRICKLE_DEFAULT_CONTENT_DIR;
#endif
  if (o->contentDir.empty()) o->contentDir = "content";
  if (!o->help && o->all == !o->scene.empty())
    return Fail(error, "give either --scene NAME or --all");
  return true;
}

const char* BotName(BotKind bot) { return bot == BotKind::Greedy ? "greedy" : "random"; }

}  // namespace simulate
