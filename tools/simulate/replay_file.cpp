/*
 * Turns a replay into lines of text and back, and gets an engine ready to play one. Each line is a
 * key and its values, parted by white space; the writer and the parser must agree on the keys, the
 * number of words and their order. While parsing, the helpers throw a Failure at the first bad
 * word, and ParseReplay turns it into a message with the file's name and line. The file functions
 * only wrap these two, and LoadReplayLevel restores the random source before it loads the scene.
 */
#include "tools/simulate/replay_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/engine.h"

namespace simulate {

namespace {

constexpr const char* kMagic = "prickle-replay";
constexpr int kVersion = 1;

// Nine significant digits are enough to read a float back exactly: the float nearest 1/60 is
// written as 0.0166666675.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Thrown by the helpers below and caught only in ParseReplay, so they have to be called inside its
// try block.
struct Failure {
  std::string what;
};

// errno is cleared first because strtoll sets it on overflow but does not reset it on success. The
// test of *end refuses words such as "12x".
long long Integer(const std::string& w, const char* what) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(w.c_str(), &end, 10);
  if (w.empty() || *end != '\0' || errno != 0)
    throw Failure{std::string(what) + " must be a whole number, not '" + w + "'"};
  return v;
}

// strtoull takes "-1" and wraps it round to the largest value, so a leading minus is refused here.
std::uint64_t Unsigned(const std::string& w, const char* what) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(w.c_str(), &end, 10);
  if (w.empty() || w[0] == '-' || *end != '\0' || errno != 0)
    throw Failure{std::string(what) + " must be a whole number from 0, not '" + w + "'"};
  return v;
}

// Does not test errno: a number too large comes back as infinity, and "nan" is read too. A value
// that needs a range is tested by the caller.
double Real(const std::string& w, const char* what) {
  char* end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end != '\0')
    throw Failure{std::string(what) + " must be a number, not '" + w + "'"};
  return v;
}

// The count n includes the key itself, so "scene NAME" is 2.
void Count(const std::vector<std::string>& w, size_t n, const char* usage) {
  if (w.size() != n) throw Failure{std::string("expected '") + usage + "'"};
}

// The labels stand at the odd places from 3 on, each followed by its number. The reason is kept as
// any single word, without a check against the known ones.
void ReadOutcome(const std::vector<std::string>& w, Replay* r) {
  Count(w, 11, "outcome won|lost|undecided REASON score N stars N moves N frames N");
  if (w[1] != "won" && w[1] != "lost" && w[1] != "undecided")
    throw Failure{"the outcome is won, lost or undecided, not '" + w[1] + "'"};
  if (w[3] != "score" || w[5] != "stars" || w[7] != "moves" || w[9] != "frames")
    throw Failure{"expected 'outcome won|lost|undecided REASON score N stars N moves N frames N'"};
  r->decided = w[1] != "undecided";
  r->won = w[1] == "won";
  r->lossReason = w[2];
  r->score = static_cast<int>(Integer(w[4], "the score"));
  r->stars = static_cast<int>(Integer(w[6], "the stars"));
  r->movesUsed = static_cast<int>(Integer(w[8], "the moves"));
  r->frames = Integer(w[10], "the frames");
}

// The board's real size is not known here, so 1000 is only an outer bound; it also keeps the
// squares in ReadMove well within an int.
int Cell(const std::string& w) {
  const long long v = Integer(w, "a cell");
  if (v < 0 || v > 1000) throw Failure{"a cell lies on the board, not at " + w};
  return static_cast<int>(v);
}

void ReadMove(const std::vector<std::string>& w, Replay* r) {
  Count(w, 6, "move FRAME X1 Y1 X2 Y2");
  PlayedMove p;
  p.frame = Integer(w[1], "the frame");
  p.move.ax = Cell(w[2]);
  p.move.ay = Cell(w[3]);
  p.move.bx = Cell(w[4]);
  p.move.by = Cell(w[5]);
  const int dx = p.move.bx - p.move.ax, dy = p.move.by - p.move.ay;
  // The squared distance is 1 only for cells side by side: (3,4) and (4,4) give 1, a diagonal
  // gives 2 and the same cell 0.
  if (dx * dx + dy * dy != 1) throw Failure{"the two cells of a move are neighbours"};
  // Two moves may share a frame; only a step back is refused.
  if (p.frame < 0 || (!r->moves.empty() && p.frame < r->moves.back().frame))
    throw Failure{"moves come in the order of their frames"};
  r->moves.push_back(p);
}

// The fewest digits that read back as the same float: a person's play keeps
// thousands of them.
std::string ShortestFloat(float v) {
  char text[32];
  // For the float nearest 1/60, six and seven digits read back as another float, and eight give
  // 0.016666668, which matches. When eight fail too, the nine of Number are used.
  for (int digits = 6; digits < 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) return text;
  }
  return Number(v);
}

// Sixteen values a line; a run of three or more alike (a pause's frames of
// no game time) as one "V*N".
void WriteScreenFrames(const std::vector<float>& frames, std::ostream& out) {
  constexpr int kPerLine = 16;
  int onLine = 0;
  // The steps 0.5 0 0 0 0 0.25 become "screen 0.5 0*4 0.25". A run counts as one entry towards the
  // sixteen, and a pair is written as two single values. An empty list writes no line at all.
  for (size_t i = 0; i < frames.size();) {
    size_t run = 1;
    while (i + run < frames.size() && frames[i + run] == frames[i]) ++run;
    const size_t written = run >= 3 ? run : 1;
    out << (onLine == 0 ? "screen" : "") << " " << ShortestFloat(frames[i]);
    if (written > 1) out << "*" << written;
    i += written;
    // The last entry also ends its line, so a short final line is closed like a full one.
    if (++onLine == kPerLine || i == frames.size()) {
      out << "\n";
      onLine = 0;
    }
  }
}

// Adds to what earlier screen lines gave, so the order of the lines is the order of the steps.
void ReadScreenFrames(const std::vector<std::string>& w, Replay* r) {
  if (w.size() < 2) throw Failure{"expected 'screen SECONDS...'"};
  for (size_t i = 1; i < w.size(); ++i) {
    const size_t star = w[i].find('*');
    const double seconds = Real(w[i].substr(0, star), "a screen's step");
    // Negated so that NaN is refused too.
    if (!(seconds >= 0 && seconds <= 1))
      throw Failure{"a screen's step lasts 0 to 1 second, not " + w[i].substr(0, star)};
    long long count = 1;
    if (star != std::string::npos) {
      count = Integer(w[i].substr(star + 1), "the count after '*'");
      // Bounded before the list grows, so a huge count is refused without taking memory, and the
      // sum below cannot overflow.
      if (count < 1 || count > static_cast<long long>(engine::Engine::kMostKeptFrames))
        throw Failure{"the count after '*' is 1 to " +
                      std::to_string(engine::Engine::kMostKeptFrames) + ", not " +
                      w[i].substr(star + 1)};
    }
    if (r->screenFrames.size() + static_cast<size_t>(count) > engine::Engine::kMostKeptFrames)
      throw Failure{"more screen steps than a play keeps (" +
                    std::to_string(engine::Engine::kMostKeptFrames) + ")"};
    // Read as a float straight away, as it was written.
    r->screenFrames.insert(r->screenFrames.end(), static_cast<size_t>(count),
                           std::strtof(w[i].substr(0, star).c_str(), nullptr));
  }
}

}  // namespace

// Must give the words in the places ReadOutcome expects. The reason has to be one word that is not
// empty, or the line would not have its eleven.
std::string OutcomeText(const Replay& r) {
  std::string text = r.won ? "won" : r.decided ? "lost" : "undecided";
  text += " " + r.lossReason + " score " + std::to_string(r.score) + " stars " +
          std::to_string(r.stars) + " moves " + std::to_string(r.movesUsed) + " frames " +
          std::to_string(r.frames);
  return text;
}

// The magic line comes first because ParseReplay refuses anything else there but blank lines and
// comments. The scene and the content hash must each be a single word, as the parser splits lines
// at white space.
std::string ReplayText(const Replay& r) {
  std::ostringstream out;
  out << kMagic << " " << kVersion << "\n";
  out << "scene " << r.scene << "\n";
  out << "content " << r.contentHash << "\n";
  // Writes either the random state or the seed, since ParseReplay refuses a replay with both.
  if (r.hasRandomState) {
    char state[80];
    std::snprintf(state, sizeof state, "%016llx %016llx %016llx %016llx",
                  static_cast<unsigned long long>(r.randomState[0]),
                  static_cast<unsigned long long>(r.randomState[1]),
                  static_cast<unsigned long long>(r.randomState[2]),
                  static_cast<unsigned long long>(r.randomState[3]));
    out << "random " << state << "\n";
  } else {
    out << "seed " << r.seed << "\n";
  }
  out << "frame " << Number(r.frameSeconds) << "\n";
  if (r.player == "person")
    out << "player person\n";
  else
    out << "player " << r.player << " " << Number(r.skill) << " " << Number(r.paceSeconds) << "\n";
  if (r.hasRun) out << "run " << r.runSeed << " " << r.play << "\n";
  out << "input " << (r.inFrame ? "in-frame" : "between-frames") << "\n";
  out << "outcome " << OutcomeText(r) << "\n";
  for (const PlayedMove& p : r.moves)
    out << "move " << p.frame << " " << p.move.ax << " " << p.move.ay << " " << p.move.bx << " "
        << p.move.by << "\n";
  WriteScreenFrames(r.screenFrames, out);
  return out.str();
}

// Reads into a replay of its own, so *replay is unchanged on failure.
bool ParseReplay(const std::string& text, const std::string& name, Replay* replay,
                 std::string* error) {
  Replay r;
  std::set<std::string> seen;
  std::istringstream in(text);
  int lineNumber = 0;
  try {
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::vector<std::string> w = Words(line);
      if (w.empty() || w[0][0] == '#') continue;
      const std::string& key = w[0];
      // Nothing is in seen until the magic line has been read, so this holds for the first line
      // that is neither blank nor a comment.
      if (seen.empty() && key != kMagic)
        throw Failure{"not a replay: it starts with 'prickle-replay 1'"};
      // The insert both records the key and tells whether it was there already. Moves and screen
      // lines may repeat, so they are never recorded.
      if (key != "move" && key != "screen" && !seen.insert(key).second)
        throw Failure{"'" + key + "' is given twice"};
      if (key == kMagic) {
        Count(w, 2, "prickle-replay 1");
        if (Integer(w[1], "the version") != kVersion)
          throw Failure{"a replay of version " + w[1] + "; this build reads version 1"};
      } else if (key == "scene") {
        Count(w, 2, "scene NAME");
        r.scene = w[1];
      } else if (key == "content") {
        Count(w, 2, "content HASH");
        r.contentHash = w[1];
      } else if (key == "seed") {
        Count(w, 2, "seed N");
        r.seed = Unsigned(w[1], "the seed");
      } else if (key == "random") {
        Count(w, 5, "random S0 S1 S2 S3");
        for (size_t i = 0; i < 4; ++i) {
          char* end = nullptr;
          errno = 0;
          r.randomState[i] = std::strtoull(w[i + 1].c_str(), &end, 16);
          if (w[i + 1].empty() || *end != '\0' || errno != 0)
            throw Failure{"the random state is four hexadecimal numbers, not '" + w[i + 1] + "'"};
        }
        r.hasRandomState = true;
      } else if (key == "frame") {
        Count(w, 2, "frame SECONDS");
        r.frameSeconds = static_cast<float>(Real(w[1], "the frame's seconds"));
        // Tested after the narrowing to float, so a value such as 1e-50, which becomes 0, is
        // refused.
        if (!(r.frameSeconds > 0 && r.frameSeconds <= 1))
          throw Failure{"a frame lasts more than 0 and at most 1 second"};
      } else if (key == "player") {
        if (w.size() == 2 && w[1] == "person") {
          r.player = "person";
        } else {
          Count(w, 4, "player person, or player BOT SKILL PACE");
          r.player = w[1];
          r.skill = Real(w[2], "the skill");
          r.paceSeconds = Real(w[3], "the think time");
        }
      } else if (key == "run") {
        Count(w, 3, "run SEED PLAY");
        r.hasRun = true;
        r.runSeed = Unsigned(w[1], "the run's seed");
        r.play = static_cast<int>(Integer(w[2], "the play"));
      } else if (key == "input") {
        Count(w, 2, "input between-frames|in-frame");
        if (w[1] != "between-frames" && w[1] != "in-frame")
          throw Failure{"input is between-frames or in-frame, not '" + w[1] + "'"};
        r.inFrame = w[1] == "in-frame";
      } else if (key == "screen") {
        ReadScreenFrames(w, &r);
      } else if (key == "outcome") {
        ReadOutcome(w, &r);
      } else if (key == "move") {
        ReadMove(w, &r);
      } else {
        throw Failure{"unknown key '" + key + "'"};
      }
    }
  } catch (const Failure& f) {
    *error = name + ":" + std::to_string(lineNumber) + ": " + f.what;
    return false;
  }
  if (seen.count("seed") && seen.count("random")) {
    *error = name + ": give either 'seed' or 'random', not both";
    return false;
  }
  // The random state takes the place of the seed, so the list of required keys below needs only
  // one name for both. The run line is not in that list, as the writer leaves it out without a
  // run.
  if (seen.count("random")) seen.insert("seed");
  for (const char* key : {"scene", "content", "seed", "frame", "player", "input", "outcome"})
    if (!seen.count(key)) {
      *error = name + ": the header has no '" + key + "' line" +
               (seen.empty() ? " (an empty file, or not a replay)" : "");
      return false;
    }
  *replay = std::move(r);
  return true;
}

// Only brings the engine to the start of the play: the moves are not played and the content hash
// is not compared here.
bool LoadReplayLevel(engine::Engine& e, const Replay& r, std::string* error) {
  const int index = e.SceneIndex(r.scene);
  if (index < 0) {
    *error = "scene " + r.scene + " is not in the scene list";
    return false;
  }
  // Comes before the load, so that anything loading draws comes from the recorded state.
  if (r.hasRandomState)
    e.Rng().SetState(r.randomState);
  else
    e.Rng().Seed(r.seed);
  e.SetTimeScale(1);
  return e.LoadSceneNow(index, error);
}

// An empty file gives empty text, which ParseReplay reports as a header without its lines.
bool ReadReplayFile(const std::string& file, Replay* replay, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = file + ": cannot read the replay";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseReplay(text.str(), file, replay, error);
}

bool WriteReplayFile(const std::string& file, const Replay& replay, std::string* error) {
  // Written beside its place and renamed over it, so a reader never meets half a file.
  const std::string part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << ReplayText(replay);
    // Pushes out what is still buffered, so a full disk shows in the test below and not after the
    // rename. A file that could not be opened fails the same test.
    out.flush();
    if (!out) {
      *error = part + ": cannot write the replay";
      std::remove(part.c_str());
      return false;
    }
  }
  // The block above has closed the stream by now, so the complete file is renamed. If that fails,
  // the part file is removed and not left behind.
  if (std::rename(part.c_str(), file.c_str()) != 0) {
    *error = file + ": cannot write the replay";
    std::remove(part.c_str());
    return false;
  }
  return true;
}

}  // namespace simulate
