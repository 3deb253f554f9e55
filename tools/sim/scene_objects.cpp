/*
 * Finds scene objects by the names scripts use and turns objects, field values and the whole scene
 * into text. Lookups by "@Name" and counts walk the tree with VisitAll, whose callback stops the
 * walk by returning true; other names go to the engine as paths. Output comes together from small
 * formatters: floats pass through FormatFloat and other JSON values through SafeDump, so values
 * read alike wherever they are shown. Nothing here changes the scene.
 */
#include "tools/sim/scene_objects.h"

#include <cstdio>
#include <span>
#include <sstream>

#include "tools/sim/scene_walk.h"

namespace sim {

namespace {

std::string FormatFloat(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::string Vec3Text(engine::Vec3 v) {
  return "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + "]";
}

const char* Flag(bool b) { return b ? "true" : "false"; }

// The replace handler matters because the JSON library's default one throws on bytes that are not
// UTF-8. The -1 keeps the text on one line.
std::string SafeDump(const engine::Json& j) {
  return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

// Splits "Name#N" into the name and N; N is 1 when the text has no "#N" end.
std::string CountedName(const std::string& text, int* nth) {
  *nth = 1;
  // "#5", "Tile#" and a number of more than six digits are taken as plain names. The digit limit
  // keeps n at 999999 or less, so the sum below cannot overflow an int.
  const size_t hash = text.rfind('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == text.size() || text.size() - hash > 7)
    return text;
  int n = 0;
  for (size_t i = hash + 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return text;
    n = n * 10 + (text[i] - '0');
  }
  if (n == 0) return text;  // counted from 1: "#0" is part of a name
  *nth = n;
  return text.substr(0, hash);
}

std::string QuotedText(const std::string& text) { return SafeDump(engine::Json(text)); }

engine::SceneObject* FindObject(engine::Engine& engine, const std::string& objectName) {
  if (objectName.empty()) return nullptr;
  if (objectName[0] != '@') return engine.FindByPath(objectName);
  int nth = 1;
  const std::string name = CountedName(objectName.substr(1), &nth);
  engine::SceneObject* found = nullptr;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    // nth goes down only on a matching name, as the || stops early otherwise. For "@Tile#3" it
    // falls from 3 to 2, 1 and 0, and the third Tile ends the walk.
    if (o->Name() != name || --nth > 0) return false;
    found = o;
    return true;
  });
  return found;
}

int CountNamed(engine::Engine& engine, const std::string& name) {
  int count = 0;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    count += o->Name() == name ? 1 : 0;
    // Returning false each time carries the walk through the whole scene.
    return false;
  });
  return count;
}

std::string CountOf(long long n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Arrays and objects are taken apart here rather than dumped whole, so that floats nested in them
// are shortened too: [0.5, [0.25]] is formatted number by number.
std::string FormatValue(const engine::Json& j) {
  switch (j.type()) {
    case engine::Json::value_t::number_float:
      return FormatFloat(j.get<double>());
    case engine::Json::value_t::array: {
      std::string s = "[";
      for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + FormatValue(j[i]);
      return s + "]";
    }
    case engine::Json::value_t::object: {
      std::string s = "{";
      bool first = true;
      for (auto& [key, value] : j.items()) {
        s += (first ? "" : ", ") + QuotedText(key) + ": " + FormatValue(value);
        first = false;
      }
      return s + "}";
    }
    default:
      return SafeDump(j);
  }
}

bool LabelText(const engine::SceneObject& object, std::string* text) {
  const engine::TextLabel* label = object.FindInTree<engine::TextLabel>();
  if (!label) return false;
  *text = label->text;
  return true;
}

std::string DumpObject(const engine::SceneObject& o) {
  std::ostringstream out;
  out << "object " << engine::ObjectPathOf(&o) << "\n";
  out << "  active: " << Flag(o.IsShown()) << " (own flag " << Flag(o.ActiveFlag()) << ")\n";
  out << "  position: " << Vec3Text(o.Position()) << "\n";
  out << "  rotation: " << FormatFloat(o.Rotation()) << "\n";
  out << "  scale: " << Vec3Text(o.LocalScale()) << "\n";
  if (!o.Tags().empty()) out << "  tags: " << FormatValue(o.Tags()) << "\n";
  if (o.ChildCount() > 0) {
    std::vector<std::string> names;
    for (auto* c : o.Children()) names.push_back(c->Name());
    out << "  children: " << FormatValue(names) << "\n";
  }
  for (const auto& b : o.Behaviours()) {
    out << "  " << b->TypeName() << "\n";
    // States that are not designer-set fields but that a designer wants to see.
    if (auto* anim = dynamic_cast<const engine::Animator*>(b.get())) {
      out << "    state: " << QuotedText(anim->CurrentState()) << " at "
          << FormatFloat(anim->StateTime()) << " s, played " << anim->PlayCount() << " times\n";
    }
    if (auto* button = dynamic_cast<const engine::PressableButton*>(b.get()))
      out << "    pressed: " << Flag(button->IsPressed()) << "\n";
    if (auto* audio = dynamic_cast<const engine::Sound*>(b.get()))
      out << "    playing: " << Flag(audio->IsPlaying()) << ", played " << audio->PlayCount()
          << " times\n";
    // A behaviour without field information still has its type name and any state lines above in
    // the dump.
    if (!b->Info()) continue;
    for (const engine::FieldInfo* f : b->Info()->AllFields())
      out << "    " << f->name << ": " << FormatValue(f->dump(b.get())) << "\n";
  }
  return out.str();
}

namespace {

// One object and what is under it; a run of siblings that read the same (the
// tiles of a board, its pieces) is written once with its count.
void WriteTree(std::span<engine::SceneObject* const> list, int depth, std::string& out) {
  // Holds the last sibling's full text, its subtree included, so siblings fold into one entry only
  // when everything under them reads the same. Only neighbours are compared: A, A, B, A gives "A
  // x2", "B", "A".
  std::string previous;
  int repeats = 0;
  auto flush = [&] {
    if (repeats == 0) return;
    const size_t eol = previous.find('\n');
    // The count goes at the end of the first line, ahead of the children: two Tiles with an Icon
    // each become "Tile x2" with one Icon line beneath.
    out += previous.substr(0, eol) + (repeats > 1 ? " x" + std::to_string(repeats) : "") +
           previous.substr(eol);
    repeats = 0;
  };
  for (engine::SceneObject* o : list) {
    std::string text = std::string(static_cast<size_t>(depth) * 2, ' ') + o->Name() +
                       (o->ActiveFlag() ? "" : " (hidden)") + "\n";
    WriteTree(o->Children(), depth + 1, text);
    if (repeats > 0 && text == previous) {
      ++repeats;
      continue;
    }
    flush();
    previous = std::move(text);
    repeats = 1;
  }
  // The last run has no differing sibling after it to write it out.
  flush();
}

}  // namespace

std::string DumpTree(engine::Engine& engine) {
  std::string out;
  WriteTree(engine.Roots(), 0, out);
  return out;
}

}  // namespace sim
