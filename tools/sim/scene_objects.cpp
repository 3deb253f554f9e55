#include "tools/sim/scene_objects.h"

#include <cstdio>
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

}  // namespace

engine::SceneObject* FindObject(engine::Engine& engine, const std::string& objectName) {
  if (objectName.empty()) return nullptr;
  if (objectName[0] != '@') return engine.FindByPath(objectName);
  const std::string name = objectName.substr(1);
  engine::SceneObject* found = nullptr;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    if (o->Name() != name) return false;
    found = o;
    return true;
  });
  return found;
}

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
        s += (first ? "" : ", ") + engine::Json(key).dump() + ": " + FormatValue(value);
        first = false;
      }
      return s + "}";
    }
    default:
      return j.dump();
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
      out << "    state: " << engine::Json(anim->CurrentState()).dump() << " at "
          << FormatFloat(anim->StateTime()) << " s, played " << anim->PlayCount() << " times\n";
    }
    if (auto* button = dynamic_cast<const engine::PressableButton*>(b.get()))
      out << "    pressed: " << Flag(button->IsPressed()) << "\n";
    if (auto* audio = dynamic_cast<const engine::Sound*>(b.get()))
      out << "    playing: " << Flag(audio->IsPlaying()) << ", played " << audio->PlayCount()
          << " times\n";
    if (!b->Info()) continue;
    for (const engine::FieldInfo* f : b->Info()->AllFields())
      out << "    " << f->name << ": " << FormatValue(f->dump(b.get())) << "\n";
  }
  return out.str();
}

namespace {

// One object and what is under it; a run of siblings that read the same (the
// tiles of a board, its pieces) is written once with its count.
void WriteTree(const std::vector<engine::SceneObject*>& list, int depth, std::string& out) {
  std::string previous;
  int repeats = 0;
  auto flush = [&] {
    if (repeats == 0) return;
    const size_t eol = previous.find('\n');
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
  flush();
}

}  // namespace

std::string DumpTree(engine::Engine& engine) {
  std::string out;
  WriteTree(engine.Roots(), 0, out);
  return out;
}

}  // namespace sim
