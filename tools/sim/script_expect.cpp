// The `expect` commands: each checks one thing and fails the script, naming
// the line, when it does not hold.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "board/board_text.h"
#include "board/game_grid.h"
#include "tools/sim/game_views.h"
#include "tools/sim/scene_objects.h"
#include "tools/sim/script_runner.h"

namespace sim {

namespace {

// How far an object may be from the point `expect position` names, in world
// units: positions are floats, worked out through their parents' transforms.
constexpr float kPositionTolerance = 0.001f;
// An absolute tolerance, so it is strict for large scales: neighbouring floats lie further apart
// than this from 16 upwards, and there the two values must be identical.
constexpr float kTimeScaleTolerance = 1e-6f;

// Words a bool the way scripts write it, so a failure message can be compared with the line that
// caused it.
const char* Flag(bool b) { return b ? "true" : "false"; }

// `what` completes the sentence "expected ...", so callers phrase it as the wanted outcome and add
// what was found. It is an ordinary argument and is built even when the check holds, so whatever
// goes into it must also work on the passing path.
void Check(bool holds, const std::string& what) {
  if (!holds) throw ScriptFailure("expected " + what);
}

// The match is case-sensitive and may start anywhere. An empty part is found in every text, so a
// log check for "" comes down to whether any line was written at all.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What a script's expected key value reads as: a quoted word or a word that
// is not an integer is a text; an unquoted integer is an integer.
std::string ExpectedKeyText(const Word& w) {
  // ReadInt's ScriptFailure serves as the test for "not an integer" here, so it is swallowed and
  // the word falls through to the text case. An integer goes through a number and back, which
  // gives it the same form KeyValueText prints for a stored one.
  if (!w.quoted) {
    try {
      return std::to_string(ReadInt(w));
    } catch (const ScriptFailure&) {
    }
  }
  // The quotes keep the two kinds apart: an unquoted 12 gives 12, while a quoted one gives "12"
  // with its quotes, and the two never compare equal.
  return QuotedText(w.text);
}

// Counts lines, not occurrences: a line that contains the part twice adds one.
int CountLogLines(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return Contains(l, part); }));
}

// The value a view line "NAME: VALUE (note)" gives for NAME, note left out;
// false when no line has that name.
bool ViewValue(const std::string& view, const std::string& name, std::string* value) {
  // Walks the view one line at a time. *value is written only when a line matches, and the first
  // match wins.
  size_t start = 0;
  while (start < view.size()) {
    size_t end = view.find('\n', start);
    // The last line may lack a newline; it then runs to the end of the view.
    if (end == std::string::npos) end = view.size();
    const std::string line = view.substr(start, end - start);
    // Moved on before the name test, so the `continue` below cannot loop on the same line. After a
    // last line without a newline this is one past the size, which also ends the loop.
    start = end + 1;
    // Compared from the start of the line with the colon included, so "score" does not match
    // "target score: 600". A line shorter than the name simply compares unequal.
    if (line.compare(0, name.size() + 2, name + ": ") != 0) continue;
    *value = line.substr(name.size() + 2);
    // The value is everything after "NAME: ", so a note such as "(stars 1)" is still in it;
    // ViewValueIs deals with that.
    return true;
  }
  return false;
}

// Whether a view's value is `want`: the whole value, or the part before its
// note in parentheses ("60 (stars 1)" is 60).
bool ViewValueIs(const std::string& value, const std::string& want) {
  // Requiring " (" right after the wanted part stops a prefix from passing: against "60 (stars
  // 1)", 60 matches, but 6 does not, because "60 " differs from "6 (". Giving the whole value with
  // its note holds too.
  return value == want || value.compare(0, want.size() + 2, want + " (") == 0;
}

// Serves both the positive and the negative expectations through `wanted`. The whole view goes
// into the message, so a failed run shows what was there without a separate dump.
void CheckViewHas(const std::string& what, const std::string& view, const std::string& part,
                  bool wanted) {
  Check(Contains(view, part) == wanted, "the " + what + (wanted ? " to show " : " not to show ") +
                                            QuotedText(part) + ", it shows:\n" + view);
}

// An expectation about a sound the content does not have could never fail.
void CheckSoundFile(const engine::Engine& engine, const std::string& file) {
  // The error_code overload makes a path that cannot be examined count as "not a file" instead of
  // throwing a filesystem error, so the search moves on to the next directory.
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::path(engine.ContentDir()) / file, ec))
    return;
  // The extra directories are searched only after the main one, and a hit in any of them is
  // enough.
  for (const std::string& dir : engine.ExtraContentDirs())
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / file, ec)) return;
  throw ScriptFailure("no sound file " + file + " in " + engine.ContentDir() +
                      ": name it as the scenes do (sounds/click.wav)");
}

// Nor could one about a board with a letter no board shows.
void CheckBoardLetters(const std::string& text) {
  // A newline passes because a pattern may span several rows of the board text. The first unknown
  // letter ends the check and is the one named.
  for (char c : text)
    if (c != '\n' && c != '!' && !Match3::BoardTextChar(c).known)
      throw ScriptFailure(QuotedText(std::string(1, c)) +
                          " is no board letter, so the board can never show it: use the "
                          "legend of board/board_text.h");
}

}  // namespace

// The handlers are lambdas without captures, which lets them convert to the plain function pointer
// in CommandSpec; being written inside a member function gives them its access to members such as
// engine_. They index words without checking, relying on the minimum and maximum in their row, so
// changing those counts means checking the indexes too.
std::vector<CommandSpec> ScriptRunner::ExpectationRows() {
  const Section e = Section::Expectation;
  return {
      {"expect text", 4, 4, "expect text OBJECT \"TEXT\"",
       "the object's text label (or the first under it) reads TEXT", e,
       [](ScriptRunner& r, const Words& w) {
         std::string text;
         // A missing label is reported as such and not as a text mismatch, which would suggest the
         // label exists but reads empty.
         if (!LabelText(r.Object(w[2].text), &text))
           throw ScriptFailure("object '" + w[2].text + "' has no text label");
         Check(text == w[3].text, "the text of " + w[2].text + " to be " + QuotedText(w[3].text) +
                                      ", found " + QuotedText(text));
       }},
      {"expect active", 4, 4, "expect active OBJECT true|false",
       "the object is shown (it and all its parents active) or hidden", e,
       [](ScriptRunner& r, const Words& w) {
         // The wanted value is read before the object is looked up, so a misspelt true or false is
         // reported first.
         const bool want = ReadBool(w[3]);
         const bool is = r.Object(w[2].text).IsShown();
         Check(is == want, w[2].text + " to be " + (want ? "shown" : "hidden") + ", but it is " +
                               (is ? "shown" : "hidden"));
       }},
      {"expect missing", 3, 3, "expect missing OBJECT",
       "no such object is in the scene (destroyed, or never there)", e,
       [](ScriptRunner& r, const Words& w) {
         // Calls FindObject directly because Object() throws when nothing is found, which is the
         // passing case here.
         Check(FindObject(r.engine_, w[2].text) == nullptr,
               "no object '" + w[2].text + "', but there is one");
       }},
      {"expect usable", 4, 4, "expect usable OBJECT true|false",
       "the object's button is usable or not", e,
       [](ScriptRunner& r, const Words& w) {
         // Looks on the named object itself, unlike `expect state`, which also searches the
         // objects under it.
         auto* button = r.Object(w[2].text).GetBehaviour<engine::PressableButton>();
         if (!button) throw ScriptFailure("object '" + w[2].text + "' has no PressableButton");
         Check(button->usable == ReadBool(w[3]),
               w[2].text + " to be usable " + w[3].text + ", found " + Flag(button->usable));
       }},
      {"expect state", 4, 4, "expect state OBJECT STATE",
       "the object's animator (or the first under it) is in STATE", e,
       [](ScriptRunner& r, const Words& w) {
         auto* anim = r.Object(w[2].text).FindInTree<engine::Animator>();
         if (!anim) throw ScriptFailure("object '" + w[2].text + "' has no Animator");
         Check(anim->CurrentState() == w[3].text,
               "the animation state of " + w[2].text + " to be " + QuotedText(w[3].text) +
                   ", found " + QuotedText(anim->CurrentState()));
       }},
      {"expect field", 5, kAnyWords, "expect field OBJECT TYPE.FIELD VALUE",
       "the field reads VALUE as `dump OBJECT` shows it (`expect field @GameGrid "
       "Match3.GameGrid.xDim 8`, `expect field @Pic ImageElement.size [3, 1]`); a quoted VALUE "
       "is compared with a text field",
       e,
       [](ScriptRunner& r, const Words& w) {
         const std::string& typeField = w[3].text;
         // Split at the last dot because type names may contain dots themselves:
         // "Match3.GameGrid.xDim" becomes type "Match3.GameGrid" and field "xDim".
         const size_t dot = typeField.rfind('.');
         // Rejects a word with no dot, with nothing before the last dot, or with nothing after it,
         // so neither name is empty below.
         if (dot == std::string::npos || dot == 0 || dot + 1 == typeField.size())
           throw ScriptFailure("'" + typeField + "' is not TYPE.FIELD");
         const std::string type = typeField.substr(0, dot), fieldName = typeField.substr(dot + 1);
         engine::Behaviour* b = r.Object(w[2].text).GetBehaviourByTypeName(type);
         if (!b) throw ScriptFailure("object '" + w[2].text + "' has no " + type + " behaviour");
         const engine::FieldInfo* field = b->Info()->FindField(fieldName);
         if (!field) throw ScriptFailure(type + " has no field '" + fieldName + "'");
         const engine::Json value = field->dump(b);
         const std::string shown = FormatValue(value);
         // A single quoted word is compared with the raw string and holds only for a text field,
         // so a quoted "8" never equals the number 8. Anything else is compared with the printed
         // form, using the rest of the line because a value such as [3, 1] is split into two
         // words.
         const bool holds = (w.size() == 5 && w[4].quoted)
                                ? value.is_string() && value.get<std::string>() == w[4].text
                                : shown == Rest(w, 4);
         Check(holds, typeField + " of " + w[2].text + " to be " + Rest(w, 4) + ", found " + shown);
       }},
      {"expect position", 5, 6, "expect position OBJECT X Y [Z]",
       "the object stands at the world point (X, Y), and at depth Z when given, within 0.001 "
       "(`expect position @Hedgehog -1.5 4`)",
       e,
       [](ScriptRunner& r, const Words& w) {
         const engine::Vec3 is = r.Object(w[2].text).Position();
         const float x = ReadFloat(w[3]), y = ReadFloat(w[4]);
         const bool withZ = w.size() == 6;
         // Without Z the object's own depth is used, so the third difference below is zero and
         // depth cannot fail the check.
         const float z = withZ ? ReadFloat(w[5]) : is.z;
         const bool near = std::fabs(is.x - x) <= kPositionTolerance &&
                           std::fabs(is.y - y) <= kPositionTolerance &&
                           std::fabs(is.z - z) <= kPositionTolerance;
         Check(near, w[2].text + " at " + Rest(w, 3) + ", found " +
                         FormatValue(engine::Json::array({is.x, is.y, is.z})));
       }},
      {"expect key", 4, 4, "expect key NAME VALUE",
       "the saved key holds VALUE (an unquoted integer is an integer, anything else a text)", e,
       [](ScriptRunner& r, const Words& w) {
         // Both sides are turned into text and compared. A missing key reads as a bare absent,
         // which matches neither an integer nor a quoted text, so this expectation fails for it
         // whatever VALUE is.
         const std::string is = KeyValueText(r.engine_.Store(), w[2].text);
         const std::string want = ExpectedKeyText(w[3]);
         Check(is == want, "saved key " + w[2].text + " to be " + want + ", found " + is);
       }},
      {"expect nokey", 3, 3, "expect nokey NAME", "the saved key is absent", e,
       [](ScriptRunner& r, const Words& w) {
         // The message is built even when the key is missing; KeyValueText then answers "absent",
         // so that does no harm.
         Check(
             !r.engine_.Store().HasKey(w[2].text),
             "no saved key " + w[2].text + ", found " + KeyValueText(r.engine_.Store(), w[2].text));
       }},
      {"expect scene", 3, 3, "expect scene NAME", "NAME is the active scene", e,
       [](ScriptRunner& r, const Words& w) {
         Check(r.engine_.ActiveSceneName() == w[2].text,
               "scene " + w[2].text + ", found " + r.engine_.ActiveSceneName());
       }},
      {"expect log", 3, 3, "expect log \"TEXT\"",
       "some diagnostic line written during the run contains TEXT", e,
       [](ScriptRunner& r, const Words& w) {
         Check(CountLogLines(r.engine_.GetLog().Lines(), w[2].text) > 0,
               "a diagnostic line with " + QuotedText(w[2].text));
       }},
      {"expect nolog", 3, 3, "expect nolog \"TEXT\"",
       "no diagnostic line written during the run contains TEXT", e,
       [](ScriptRunner& r, const Words& w) {
         Check(CountLogLines(r.engine_.GetLog().Lines(), w[2].text) == 0,
               "no diagnostic line with " + QuotedText(w[2].text));
       }},
      {"expect logcount", 4, 4, "expect logcount \"TEXT\" N",
       "exactly N diagnostic lines written during the run contain TEXT (`expect logcount "
       "\"numMoves - _movesUsed\" 2` after two moves)",
       e,
       [](ScriptRunner& r, const Words& w) {
         const int want = ReadInt(w[3]);
         const int is = CountLogLines(r.engine_.GetLog().Lines(), w[2].text);
         Check(is == want, CountOf(want, "diagnostic line") + " with " + QuotedText(w[2].text) +
                               ", found " + std::to_string(is));
       }},
      {"expect logorder", 4, 4, "expect logorder \"A\" \"B\"",
       "a diagnostic line containing B was written after the first line containing A (`expect "
       "logorder \"first\" \"second\"`)",
       e,
       [](ScriptRunner& r, const Words& w) {
         const auto& lines = r.engine_.GetLog().Lines();
         // Finds the earliest line with A; taking a later one could miss a B that was written
         // between them.
         const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
           return Contains(l, w[2].text);
         });
         const std::string order = "a diagnostic line with " + QuotedText(w[3].text) +
                                   " after one with " + QuotedText(w[2].text);
         // Must come before the next check: it throws when A was not found, and stepping past
         // lines.end() would be undefined.
         Check(first != lines.end(), order + ", but none has " + QuotedText(w[2].text));
         // The search starts on the line after A's, so one line containing both texts is not
         // enough. Lines B, A, B hold, while B, A do not. With the same text given twice, two
         // separate lines are needed.
         Check(std::any_of(first + 1, lines.end(),
                           [&](const std::string& l) { return Contains(l, w[3].text); }),
               order + ", but none comes after it");
       }},
      {"expect sound", 3, 4, "expect sound FILE [COUNT]",
       "the sound was started during the run; exactly COUNT times when COUNT is given (a FILE the "
       "content lacks is an error)",
       e,
       [](ScriptRunner& r, const Words& w) {
         // Comes before the count so that a misspelt file is reported as such and not as a sound
         // that did not play.
         CheckSoundFile(r.engine_, w[2].text);
         const auto& played = r.engine_.PlayedSounds();
         // The whole name must be equal, not just a part of it, so FILE has to be spelt as the
         // game requests it.
         const int is = static_cast<int>(std::count(played.begin(), played.end(), w[2].text));
         // Without COUNT any number of starts will do. A COUNT of 0 asks for the same as `expect
         // nosound`.
         if (w.size() == 3) return Check(is > 0, "sound " + w[2].text + " to have played");
         const int want = ReadInt(w[3]);
         Check(is == want, "sound " + w[2].text + " to have started " + CountOf(want, "time") +
                               ", found " + std::to_string(is));
       }},
      {"expect nosound", 3, 3, "expect nosound FILE",
       "the sound was not started during the run (a FILE the content lacks is an error)", e,
       [](ScriptRunner& r, const Words& w) {
         CheckSoundFile(r.engine_, w[2].text);
         const auto& played = r.engine_.PlayedSounds();
         const auto is = std::count(played.begin(), played.end(), w[2].text);
         Check(is == 0,
               "sound " + w[2].text + " not to have played, it started " + CountOf(is, "time"));
       }},
      {"expect filling", 3, 3, "expect filling true|false", "the board is filling or not", e,
       [](ScriptRunner& r, const Words& w) {
         const bool is = BoardBusy(r.Board());
         // The message is worded from what was found: a failing check on a filling board means the
         // script wanted the opposite, "not to be filling".
         Check(is == ReadBool(w[2]),
               std::string("the board ") + (is ? "not " : "") + "to be filling");
       }},
      {"expect timescale", 3, 3, "expect timescale V",
       "the time scale is V (`expect timescale 0` while paused)", e,
       [](ScriptRunner& r, const Words& w) {
         const float is = r.engine_.TimeScale();
         Check(std::fabs(is - ReadFloat(w[2])) <= kTimeScaleTolerance,
               "time scale " + w[2].text + ", found " + FormatValue(engine::Json(is)));
       }},
      {"expect board", 3, 3, "expect board \"TEXT\"",
       "`dump board` would print TEXT somewhere (a letter no board shows is an error)", e,
       [](ScriptRunner& r, const Words& w) {
         CheckBoardLetters(w[2].text);
         CheckViewHas("board", BoardText(r.Board()), w[2].text, true);
       }},
      {"expect noboard", 3, 3, "expect noboard \"TEXT\"",
       "`dump board` would not print TEXT (a letter no board shows is an error)", e,
       [](ScriptRunner& r, const Words& w) {
         // The check matters most in this negative form: a pattern with a mistyped letter would
         // never be found, and the expectation would pass on every board.
         CheckBoardLetters(w[2].text);
         CheckViewHas("board", BoardText(r.Board()), w[2].text, false);
       }},
      {"expect level", 3, 3, "expect level \"TEXT\"", "`dump level` would print TEXT somewhere", e,
       [](ScriptRunner& r, const Words& w) {
         // A plain search through the whole text: "score: 60" is also found inside "target score:
         // 600". The four-word form below compares one line's value exactly.
         CheckViewHas("level", LevelText(r.engine_), w[2].text, true);
       }},
      {"expect level", 4, kAnyWords, "expect level NAME VALUE",
       "the line NAME of `dump level` reads VALUE, its note in parentheses aside: `expect level "
       "score 60` holds for `score: 60 (stars 0)` and not for `target score: 600`; `expect level "
       "\"target score\" 600`",
       e,
       [](ScriptRunner& r, const Words& w) {
         // Shares its name with the row above, and the word count decides between them: three
         // words search the text, four or more read a named line. Their ranges must not overlap,
         // or the earlier row would take the line.
         const std::string view = LevelText(r.engine_);
         std::string value;
         if (!ViewValue(view, w[2].text, &value))
           throw ScriptFailure("`dump level` has no line " + QuotedText(w[2].text) +
                               ", it shows:\n" + view);
         // The rest of the line is the value, so one made of several words needs no quotes.
         Check(ViewValueIs(value, Rest(w, 3)),
               "the level's " + w[2].text + " to be " + Rest(w, 3) + ", found " + value);
       }},
  };
}

}  // namespace sim
