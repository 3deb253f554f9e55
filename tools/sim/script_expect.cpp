// The `expect` commands: each checks one thing and fails the script, naming
// the line, when it does not hold.
#include <algorithm>

#include "board/game_grid.h"
#include "tools/sim/game_views.h"
#include "tools/sim/scene_objects.h"
#include "tools/sim/script_runner.h"

namespace sim {

namespace {

std::string Quoted(const std::string& s) { return engine::Json(s).dump(); }
const char* Flag(bool b) { return b ? "true" : "false"; }

void Check(bool holds, const std::string& what) {
  if (!holds) throw ScriptFailure("expected " + what);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What a script's expected key value reads as: a quoted word or a word that
// is not an integer is a text; an unquoted integer is an integer.
std::string ExpectedKeyText(const Word& w) {
  if (!w.quoted) {
    try {
      return std::to_string(ReadInt(w));
    } catch (const ScriptFailure&) {
    }
  }
  return Quoted(w.text);
}

}  // namespace

void ScriptRunner::Expect(const Words& w) {
  if (w.size() < 2) throw ScriptFailure("usage: expect WHAT ... (see docs/sim-script.md)");
  const std::string& what = w[1].text;
  auto need = [&](size_t count, const char* usage) {
    if (w.size() != count) throw ScriptFailure(std::string("usage: expect ") + usage);
  };

  if (what == "text") {
    need(4, "text OBJECT \"TEXT\"");
    std::string text;
    if (!LabelText(Object(w[2].text), &text))
      throw ScriptFailure("object '" + w[2].text + "' has no text label");
    Check(text == w[3].text,
          "the text of " + w[2].text + " to be " + Quoted(w[3].text) + ", found " + Quoted(text));
  } else if (what == "active") {
    need(4, "active OBJECT true|false");
    const bool want = ReadBool(w[3]);
    const bool is = Object(w[2].text).IsShown();
    Check(is == want, w[2].text + " to be " + (want ? "shown" : "hidden") + ", but it is " +
                          (is ? "shown" : "hidden"));
  } else if (what == "missing") {
    need(3, "missing OBJECT");
    Check(FindObject(engine_, w[2].text) == nullptr,
          "no object '" + w[2].text + "', but there is one");
  } else if (what == "usable") {
    need(4, "usable OBJECT true|false");
    auto* button = Object(w[2].text).GetBehaviour<engine::PressableButton>();
    if (!button) throw ScriptFailure("object '" + w[2].text + "' has no PressableButton");
    Check(button->usable == ReadBool(w[3]),
          w[2].text + " to be usable " + w[3].text + ", found " + Flag(button->usable));
  } else if (what == "state") {
    need(4, "state OBJECT STATE");
    auto* anim = Object(w[2].text).FindInTree<engine::Animator>();
    if (!anim) throw ScriptFailure("object '" + w[2].text + "' has no Animator");
    Check(anim->CurrentState() == w[3].text, "the animation state of " + w[2].text + " to be " +
                                                 Quoted(w[3].text) + ", found " +
                                                 Quoted(anim->CurrentState()));
  } else if (what == "field") {
    if (w.size() < 5) throw ScriptFailure("usage: expect field OBJECT TYPE.FIELD VALUE");
    const std::string& typeField = w[3].text;
    const size_t dot = typeField.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == typeField.size())
      throw ScriptFailure("'" + typeField + "' is not TYPE.FIELD");
    const std::string type = typeField.substr(0, dot), fieldName = typeField.substr(dot + 1);
    engine::Behaviour* b = Object(w[2].text).GetBehaviourByTypeName(type);
    if (!b) throw ScriptFailure("object '" + w[2].text + "' has no " + type + " behaviour");
    const engine::FieldInfo* field = b->Info()->FindField(fieldName);
    if (!field) throw ScriptFailure(type + " has no field '" + fieldName + "'");
    const engine::Json value = field->dump(b);
    const std::string shown = FormatValue(value);
    const bool holds = (w.size() == 5 && w[4].quoted)
                           ? value.is_string() && value.get<std::string>() == w[4].text
                           : shown == Rest(w, 4);
    Check(holds, typeField + " of " + w[2].text + " to be " + Rest(w, 4) + ", found " + shown);
  } else if (what == "key") {
    need(4, "key NAME VALUE");
    const std::string is = KeyValueText(engine_.Store(), w[2].text);
    const std::string want = ExpectedKeyText(w[3]);
    Check(is == want, "saved key " + w[2].text + " to be " + want + ", found " + is);
  } else if (what == "nokey") {
    need(3, "nokey NAME");
    Check(!engine_.Store().HasKey(w[2].text),
          "no saved key " + w[2].text + ", found " + KeyValueText(engine_.Store(), w[2].text));
  } else if (what == "scene") {
    need(3, "scene NAME");
    Check(engine_.ActiveSceneName() == w[2].text,
          "scene " + w[2].text + ", found " + engine_.ActiveSceneName());
  } else if (what == "log" || what == "nolog") {
    need(3, "log|nolog \"TEXT\"");
    const auto& lines = engine_.GetLog().Lines();
    const bool found = std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return Contains(l, w[2].text); });
    if (what == "log")
      Check(found, "a diagnostic line with " + Quoted(w[2].text));
    else
      Check(!found, "no diagnostic line with " + Quoted(w[2].text));
  } else if (what == "sound") {
    need(3, "sound CLIP");
    const auto& played = engine_.PlayedSounds();
    Check(std::find(played.begin(), played.end(), w[2].text) != played.end(),
          "sound " + w[2].text + " to have played");
  } else if (what == "filling") {
    need(3, "filling true|false");
    const bool is = BoardBusy(Board());
    Check(is == ReadBool(w[2]), std::string("the board ") + (is ? "not " : "") + "to be filling");
  } else if (what == "board" || what == "level") {
    need(3, "board|level \"TEXT\"");
    const std::string text = what == "board" ? BoardText(Board()) : LevelText(engine_);
    Check(Contains(text, w[2].text),
          "the " + what + " to show " + Quoted(w[2].text) + ", it shows:\n" + text);
  } else {
    throw ScriptFailure("unknown expectation '" + what + "' (see docs/sim-script.md)");
  }
}

}  // namespace sim
