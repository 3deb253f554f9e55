#include "tools/simulate/options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace simulate {

namespace {

const char* const kSimulateUsage =
    "usage: simulate --content DIR (--scene NAME | --all) [--plays N] [--seed S]\n"
    "                [--bot random|greedy|goal|lookahead[,...]] [--skill P|LO:HI]\n"
    "                [--players FILE] [--pace SECONDS]\n"
    "                [--jobs J] [--json | --csv] [--report FILE.html|FILE.svg]\n"
    "                [--shard I/N] [--dt SECONDS] [--extra DIR]...\n"
    "                [--save DIR [--which losses|wins|all] [--limit N]] [--trace FILE.jsonl]\n"
    "  (--shard I/N plays every N-th play from the I-th and writes JSON for merge)\n";
const char* const kTuneUsage =
    "usage: tune --content DIR --scene NAME --win-rate R [--stars TWO,THREE]\n"
    "            [--bot random|greedy|goal] [--skill P] [--pace SECONDS] [--plays N]\n"
    "            [--seed S] [--jobs J] [--tolerance T] [--write] [--extra DIR]...\n";
const char* const kMergeUsage =
    "usage: merge REPORT.json... [--json | --csv] [--report FILE.html|FILE.svg]\n";

bool ParseWhole(const std::string& text, unsigned long long* value) {
  if (text.empty() || text[0] == '-') return false;
  errno = 0;
  char* end = nullptr;
  *value = std::strtoull(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

bool ParseReal(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

bool Fail(std::string* error, const std::string& reason) {
  *error = reason;
  return false;
}

bool ParseBots(const std::string& text, std::vector<BotKind>* bots, std::string* error) {
  bots->clear();
  std::istringstream in(text);
  for (std::string name; std::getline(in, name, ',');) {
    BotKind bot;
    if (!BotFromName(name, &bot))
      return Fail(error, "--bot is random, greedy, goal or lookahead (or a list of them), not '" +
                             text + "'");
    bots->push_back(bot);
  }
  if (bots->empty()) return Fail(error, "--bot needs a bot's name");
  return true;
}

bool ParseShard(const std::string& text, Options* o, std::string* error) {
  const size_t slash = text.find('/');
  unsigned long long i = 0, n = 0;
  if (slash == std::string::npos || !ParseWhole(text.substr(0, slash), &i) ||
      !ParseWhole(text.substr(slash + 1), &n) || n == 0 || n > 100000 || i == 0 || i > n)
    return Fail(error, "--shard wants I/N with 1 <= I <= N, not '" + text + "'");
  o->shardIndex = static_cast<int>(i);
  o->shardCount = static_cast<int>(n);
  o->shard = true;
  o->json = true;
  return true;
}

bool ParseStars(const std::string& text, Options* o, std::string* error) {
  const size_t comma = text.find(',');
  double two = 0, three = 0;
  if (comma == std::string::npos || !ParseReal(text.substr(0, comma), &two) ||
      !ParseReal(text.substr(comma + 1), &three) || !(two > 0 && two < 1) ||
      !(three > 0 && three < two))
    return Fail(error,
                "--stars wants the shares of wins with two and with three stars, "
                "0 < THREE < TWO < 1 (0.5,0.2), not '" +
                    text + "'");
  o->twoStarShare = two;
  o->threeStarShare = three;
  return true;
}

}  // namespace

const char* UsageOf(const std::string& command) {
  if (command == "tune") return kTuneUsage;
  if (command == "merge") return kMergeUsage;
  return kSimulateUsage;
}

bool ParseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  size_t i = 0;
  if (!args.empty() && (args[0] == "simulate" || args[0] == "tune" || args[0] == "merge")) {
    o->command = args[0];
    i = 1;
  }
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
  auto share = [&](const std::string& name, double lo, double hi, double* v) {
    std::string text;
    if (!value(name, &text)) return false;
    if (!ParseReal(text, v) || !(*v >= lo && *v <= hi)) {
      std::ostringstream why;
      why << name << " wants a number from " << lo << " to " << hi << ", not '" << text << "'";
      *error = why.str();
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    unsigned long long n = 0;
    std::string text;
    bool population = false;
    if (o->command == "simulate" &&
        !ParsePopulationOption(args, &i, &o->population, &population, error))
      return false;
    if (population) continue;  // --players FILE or --skill LO:HI
    if (a == "--content") {
      if (!value(a, &o->contentDir)) return false;
    } else if (a == "--extra") {
      if (!value(a, &text)) return false;
      o->extraContentDirs.push_back(text);
    } else if (a == "--scene") {
      if (!value(a, &o->scene)) return false;
    } else if (a == "--all" && o->command == "simulate") {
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
      if (!value(a, &text) || !ParseBots(text, &o->bots, error)) return false;
      if (o->command == "tune" && o->bots.size() != 1)
        return Fail(error, "tune plays one bot, not '" + text + "'");
      o->botGiven = true;
    } else if (a == "--skill") {
      if (!share(a, 0, 1, &o->skill)) return false;
    } else if (a == "--pace") {
      if (!share(a, 0, 60, &o->paceSeconds)) return false;
    } else if (a == "--dt") {
      double dt = 0;
      if (!value(a, &text)) return false;
      if (!ParseReal(text, &dt) || !(dt > 0 && dt <= 1))
        return Fail(error,
                    "--dt wants seconds per frame above 0 and at most 1, not '" + text + "'");
      o->frameSeconds = static_cast<float>(dt);
    } else if (a == "--json") {
      o->json = true;
    } else if (a == "--csv" && o->command != "tune") {
      o->csv = true;
    } else if (a == "--report" && o->command != "tune") {
      if (!value(a, &o->reportFile)) return false;
      const auto endsWith = [&](const char* ext) {
        const std::string e = ext;
        return o->reportFile.size() > e.size() &&
               o->reportFile.compare(o->reportFile.size() - e.size(), e.size(), e) == 0;
      };
      if (!endsWith(".html") && !endsWith(".svg"))
        return Fail(error, "--report writes a .html or .svg file, not '" + o->reportFile + "'");
    } else if (IsRecordOption(a) && o->command == "simulate") {
      if (!ParseRecordOption(args, &i, &o->record, error)) return false;
    } else if (a == "--shard" && o->command == "simulate") {
      if (!value(a, &text) || !ParseShard(text, o, error)) return false;
    } else if (a == "--win-rate" && o->command == "tune") {
      if (!share(a, 0.01, 0.99, &o->winRate)) return false;
    } else if (a == "--stars" && o->command == "tune") {
      if (!value(a, &text) || !ParseStars(text, o, error)) return false;
    } else if (a == "--tolerance" && o->command == "tune") {
      if (!share(a, 0.005, 0.5, &o->tolerance)) return false;
    } else if (a == "--write" && o->command == "tune") {
      o->write = true;
    } else if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (o->command == "merge" && !a.empty() && a[0] != '-') {
      o->inputs.push_back(a);
    } else {
      return Fail(error, "unknown option '" + a + "'");
    }
  }
#ifdef PRICKLE_DEFAULT_CONTENT_DIR
  if (o->contentDir.empty()) o->contentDir = PRICKLE_DEFAULT_CONTENT_DIR;
#endif
  if (o->contentDir.empty()) o->contentDir = "content";
  if (o->help) return true;
  if (o->json && o->csv) return Fail(error, "give either --json or --csv");
  if (o->command == "merge") {
    if (o->inputs.empty()) return Fail(error, "merge needs at least one REPORT.json");
    return true;
  }
  if (o->command == "tune") {
    if (o->scene.empty()) return Fail(error, "tune needs --scene NAME");
    if (o->winRate < 0) return Fail(error, "tune needs --win-rate R (0.6 for three wins in five)");
    if (!o->botGiven) o->bots = {BotKind::Goal};
    if (o->plays == 0) o->plays = 300;
    return true;
  }
  if (o->plays == 0) o->plays = 200;
  if (o->all == !o->scene.empty()) return Fail(error, "give either --scene NAME or --all");
  return true;
}

const char* BotName(BotKind bot) {
  switch (bot) {
    case BotKind::Greedy:
      return "greedy";
    case BotKind::Goal:
      return "goal";
    case BotKind::Lookahead:
      return "lookahead";
    case BotKind::Random:
      break;
  }
  return "random";
}

bool BotFromName(const std::string& name, BotKind* bot) {
  for (BotKind b : {BotKind::Random, BotKind::Greedy, BotKind::Goal, BotKind::Lookahead})
    if (name == BotName(b)) {
      *bot = b;
      return true;
    }
  return false;
}

BotSettings SettingsFor(const Options& o, BotKind bot) {
  BotSettings s;
  s.kind = bot;
  s.skill = o.skill;
  s.paceSeconds = o.paceSeconds;
  return s;
}

}  // namespace simulate
