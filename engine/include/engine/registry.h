#pragma once

// Registering what scene files name: behaviour types with their
// designer-set fields and scene-bound operations, records (plain structs)
// and enumerations; the readers, writers and copy remappers of every field
// type a file can set; and what tools read of a registered type. Fields are
// read from the scene files' JSON, so this header brings the JSON library:
// only the files that register types (and tools that show field values)
// include it.

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

namespace engine {

using Json = nlohmann::json;

class Registry;
struct RecordInfo;
struct RegistryTables;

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

// A designer-set field: how it is read from a file, how references in it
// follow a copy, and how its value is written out (for tools).
struct FieldInfo {
  std::string name;
  std::function<void(void* owner, const Json&, LoadContext&)> read;
  std::function<void(void* owner, const RemapContext&)> remap;  // empty: holds no references
  std::function<Json(const void* owner)> dump;
};

// A scene-bound operation (Binding) of a behaviour type.
struct OpInfo {
  std::string name;
  OpArgKind arg = OpArgKind::None;
  std::function<void(Behaviour&, const OpArg&)> call;
};

// A registered behaviour type as tools read it: its name in scene files, its
// base, its own fields and operations. The engine keeps more of it inside.
struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;  // this type's own, in declaration order
  std::vector<OpInfo> ops;

  // Own fields after the base's, as declared.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& field) const;
  const OpInfo* FindOp(const std::string& op) const;
  bool IsA(const TypeInfo* other) const;

protected:
  TypeInfo() = default;  // made by the registry only
};

// ---- field codecs -------------------------------------------------------

template <class T, class Enable = void>
struct Codec;

namespace detail {
const char* JsonKind(const Json& j);
void ReadRecord(std::type_index type, void* value, const Json& j, LoadContext& c);
void RemapRecord(int staticTypeId, void* value, const RemapContext& r);
Json DumpRecord(std::type_index type, const void* value);
bool ReadEnum(std::type_index type, int& out, const Json& j, LoadContext& c);
Json DumpEnum(std::type_index type, int v);
void AddRecordField(RecordInfo* record, FieldInfo field);
}  // namespace detail

template <>
struct Codec<int> {
  static constexpr bool kHasRefs = false;
  static void Read(int& v, const Json& j, LoadContext& c) {
    if (j.is_number_integer())
      v = j.get<int>();
    else
      c.Error(std::string("expected an integer, found ") + detail::JsonKind(j));
  }
  static Json Dump(const int& v) { return v; }
};
template <>
struct Codec<float> {
  static constexpr bool kHasRefs = false;
  static void Read(float& v, const Json& j, LoadContext& c) {
    if (j.is_number())
      v = j.get<float>();
    else
      c.Error(std::string("expected a number, found ") + detail::JsonKind(j));
  }
  static Json Dump(const float& v) { return v; }
};
template <>
struct Codec<bool> {
  static constexpr bool kHasRefs = false;
  static void Read(bool& v, const Json& j, LoadContext& c) {
    if (j.is_boolean())
      v = j.get<bool>();
    else
      c.Error(std::string("expected true or false, found ") + detail::JsonKind(j));
  }
  static Json Dump(const bool& v) { return v; }
};
template <>
struct Codec<std::string> {
  static constexpr bool kHasRefs = false;
  static void Read(std::string& v, const Json& j, LoadContext& c) {
    if (j.is_string())
      v = j.get<std::string>();
    else
      c.Error(std::string("expected a text, found ") + detail::JsonKind(j));
  }
  static Json Dump(const std::string& v) { return v; }
};
template <>
struct Codec<Vec2> {
  static constexpr bool kHasRefs = false;
  static void Read(Vec2& v, const Json& j, LoadContext& c);
  static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static constexpr bool kHasRefs = false;
  static void Read(Vec3& v, const Json& j, LoadContext& c);
  static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Color> {
  static constexpr bool kHasRefs = false;
  static void Read(Color& v, const Json& j, LoadContext& c);
  static Json Dump(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct Codec<Image> {
  static constexpr bool kHasRefs = false;
  static void Read(Image& v, const Json& j, LoadContext& c);
  static Json Dump(const Image& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};
template <>
struct Codec<SoundFile> {
  static constexpr bool kHasRefs = false;
  static void Read(SoundFile& v, const Json& j, LoadContext& c);
  static Json Dump(const SoundFile& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};
template <>
struct Codec<Clip> {
  static constexpr bool kHasRefs = false;
  static void Read(Clip& v, const Json& j, LoadContext& c);
  static Json Dump(const Clip& v) { return v.IsSet() ? Json(v.asset->path) : Json(nullptr); }
};
template <>
struct Codec<Template> {
  static constexpr bool kHasRefs = false;
  static void Read(Template& v, const Json& j, LoadContext& c);
  static Json Dump(const Template& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};

// A reference to a scene object or to a behaviour on one, written in a file as
// the object's path ("Screen/Hud/Score") or null.
template <class T>
struct Codec<Ref<T>> {
  static constexpr bool kHasRefs = true;
  static void Read(Ref<T>& v, const Json& j, LoadContext& c) {
    v = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) {
      c.Error(std::string("expected an object path or null, found ") + detail::JsonKind(j));
      return;
    }
    Ref<T>* slot = &v;
    c.ResolveObjectLater(j.get<std::string>(), [slot](SceneObject* o) -> std::string {
      if constexpr (std::is_same_v<T, SceneObject>) {
        *slot = o;
        return "";
      } else {
        T* b = o->GetBehaviour<T>();
        if (!b) return "object '" + o->Name() + "' has no behaviour of the referenced type";
        *slot = b;
        return "";
      }
    });
  }
  static void Remap(Ref<T>& v, const RemapContext& r) {
    T* raw = v.Raw();
    if (!raw) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      v = r.Map(raw);
    } else {
      SceneObject* owner = &raw->Object();
      SceneObject* mapped = r.Map(owner);
      if (mapped == owner) return;
      // The copy holds the behaviours in the same order as the prototype.
      auto& from = owner->Behaviours();
      auto& to = mapped->Behaviours();
      for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == static_cast<Behaviour*>(raw)) {
          v = static_cast<T*>(to[i].get());
          return;
        }
    }
  }
  static Json Dump(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      return ObjectPathOf(v.Get());
    else
      return ObjectPathOf(&v->Object());
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr bool kHasRefs = Codec<T>::kHasRefs;
  static void Read(std::vector<T>& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) {
      c.Error(std::string("expected an array, found ") + detail::JsonKind(j));
      return;
    }
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Built up step by step: g++ 12 at -O2 warns falsely (-Wrestrict) on
      // "[" + std::to_string(i) here.
      std::string segment = "[";
      segment += std::to_string(i);
      segment += ']';
      PathScope s(c, segment);
      Codec<T>::Read(v[i], j[i], c);
    }
  }
  static void Remap(std::vector<T>& v, const RemapContext& r) {
    if constexpr (Codec<T>::kHasRefs)
      for (auto& e : v) Codec<T>::Remap(e, r);
  }
  static Json Dump(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::Dump(e));
    return a;
  }
};

// Enumerations registered by name; a file may give the name or the number.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kHasRefs = false;
  static void Read(T& v, const Json& j, LoadContext& c) {
    int x = static_cast<int>(v);
    if (detail::ReadEnum(typeid(T), x, j, c)) v = static_cast<T>(x);
  }
  static Json Dump(const T& v) { return detail::DumpEnum(typeid(T), static_cast<int>(v)); }
};

template <class T>
struct IsRefOrVector : std::false_type {};
template <class T>
struct IsRefOrVector<Ref<T>> : std::true_type {};
template <class T, class A>
struct IsRefOrVector<std::vector<T, A>> : std::true_type {};

// Records (plain structs) registered with their fields.
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && !IsRefOrVector<T>::value>> {
  static constexpr bool kHasRefs = true;
  static void Read(T& v, const Json& j, LoadContext& c) { detail::ReadRecord(typeid(T), &v, j, c); }
  static void Remap(T& v, const RemapContext& r) { detail::RemapRecord(StaticTypeId<T>(), &v, r); }
  static Json Dump(const T& v) { return detail::DumpRecord(typeid(T), &v); }
};

template <class Owner, class T>
FieldInfo MakeField(const std::string& name, T Owner::*member) {
  FieldInfo f;
  f.name = name;
  f.read = [member](void* o, const Json& j, LoadContext& c) {
    Codec<T>::Read(static_cast<Owner*>(o)->*member, j, c);
  };
  if constexpr (Codec<T>::kHasRefs)
    f.remap = [member](void* o, const RemapContext& r) {
      Codec<T>::Remap(static_cast<Owner*>(o)->*member, r);
    };
  f.dump = [member](const void* o) {
    return Codec<T>::Dump(static_cast<const Owner*>(o)->*member);
  };
  return f;
}

// A check for TypeBuilder::Check: a whole number from `min` to `max`.
inline std::function<std::string(const Json&)> WholeNumberFrom(int min, int max) {
  return [min, max](const Json& v) -> std::string {
    if (!v.is_number_integer()) return "";  // the field's reader has said so already
    const long long n = v.get<long long>();
    if (n >= min && n <= max) return "";
    return "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
           std::to_string(n);
  };
}

// ---- the registry -------------------------------------------------------

// What TypeBuilder does beyond fields and operations, out of line: the
// engine keeps it inside.
class TypeBuilding {
public:
  const TypeInfo* Info() const { return info_; }

protected:
  explicit TypeBuilding(TypeInfo* info) : info_(info) {}
  void SetOrder(int order);
  void SetFrameCallOnlyShows();
  void SetLayoutStep(std::function<void(Behaviour&, Vec2 screen)> step);
  TypeInfo* info_;
};

template <class B>
class TypeBuilder : public TypeBuilding {
public:
  explicit TypeBuilder(TypeInfo* info) : TypeBuilding(info) {}
  // A designer-set field, by the name scene files use.
  template <class T, class Owner>
  TypeBuilder& Field(const std::string& name, T Owner::*member) {
    static_assert(std::is_base_of_v<Owner, B>);
    FieldInfo f = MakeField<Owner, T>(name, member);
    auto read = f.read;
    f.read = [read](void* o, const Json& j, LoadContext& c) {
      read(static_cast<Owner*>(static_cast<B*>(static_cast<Behaviour*>(o))), j, c);
    };
    if (f.remap) {
      auto remap = f.remap;
      f.remap = [remap](void* o, const RemapContext& r) {
        remap(static_cast<Owner*>(static_cast<B*>(static_cast<Behaviour*>(o))), r);
      };
    }
    auto dump = f.dump;
    f.dump = [dump](const void* o) {
      return dump(
          static_cast<const Owner*>(static_cast<const B*>(static_cast<const Behaviour*>(o))));
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }
  // The field added last is refused where `check`, given its value as read
  // (as a scene file would write it), says what is wrong with it: content
  // limits the loader, and so validate, hold designers to.
  TypeBuilder& Check(std::function<std::string(const Json&)> check) {
    FieldInfo& f = info_->fields.back();
    f.read = [read = f.read, dump = f.dump, check = std::move(check)](void* o, const Json& j,
                                                                      LoadContext& c) {
      read(o, j, c);
      if (std::string why = check(dump(o)); !why.empty()) c.Error(why);
    };
    return *this;
  }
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
    SetOrder(order);
    return *this;
  }
  // Its frame call changes only what is seen or heard, never what the rules
  // read: where nothing is drawn (a simulated play) it is not called. Its
  // other steps still run.
  TypeBuilder& FrameCallOnlyShows() {
    SetFrameCallOnlyShows();
    return *this;
  }
  // The step that places the scene's objects for a screen of that size from
  // where the scene puts them (a level laid out for the phone's shape). A
  // preview of a scene not loaded yet runs it on copies of the compiled
  // objects, so the art made ready for it is drawn at the sizes its play
  // draws; the behaviour calls it itself in play too.
  TypeBuilder& LayoutStep(void (B::*fn)(Vec2 screen)) {
    SetLayoutStep([fn](Behaviour& b, Vec2 screen) { (static_cast<B&>(b).*fn)(screen); });
    return *this;
  }
};

template <class R>
class RecordBuilder {
public:
  explicit RecordBuilder(RecordInfo* info) : info_(info) {}
  template <class T>
  RecordBuilder& Field(const std::string& name, T R::*member) {
    detail::AddRecordField(info_, MakeField<R, T>(name, member));
    return *this;
  }

private:
  RecordInfo* info_;
};

class Registry {
public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // A behaviour type, named as scene files name it ("Match3.GameGrid").
  // Base must be registered first; its fields and operations are inherited.
  template <class B, class Base = void>
  TypeBuilder<B> Type(const std::string& name) {
    static_assert(std::is_base_of_v<Behaviour, B>);
    NewType t;
    t.name = name;
    t.type = typeid(B);
    t.staticId = StaticTypeId<B>();
    t.castFrom = &CastBehaviour<B>;
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, B>);
      t.base = typeid(Base);
    }
    t.hasFrameCall = !std::is_same_v<decltype(&B::OnFrame), void (Behaviour::*)()>;
    if constexpr (!std::is_abstract_v<B>) {
      t.create = [] { return std::unique_ptr<Behaviour>(new B()); };
      t.clone = [](const Behaviour& b) {
        return std::unique_ptr<Behaviour>(new B(static_cast<const B&>(b)));
      };
    }
    return TypeBuilder<B>(AddType(std::move(t)));
  }
  // A record: a plain struct a field may hold, with fields of its own.
  template <class R>
  RecordBuilder<R> Record(const std::string& name) {
    return RecordBuilder<R>(AddRecord(typeid(R), StaticTypeId<R>(), name));
  }
  // An enumeration a field may hold, by the names a file gives its values.
  template <class E>
  void Enum(const std::string& name, const std::vector<std::pair<std::string, E>>& values) {
    std::vector<std::pair<std::string, int>> numbered;
    for (auto& [n, v] : values) numbered.emplace_back(n, static_cast<int>(v));
    AddEnum(typeid(E), name, std::move(numbered));
  }

  const TypeInfo* FindType(const std::string& name) const;
  // Call once every type is registered, before engines start on threads.
  void Finalize();
  bool IsFinalized() const;

private:
  struct NewType {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(void);
    int staticId = -1;
    BehaviourCast castFrom = nullptr;
    bool hasFrameCall = false;
    std::function<std::unique_ptr<Behaviour>()> create;
    std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;
  };
  TypeInfo* AddType(NewType type);
  RecordInfo* AddRecord(std::type_index type, int staticId, const std::string& name);
  void AddEnum(std::type_index type, const std::string& name,
               std::vector<std::pair<std::string, int>> values);
  friend const RegistryTables& TablesOf(const Registry& registry);
  std::unique_ptr<RegistryTables> tables_;
};

// The game's registry (game::RegisterGameTypes fills it).
Registry& GlobalRegistry();

}  // namespace engine
