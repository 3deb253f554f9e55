#pragma once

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
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

using Json = nlohmann::json;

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
                                  std::function<std::string(GameObject*)> resolve) = 0;
  virtual const TemplateAsset* LoadTemplate(const std::string& path) = 0;
  virtual const ImageAsset* LoadImage(const std::string& path) = 0;
  virtual const AudioAsset* LoadAudio(const std::string& path) = 0;
  virtual const AnimationClipAsset* LoadAnimation(const std::string& path) = 0;
};

struct PathScope {
  PathScope(LoadContext& c, const std::string& s) : ctx(c) { ctx.PushPath(s); }
  ~PathScope() { ctx.PopPath(); }
  LoadContext& ctx;
};

// Maps prototype objects to their copies while a template or scene is copied,
// so references inside the copied tree point into the copy.
struct RemapContext {
  // Small trees (most templates) look up a short list; big ones (scenes) a map.
  void Add(const GameObject* from, GameObject* to) {
    if (big.empty() && pairs.size() < 32) {
      pairs.emplace_back(from, to);
      return;
    }
    for (auto& p : pairs) big.emplace(p.first, p.second);
    pairs.clear();
    big[from] = to;
  }
  GameObject* Map(GameObject* o) const {
    if (!big.empty()) {
      auto it = big.find(o);
      return it == big.end() ? o : it->second;
    }
    for (auto& p : pairs)
      if (p.first == o) return p.second;
    return o;
  }

private:
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  std::unordered_map<const GameObject*, GameObject*> big;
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
  bool hasUpdate = false;
  std::function<std::unique_ptr<Behaviour>()> create;  // empty for abstract types
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;
  // Filled by Registry::Finalize: every field (base first) that holds references.
  std::vector<const FieldInfo*> remapFields;

  // Own fields after the base's, as declared.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(const std::string& field) const;
  const OpInfo* FindOp(const std::string& op) const;
  bool IsA(const TypeInfo* other) const;
};

class Registry;
Registry& GlobalRegistry();

// ---- field codecs -------------------------------------------------------

template <class T, class Enable = void>
struct Codec;

namespace detail {
const char* JsonKind(const Json& j);
void ReadRecord(std::type_index type, void* value, const Json& j, LoadContext& c);
void RemapRecord(std::type_index type, void* value, const RemapContext& r);
Json DumpRecord(std::type_index type, const void* value);
bool ReadEnum(std::type_index type, int& out, const Json& j, LoadContext& c);
Json DumpEnum(std::type_index type, int v);
bool HasRecord(std::type_index type);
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
struct Codec<AudioClip> {
  static constexpr bool kHasRefs = false;
  static void Read(AudioClip& v, const Json& j, LoadContext& c);
  static Json Dump(const AudioClip& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};
template <>
struct Codec<AnimationClip> {
  static constexpr bool kHasRefs = false;
  static void Read(AnimationClip& v, const Json& j, LoadContext& c);
  static Json Dump(const AnimationClip& v) {
    return v.IsSet() ? Json(v.asset->path) : Json(nullptr);
  }
};
template <>
struct Codec<Template> {
  static constexpr bool kHasRefs = false;
  static void Read(Template& v, const Json& j, LoadContext& c);
  static Json Dump(const Template& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};

std::string ObjectPathOf(const GameObject* o);

// A reference to a scene object or to a behaviour on one, written in a file as
// the object's path ("Canvas/Hud/Score") or null.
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
    c.ResolveObjectLater(j.get<std::string>(), [slot](GameObject* o) -> std::string {
      if constexpr (std::is_same_v<T, GameObject>) {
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
    if constexpr (std::is_same_v<T, GameObject>) {
      v = r.Map(raw);
    } else {
      GameObject* owner = &raw->Object();
      GameObject* mapped = r.Map(owner);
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
    if constexpr (std::is_same_v<T, GameObject>)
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
  static void Remap(T& v, const RemapContext& r) { detail::RemapRecord(typeid(T), &v, r); }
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
  f.dump = [member](const void* o) { return Codec<T>::Dump(static_cast<const Owner*>(o)->*member); };
  return f;
}

// ---- the registry -------------------------------------------------------

template <class B>
class TypeBuilder {
public:
  TypeBuilder(TypeInfo* info) : info_(info) {}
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
      return dump(static_cast<const Owner*>(static_cast<const B*>(static_cast<const Behaviour*>(o))));
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }
  TypeBuilder& Op(const std::string& name, void (B::*fn)()) {
    info_->ops.push_back({name, OpArgKind::None,
                          [fn](Behaviour& b, const OpArg&) { (static_cast<B&>(b).*fn)(); }});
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
  const TypeInfo* Info() const { return info_; }

private:
  TypeInfo* info_;
};

template <class R>
class RecordBuilder {
public:
  RecordBuilder(RecordInfo* info) : info_(info) {}
  template <class T>
  RecordBuilder& Field(const std::string& name, T R::*member) {
    info_->fields.push_back(MakeField<R, T>(name, member));
    return *this;
  }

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
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, B>);
      info->base = InfoOf(typeid(Base));
      if (info->base) info->executionOrder = info->base->executionOrder;
    }
    info->hasUpdate = !std::is_same_v<decltype(&B::Update), void (Behaviour::*)()>;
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
  const EnumInfo* FindEnum(std::type_index type) const;
  std::vector<std::string> TypeNames() const;
  // Call once every type is registered, before engines start on threads.
  void Finalize();
  bool IsFinalized() const { return finalized_; }

private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, RecordInfo> records_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  bool finalized_ = false;
};

template <class T>
T* GameObject::AddBehaviour() {
  const TypeInfo* info = GlobalRegistry().InfoOf<T>();
  auto b = std::make_unique<T>();
  b->info_ = info;
  return static_cast<T*>(AttachBehaviour(std::move(b)));
}

}  // namespace engine
