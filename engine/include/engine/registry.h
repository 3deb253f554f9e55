#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

using Json = nlohmann::json;

class Registry;

// The registry's types, without the JSON library itself: files that register
// fields include "engine/registry_codecs.h", which brings the field readers.

// What a field reader may ask of the scene loader: report an error at the
// current place of the file, resolve references once every object exists,
// and load the content files that fields name.
class LoadContext {
public:
  virtual ~LoadContext() = default;
  virtual void Error(const std::string& problem) = 0;
  virtual void PushPath(const std::string& segment) = 0;
  virtual void PopPath() = 0;
  // `resolve` gets the object the path names and returns "" or a problem.
  virtual void ResolveObjectLater(const std::string& objectPath,
                                  std::function<std::string(SceneObject*)> resolve) = 0;
  virtual const TemplateAsset* LoadTemplate(const std::string& path) = 0;
  virtual const ImageAsset* LoadImage(const std::string& path) = 0;
  virtual const SoundAsset* LoadAudio(const std::string& path) = 0;
  virtual const ClipAsset* LoadAnimation(const std::string& path) = 0;
  // The behaviour types the engine being loaded for knows.
  virtual const Registry& Types() const = 0;
};

struct PathScope {
  PathScope(LoadContext& c, const std::string& s) : ctx(c) { ctx.PushPath(s); }
  ~PathScope() { ctx.PopPath(); }
  LoadContext& ctx;
};

// Maps prototype objects to their copies while a template or scene is copied,
// so references inside the copied tree point into the copy.
struct RemapContext {
  explicit RemapContext(const Registry& t) : types(&t) {}
  // Where the copied records' fields are looked up.
  const Registry* types;
  // Small trees (most templates) look up a short list; big ones (scenes) a map.
  void Add(const SceneObject* from, SceneObject* to) {
    if (big.empty() && pairs.size() < 32) {
      pairs.emplace_back(from, to);
      return;
    }
    for (auto& p : pairs) big.emplace(p.first, p.second);
    pairs.clear();
    big[from] = to;
  }
  void Clear() {
    pairs.clear();
    big.clear();
  }
  SceneObject* Map(SceneObject* o) const {
    if (!big.empty()) {
      auto it = big.find(o);
      return it == big.end() ? o : it->second;
    }
    for (auto& p : pairs)
      if (p.first == o) return p.second;
    return o;
  }

private:
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  std::unordered_map<const SceneObject*, SceneObject*> big;
};

struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const Json&, LoadContext&)> read;
  std::function<void(void* owner, const RemapContext&)> remap;  // empty: holds no references
  std::function<Json(const void* owner)> dump;
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  bool hasRefs = true;  // settled by Registry::Finalize
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int v) const {
    for (auto& [n, x] : values)
      if (x == v) return &n;
    return nullptr;
  }
};

// Scene-bound operations: no argument, or one bool, int or text argument.
enum class OpArgKind { None, Bool, Int, Text };
struct OpArg {
  OpArgKind kind = OpArgKind::None;
  bool b = false;
  int i = 0;
  std::string s;
};
struct OpInfo {
  std::string name;
  OpArgKind arg = OpArgKind::None;
  std::function<void(Behaviour&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;  // this type's own, in declaration order
  std::vector<OpInfo> ops;
  int executionOrder = 0;  // lower runs earlier within a phase
  bool hasFrameCall = false;
  // Its frame call only keeps up what is seen or heard (a label's text, a
  // blink, music): an engine that nothing draws leaves it out.
  bool frameCallOnlyShows = false;
  // Places objects for a screen of this size (a level laid out for the
  // phone's shape), from where the scene puts them. A preview of a scene not
  // loaded yet runs it on copies of the compiled objects, so the art made
  // ready for it is drawn at the sizes its play draws. Empty: none.
  std::function<void(Behaviour&, Vec2 screen)> layoutStep;
  std::function<std::unique_ptr<Behaviour>()> create;  // empty for abstract types
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;
  // Filled by Registry::Finalize: every field (base first) that holds references.
  std::vector<const FieldInfo*> remapFields;
  // Behaviour lookups by C++ type without a dynamic_cast: where, inside a
  // behaviour of this type, the part of each registered type lies (by
  // StaticTypeId), kNotA when it has none, kUnknown for types registered
  // after Finalize or never.
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;
  int staticId = -1;
  void* (*castFrom)(Behaviour*) = nullptr;  // dynamic_cast to this type
  std::vector<std::ptrdiff_t> castOffsets;  // filled by Registry::Finalize
  std::ptrdiff_t CastOffset(int wantedStaticId) const {
    const auto i = static_cast<std::size_t>(wantedStaticId);
    return i < castOffsets.size() ? castOffsets[i] : kUnknown;
  }

  // Own fields after the base's, as declared.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& field) const;
  const OpInfo* FindOp(const std::string& op) const;
  bool IsA(const TypeInfo* other) const;
};

class Registry;
Registry& GlobalRegistry();

// A small number per C++ type, the same in every registry and on every
// thread: lookups by it index a table instead of hashing the type's name.
int NextStaticTypeId();
template <class T>
int StaticTypeId() {
  static const int id = NextStaticTypeId();
  return id;
}

std::string ObjectPathOf(const SceneObject* o);

// ---- the registry -------------------------------------------------------

template <class B>
class TypeBuilder {
public:
  TypeBuilder(TypeInfo* info) : info_(info) {}
  // A designer-set field, by the name scene files use.
  template <class T, class Owner>
  TypeBuilder& Field(const std::string& name, T Owner::*member);  // in registry_codecs.h
  // The field added last is refused where `check`, given its value as read
  // (as a scene file would write it), says what is wrong with it: content
  // limits the loader, and so validate, hold designers to.
  TypeBuilder& Check(std::function<std::string(const Json&)> check);  // in registry_codecs.h
  TypeBuilder& Op(const std::string& name, void (B::*fn)()) {
    info_->ops.push_back(
        {name, OpArgKind::None, [fn](Behaviour& b, const OpArg&) { (static_cast<B&>(b).*fn)(); }});
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (B::*fn)(bool)) {
    info_->ops.push_back({name, OpArgKind::Bool,
                          [fn](Behaviour& b, const OpArg& a) { (static_cast<B&>(b).*fn)(a.b); }});
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (B::*fn)(int)) {
    info_->ops.push_back({name, OpArgKind::Int,
                          [fn](Behaviour& b, const OpArg& a) { (static_cast<B&>(b).*fn)(a.i); }});
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (B::*fn)(std::string)) {
    info_->ops.push_back({name, OpArgKind::Text,
                          [fn](Behaviour& b, const OpArg& a) { (static_cast<B&>(b).*fn)(a.s); }});
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (B::*fn)(const std::string&)) {
    info_->ops.push_back({name, OpArgKind::Text,
                          [fn](Behaviour& b, const OpArg& a) { (static_cast<B&>(b).*fn)(a.s); }});
    return *this;
  }
  // Runs earlier (negative) or later (positive) than other behaviours within
  // each phase; 0 is scene order.
  TypeBuilder& Order(int order) {
    info_->executionOrder = order;
    return *this;
  }
  // Its frame call changes only what is seen or heard, never what the rules
  // read: where nothing is drawn (a simulated play) it is not called. Its
  // other steps still run.
  TypeBuilder& FrameCallOnlyShows() {
    info_->frameCallOnlyShows = true;
    return *this;
  }
  // The step that places the scene's objects for the screen (see
  // TypeInfo::layoutStep); the behaviour calls it itself in play too.
  TypeBuilder& LayoutStep(void (B::*fn)(Vec2 screen)) {
    info_->layoutStep = [fn](Behaviour& b, Vec2 screen) { (static_cast<B&>(b).*fn)(screen); };
    return *this;
  }
  const TypeInfo* Info() const { return info_; }

private:
  TypeInfo* info_;
};

template <class R>
class RecordBuilder {
public:
  RecordBuilder(RecordInfo* info) : info_(info) {}
  template <class T>
  RecordBuilder& Field(const std::string& name, T R::*member);  // in registry_codecs.h

private:
  RecordInfo* info_;
};

class Registry {
public:
  // A behaviour type, named as scene files name it ("Match3.GameGrid").
  // Base must be registered first; its fields and operations are inherited.
  template <class B, class Base = void>
  TypeBuilder<B> Type(const std::string& name) {
    static_assert(std::is_base_of_v<Behaviour, B>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(B);
    info->staticId = StaticTypeId<B>();
    info->castFrom = [](Behaviour* b) -> void* { return dynamic_cast<B*>(b); };
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, B>);
      info->base = InfoOf(typeid(Base));
      if (info->base) info->executionOrder = info->base->executionOrder;
    }
    info->hasFrameCall = !std::is_same_v<decltype(&B::OnFrame), void (Behaviour::*)()>;
    if constexpr (!std::is_abstract_v<B>) {
      info->create = [] { return std::unique_ptr<Behaviour>(new B()); };
      info->clone = [](const Behaviour& b) {
        return std::unique_ptr<Behaviour>(new B(static_cast<const B&>(b)));
      };
    }
    TypeInfo* raw = info.get();
    finalized_ = false;
    byName_[name] = raw;
    byType_[raw->type] = raw;
    types_.push_back(std::move(info));
    return TypeBuilder<B>(raw);
  }
  template <class R>
  RecordBuilder<R> Record(const std::string& name) {
    auto& r = records_[typeid(R)];
    const auto id = static_cast<std::size_t>(StaticTypeId<R>());
    if (recordsById_.size() <= id) recordsById_.resize(id + 1, nullptr);
    recordsById_[id] = &r;
    r.name = name;
    r.fields.clear();
    return RecordBuilder<R>(&r);
  }
  template <class E>
  void Enum(const std::string& name, const std::vector<std::pair<std::string, E>>& values) {
    auto& e = enums_[typeid(E)];
    e.name = name;
    e.values.clear();
    for (auto& [n, v] : values) e.values.emplace_back(n, static_cast<int>(v));
  }

  const TypeInfo* FindType(const std::string& name) const;
  const TypeInfo* InfoOf(std::type_index type) const;
  template <class B>
  const TypeInfo* InfoOf() const {
    return InfoOf(typeid(B));
  }
  const RecordInfo* FindRecord(std::type_index type) const;
  const RecordInfo* FindRecord(int staticTypeId) const {
    const auto id = static_cast<std::size_t>(staticTypeId);
    return id < recordsById_.size() ? recordsById_[id] : nullptr;
  }
  const EnumInfo* FindEnum(std::type_index type) const;
  // Call once every type is registered, before engines start on threads.
  void Finalize();
  bool IsFinalized() const { return finalized_; }

private:
  void FillCastOffsets();
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, RecordInfo> records_;  // nodes: the addresses stay
  std::vector<const RecordInfo*> recordsById_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  bool finalized_ = false;
};

// `behaviour` as a T, or null: the registered type's table says where its T
// part lies, as for GetBehaviour, without a dynamic_cast on hot paths.
template <class T>
const T* BehaviourAs(const Behaviour* behaviour) {
  if (!behaviour) return nullptr;
  if (const TypeInfo* info = behaviour->Info()) {
    const std::ptrdiff_t offset = info->CastOffset(StaticTypeId<T>());
    if (offset == TypeInfo::kNotA) return nullptr;
    if (offset != TypeInfo::kUnknown)
      return reinterpret_cast<const T*>(reinterpret_cast<const char*>(behaviour) + offset);
  }
  return dynamic_cast<const T*>(behaviour);
}

template <class T>
T* SceneObject::GetBehaviour() const {
  const int id = StaticTypeId<T>();
  FoundBehaviour& slot = found_[id & 1];
  if (slot.staticId == id) return static_cast<T*>(slot.found);
  T* found = nullptr;
  for (auto& b : behaviours_) {
    // The object's own behaviour, found through a pointer to const.
    if (const T* t = BehaviourAs<T>(b.get())) {
      found = const_cast<T*>(t);
      break;
    }
  }
  slot = {id, found};
  return found;
}

template <class T>
T* SceneObject::AddBehaviour() {
  const TypeInfo* info = RegisteredType(typeid(T));
  auto b = std::make_unique<T>();
  b->info_ = info;
  return static_cast<T*>(AttachBehaviour(std::move(b)));
}

}  // namespace engine
