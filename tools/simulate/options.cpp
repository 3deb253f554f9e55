/*
 * Turns the command line of simulate, tune and merge into one Options, and builds the help text
 * that goes with it. ParseOptions settles the command first, since it decides which options are
 * known, then walks the arguments and hands bot lists, shards and star shares to small parsers of
 * their own. Checks that need the whole line, such as a missing scene or clashing formats, and the
 * defaults that differ by command come after that walk. A failure is a false return with the
 * reason in *error; nothing is printed here. The options are stored as they are read, so after a
 * failure the Options may be half filled.
 */
#include "tools/simulate/options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace simulate {

namespace {

// UsageOf joins these pieces, so each must end in a line break. The defaults and limits they quote
// are plain text: a change to the code's numbers has to be made here too.
const char* const kSimulateUsage =
    "usage: simulate [--content DIR] (--scene NAME | --all) [--plays N] [--seed S]\n"
    "                [--bot random|greedy|goal[,...]] [--skill P] [--pace SECONDS]\n"
    "                [--jobs J] [--json | --csv] [--report FILE.html|FILE.svg]\n"
    "                [--shard I/N|auto] [--dt SECONDS] [--extra DIR]... [--force]\n";
const char* const kTuneUsage =
    "usage: tune [--content DIR] --scene NAME --win-rate R [--stars TWO,THREE]\n"
    "            [--bot random|greedy|goal] [--skill P] [--pace SECONDS] [--plays N]\n"
    "            [--seed S] [--jobs J] [--tolerance T] [--write] [--extra DIR]... [--force]\n";
const char* const kMergeUsage =
    "usage: merge REPORT.json... [--json | --csv] [--report FILE.html|FILE.svg]\n";

// The options the commands share, each with its default.
const char* const kCommonHelp =
    "  --content DIR   the content folder (default: ./content of the current folder)\n"
    "  --extra DIR     also look here for files the content folder lacks (default: none)\n"
    "  --seed S        the run's seed; play i gets a seed made from it (default 1)\n"
    "  --skill P       chance the bot takes its best move, 0 to 1 (default: goal 0.8, the\n"
    "                  others 1)\n"
    "  --pace SECONDS  the bot's mean think time per move on timer levels, 0 to 60\n"
    "                  (default: goal 1.6, the others 0)\n"
    "  --jobs J        worker threads (default: one per core)\n"
    "  --dt SECONDS    game time per frame (default 1/60)\n"
    "  --force         play content that validate rejects (default: refuse it)\n";
// The 200 plays named here are filled in at the end of ParseOptions, as are tune's 300 below.
const char* const kSimulateHelp =
    "  --scene NAME    the level to play, or --all for every level of the scene list\n"
    "  --plays N       plays per level and bot, up to 1000000 (default 200)\n"
    "  --bot LIST      random, greedy or goal, or a list of them (default goal)\n"
    "  --json, --csv   JSON lines or spreadsheet rows (default: text)\n"
    "  --report FILE   draw the difficulty curve into FILE.html or FILE.svg (default: none)\n"
    "  --shard I/N     play every N-th play from the I-th and write JSON for merge;\n"
    "                  auto takes I and N from a Slurm job array or a Kubernetes\n"
    "                  indexed Job (default: every play)\n";
const char* const kTuneHelp =
    "  --win-rate R    the win rate to reach, 0.01 to 0.99 (no default)\n"
    "  --stars TWO,THREE  shares of the wins with two and three stars (default 0.5,0.2)\n"
    "  --bot NAME      the bot that plays (default goal)\n"
    "  --plays N       plays per value tried (default 300)\n"
    "  --tolerance T   how near R is near enough, 0.005 to 0.5 (default 0.05)\n"
    "  --write         put the numbers into the scene file (default: only print them)\n";
// Merge's text is joined without kCommonHelp, so it has to describe all it wants shown by itself.
const char* const kMergeHelp =
    "  REPORT.json     the JSON output of every shard of one run (simulate --shard I/N)\n"
    "  --json, --csv   JSON lines or spreadsheet rows (default: text)\n"
    "  --report FILE   draw the difficulty curve into FILE.html or FILE.svg (default: none)\n";

bool ParseWhole(const std::string& text, unsigned long long* value) {
  // strtoull would take a minus sign and wrap the number round: "-1" would come out as the largest
  // unsigned value.
  if (text.empty() || text[0] == '-') return false;
  // strtoull reports overflow only through errno and never clears it, so an older error would make
  // a good number fail.
  errno = 0;
  char* end = nullptr;
  *value = std::strtoull(text.c_str(), &end, 10);
  // Text left after the digits fails the parse: "12x" stops at the x, and "8/3" at the slash.
  return errno == 0 && end && *end == '\0';
}

// Accepts what strtod accepts, "nan" and "inf" included, and does not look at errno. Callers must
// test the range themselves, in a form that a NaN fails.
bool ParseReal(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// Returns false so that a caller can set the reason and leave in one statement.
bool Fail(std::string* error, const std::string& reason) {
  *error = reason;
  return false;
}

bool ParseBots(const std::string& text, std::vector<BotKind>* bots, std::string* error) {
  // A second --bot replaces the first list instead of adding to it.
  bots->clear();
  // A list with an empty name ("goal," or "goal,,random") is a slip, not one bot fewer.
  if (text.empty() || text.front() == ',' || text.back() == ',' ||
      text.find(",,") != std::string::npos)
    return Fail(error, "--bot wants names between its commas (random,goal), not '" + text + "'");
  std::istringstream in(text);
  // getline gives no empty last name for "goal,", so only the comma test above catches that one.
  // Names keep their order, and a repeated name is kept twice.
  for (std::string name; std::getline(in, name, ',');) {
    BotKind bot;
    if (!BotFromName(name, &bot))
      return Fail(error, "--bot is random, greedy or goal (or a list of them), not '" + text + "'");
    bots->push_back(bot);
  }
  if (bots->empty()) return Fail(error, "--bot needs a bot's name");
  return true;
}

bool ParseShard(const std::string& text, Options* o, std::string* error) {
  // A shard's output is input for merge, so both forms of --shard switch JSON on.
  if (text == "auto") {
    if (!ShardFromEnvironment(&o->shardIndex, &o->shardCount, error)) return false;
    o->shard = true;
    o->json = true;
    return true;
  }
  const size_t slash = text.find('/');
  unsigned long long i = 0, n = 0;
  // The count is checked before the index is held against it: 2/8 passes, while 0/8, 9/8 and 2/0
  // fail. The limits also come before the casts to int.
  if (slash == std::string::npos || !ParseWhole(text.substr(0, slash), &i) ||
      !ParseWhole(text.substr(slash + 1), &n) || n == 0 || n > kMaxShards || i == 0 || i > n)
    return Fail(error, "--shard wants I/N with 1 <= I <= N, or auto, not '" + text + "'");
  o->shardIndex = static_cast<int>(i);
  o->shardCount = static_cast<int>(n);
  o->shard = true;
  o->json = true;
  return true;
}

bool ParseStars(const std::string& text, Options* o, std::string* error) {
  const size_t comma = text.find(',');
  double two = 0, three = 0;
  // Both ranges are negated as a whole, so a NaN, which fails every comparison, is refused too.
  // THREE must be strictly below TWO: 0.5,0.2 passes, 0.5,0.5 does not.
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

// A variable of the environment as a whole number; false when unset or not one.
bool EnvironmentWhole(const char* name, long long* value) {
  const char* text = std::getenv(name);
  unsigned long long v = 0;
  // The limit is looser than the shard count because a task's number may be well above the number
  // of tasks, as in an array that starts high or has wide steps. *value is written only on
  // success, so a caller's default survives a failure.
  if (!text || !ParseWhole(text, &v) || v > static_cast<unsigned long long>(kMaxShards) * 1000)
    return false;
  *value = static_cast<long long>(v);
  return true;
}

}  // namespace

bool ShardFromEnvironment(int* index, int* count, std::string* error) {
  long long id = 0, n = 0, first = 0, step = 1;
  std::string from;
  if (std::getenv("SLURM_ARRAY_TASK_ID")) {
    from = "the Slurm job array's SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT";
    if (!EnvironmentWhole("SLURM_ARRAY_TASK_ID", &id) ||
        !EnvironmentWhole("SLURM_ARRAY_TASK_COUNT", &n))
      return Fail(error, "--shard auto: " + from + " are not whole numbers");
    // Arrays may count from 0 or 1 (--array=0-7, 1-8) and step (1-15:2).
    if (std::getenv("SLURM_ARRAY_TASK_MIN") && !EnvironmentWhole("SLURM_ARRAY_TASK_MIN", &first))
      return Fail(error, "--shard auto: SLURM_ARRAY_TASK_MIN is not a whole number");
    // An unset step leaves the 1 from above. A step of 0 must be stopped here, since the next test
    // divides by it.
    if (std::getenv("SLURM_ARRAY_TASK_STEP") &&
        (!EnvironmentWhole("SLURM_ARRAY_TASK_STEP", &step) || step == 0))
      return Fail(error, "--shard auto: SLURM_ARRAY_TASK_STEP is not a whole number above 0");
    // A number below the first or between two steps belongs to no task; dividing it anyway would
    // give a negative share or one that another task already has.
    if (id < first || (id - first) % step != 0)
      return Fail(error, "--shard auto: SLURM_ARRAY_TASK_ID " + std::to_string(id) +
                             " is not a task of an array from " + std::to_string(first) +
                             " in steps of " + std::to_string(step));
    // With --array=1-15:2 there are 8 tasks; task 5 becomes (5 - 1) / 2 = 2, which is returned as
    // shard 3 of 8.
    id = (id - first) / step;
  } else if (std::getenv("JOB_COMPLETION_INDEX")) {
    from = "the Kubernetes indexed Job's JOB_COMPLETION_INDEX and JOB_COMPLETIONS";
    // Kubernetes counts completions from 0 without steps, so the index is used as it is.
    if (!EnvironmentWhole("JOB_COMPLETION_INDEX", &id))
      return Fail(error, "--shard auto: JOB_COMPLETION_INDEX is not a whole number");
    if (!EnvironmentWhole("JOB_COMPLETIONS", &n))
      return Fail(error,
                  "--shard auto: set JOB_COMPLETIONS to the Job's completions in its pod template "
                  "(Kubernetes gives only JOB_COMPLETION_INDEX)");
  } else {
    return Fail(error,
                "--shard auto: neither a Slurm job array (SLURM_ARRAY_TASK_ID) nor a Kubernetes "
                "indexed Job (JOB_COMPLETION_INDEX) in the environment; give --shard I/N");
  }
  // Here id counts from 0, so the last valid one is n - 1.
  if (n < 1 || n > kMaxShards || id >= n)
    return Fail(error, "--shard auto: from " + from + ", task " + std::to_string(id) + " of " +
                           std::to_string(n) + " is not a share of 1 to " +
                           std::to_string(kMaxShards) + " shards");
  *index = static_cast<int>(id + 1);
  *count = static_cast<int>(n);
  return true;
}

// Any command other than tune and merge, an empty one included, gets simulate's text.
std::string UsageOf(const std::string& command) {
  if (command == "tune") return std::string(kTuneUsage) + kTuneHelp + kCommonHelp;
  if (command == "merge") return std::string(kMergeUsage) + kMergeHelp;
  return std::string(kSimulateUsage) + kSimulateHelp + kCommonHelp;
}

// The command counts only as the first argument; without one, o->command stays as the caller set
// it and parsing starts at args[0]. When an option is repeated the last value holds, but --extra
// folders and merge's reports add up.
bool ParseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  size_t i = 0;
  if (!args.empty() && (args[0] == "simulate" || args[0] == "tune" || args[0] == "merge")) {
    o->command = args[0];
    i = 1;
  }
  // Moves i on to the value, so the loop's own step then passes over it. The next argument is
  // taken whatever it looks like, a leading dash included.
  auto value = [&](const std::string& name, std::string* v) {
    if (i + 1 >= args.size()) {
      *error = name + " needs a value";
      return false;
    }
    *v = args[++i];
    return true;
  };
  // Lets 0 through; callers that cannot use it refuse it themselves.
  auto count = [&](const std::string& name, unsigned long long max, unsigned long long* v) {
    std::string text;
    if (!value(name, &text)) return false;
    if (!ParseWhole(text, v) || *v > max) {
      *error = name + " wants a whole number up to " + std::to_string(max) + ", not '" + text + "'";
      return false;
    }
    return true;
  };
  // Both ends of the range are allowed. The test is written so that a NaN fails it.
  auto share = [&](const std::string& name, double lo, double hi, double* v) {
    std::string text;
    if (!value(name, &text)) return false;
    if (!ParseReal(text, v) || !(*v >= lo && *v <= hi)) {
      // A stream prints the limits short, 0.01 where std::to_string would give 0.010000.
      std::ostringstream why;
      why << name << " wants a number from " << lo << " to " << hi << ", not '" << text << "'";
      *error = why.str();
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    // Stays bound to the option's own name even after value() has moved i, so later messages still
    // name the option.
    const std::string& a = args[i];
    unsigned long long n = 0;
    std::string text;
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
      if (!count(a, static_cast<unsigned long long>(kMaxPlays), &n)) return false;
      // A 0 in o->plays means "not given" to the defaults below, so it cannot be accepted as a
      // number of plays.
      if (n == 0) return Fail(error, "--plays must be at least 1");
      o->plays = static_cast<int>(n);
    } else if (a == "--seed") {
      // The limit is the type's largest value, so a seed too big is caught by the overflow test in
      // ParseWhole.
      if (!count(a, ~0ull, &n)) return false;
      o->seed = n;
    } else if (a == "--jobs") {
      if (!count(a, 4096, &n)) return false;
      if (n == 0) return Fail(error, "--jobs must be at least 1");
      o->jobs = static_cast<int>(n);
    } else if (a == "--bot") {
      if (!value(a, &text) || !ParseBots(text, &o->bots, error)) return false;
      // The command is already settled here, as it can only come first.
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
      // Not left to share(), which would let its lower end, 0, through.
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
        // The length test keeps the subtraction from going below zero, and being strict it also
        // refuses a bare ".html" with no name before it.
        return o->reportFile.size() > e.size() &&
               o->reportFile.compare(o->reportFile.size() - e.size(), e.size(), e) == 0;
      };
      if (!endsWith(".html") && !endsWith(".svg"))
        return Fail(error, "--report writes a .html or .svg file, not '" + o->reportFile + "'");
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
    } else if (a == "--force" && o->command != "merge") {
      o->force = true;
    } else if (a == "--help" || a == "-h") {
      // The walk goes on, so a wrong option after --help is still reported.
      o->help = true;
    } else if (o->command == "merge" && !a.empty() && a[0] != '-') {
      // The command conditions above let an option fall through when it belongs to another
      // command. The dash test keeps merge from taking such an option for a report's name.
      o->inputs.push_back(a);
    } else {
      return Fail(error, "unknown option '" + a + "'");
    }
  }
  // Comes before the checks for required options, so that "tune --help" works without a scene.
  if (o->help) return true;
  // Since --shard sets json, this also refuses --shard together with --csv, in either order.
  if (o->json && o->csv) return Fail(error, "give either --json or --csv");
  if (o->command == "merge") {
    if (o->inputs.empty()) return Fail(error, "merge needs at least one REPORT.json");
    return true;
  }
  if (o->command == "tune") {
    if (o->scene.empty()) return Fail(error, "tune needs --scene NAME");
    // --win-rate accepts nothing below 0.01, so a negative rate can only be the mark of one not
    // given.
    if (o->winRate < 0) return Fail(error, "tune needs --win-rate R (0.6 for three wins in five)");
    // Tune must end up with exactly one bot, so whatever list o->bots started with is replaced
    // unless --bot was given.
    if (!o->botGiven) o->bots = {BotKind::Goal};
    if (o->plays == 0) o->plays = 300;
    return true;
  }
  if (o->plays == 0) o->plays = 200;
  // The two sides are equal when both were given or neither was, and both cases are errors. An
  // empty scene name counts as not given.
  if (o->all == !o->scene.empty()) return Fail(error, "give either --scene NAME or --all");
  return true;
}

// Without a default case, a compiler can warn when a new kind has no name here. Until it has one,
// it would be called "random".
const char* BotName(BotKind bot) {
  switch (bot) {
    case BotKind::Greedy:
      return "greedy";
    case BotKind::Goal:
      return "goal";
    case BotKind::Random:
      break;
  }
  return "random";
}

bool BotFromName(const std::string& name, BotKind* bot) {
  // Compares with BotName's own spellings, so names are written in one place only; a new kind must
  // also join this list to be found. Case matters, and *bot is left alone when nothing matches.
  for (BotKind b : {BotKind::Random, BotKind::Greedy, BotKind::Goal})
    if (name == BotName(b)) {
      *bot = b;
      return true;
    }
  return false;
}

// The same skill and pace go to each bot of a run, copied as they stand even when the user gave
// none.
BotSettings SettingsFor(const Options& o, BotKind bot) {
  BotSettings s;
  s.kind = bot;
  s.skill = o.skill;
  s.paceSeconds = o.paceSeconds;
  return s;
}

}  // namespace simulate
